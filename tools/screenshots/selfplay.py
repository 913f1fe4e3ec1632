#!/usr/bin/env python3
"""GNU Go plays both sides through quelda-cli; prints the game as a quelda-cli script.

    python3 tools/screenshots/selfplay.py SIZE SEED MOVES > game.cli

GNU Go knows no mystic stones, so before every move it is given the base board of the current
position as a setup (an unattributed mystic stone counts, at random, for either colour) and asked
for a move of the side whose turn it is (black on moves ending in 9, white on those ending in 0).
A move the variant refuses is replaced by a random empty point. The game ends at MOVES or when
GNU Go passes. The result depends only on SIZE, SEED and MOVES (and the GNU Go version).
"""
import json
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLI = os.path.join(ROOT, "build", "cli", "quelda-cli")
GNUGO = os.environ.get("GNUGO", "/usr/games/gnugo")
LETTERS = "ABCDEFGHJKLMNOPQRST"   # GTP columns skip I


class Quelda:
    def __init__(self, size):
        self.p = subprocess.Popen([CLI, "--size", str(size)], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)

    def cmd(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        return self.p.stdout.readline().rstrip("\n")

    def show(self):
        return json.loads(self.cmd("show"))


class GnuGo:
    def __init__(self, size, seed, level):
        self.level = level
        self.p = subprocess.Popen([GNUGO, "--mode", "gtp", "--boardsize", str(size), "--level",
                                   str(level), "--seed", str(seed), "--quiet"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)

    def cmd(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        reply = []
        while True:
            text = self.p.stdout.readline()
            if text == "":
                raise EOFError("GNU Go ended")
            if text.strip() == "" and reply:
                return " ".join(reply)
            if text.strip():
                reply.append(text.strip())


def drop_strings_without_liberty(stones, size):
    # GNU Go stops on a setup with such a string (a mystic string given one colour can be one).
    changed = True
    while changed:
        changed = False
        seen = set()
        for start in list(stones):
            if start in seen or start not in stones:
                continue
            string, todo, liberties = {start}, [start], 0
            while todo:
                c, r = todo.pop()
                for n in ((c - 1, r), (c + 1, r), (c, r - 1), (c, r + 1)):
                    if not (1 <= n[0] <= size and 1 <= n[1] <= size):
                        continue
                    if n not in stones:
                        liberties += 1
                    elif stones[n] == stones[start] and n not in string:
                        string.add(n)
                        todo.append(n)
            seen |= string
            if liberties == 0:
                for p in string:
                    del stones[p]
                changed = True


def setup_sgf(base, size, black_to_play, rnd):
    stones = {}
    for c in range(1, size + 1):
        for r in range(1, size + 1):
            v = base[c][r]
            if v == 2:
                v = 1 if rnd.random() < 0.5 else -1
            if v in (1, -1):
                stones[(c, r)] = v
    drop_strings_without_liberty(stones, size)
    point = lambda c, r: "[%s%s]" % (chr(96 + c), chr(96 + r))   # SGF counts from the top left
    black = "".join(point(c, r) for (c, r), v in sorted(stones.items()) if v == 1)
    white = "".join(point(c, r) for (c, r), v in sorted(stones.items()) if v == -1)
    return "(;SZ[%d]KM[6.5]%s%sPL[%s])" % (size, "AB" + black if black else "",
                                    "AW" + white if white else "", "B" if black_to_play else "W")


def engine_move(size, seed, number, sgf, engine):
    """GNU Go's choice as (column, row), or None for a pass; restarts a GNU Go that stopped."""
    with tempfile.NamedTemporaryFile("w", suffix=".sgf", delete=False) as f:
        f.write(sgf)
    try:
        for attempt in range(3):
            try:
                engine[0].cmd("loadsgf " + f.name)
                reply = engine[0].cmd("genmove " + ("black" if "PL[B]" in sgf else "white"))
                break
            except EOFError:
                engine[0] = GnuGo(size, seed * 100 + number + attempt, engine[0].level)
        else:
            return None
    finally:
        os.unlink(f.name)
    vertex = reply.lstrip("=? ").strip().upper()
    if not vertex or vertex[0] not in LETTERS or not vertex[1:].isdigit():
        return None   # PASS, resign or a complaint
    return LETTERS.index(vertex[0]) + 1, size + 1 - int(vertex[1:])


def main():
    size, seed, moves = (int(a) for a in sys.argv[1:4])
    level = 3 if size == 9 else 1
    rnd = random.Random(seed)
    quelda = Quelda(size)
    engine = [GnuGo(size, seed, level)]
    played = []
    for number in range(1, moves + 1):
        base = quelda.show()["base"]
        point = engine_move(size, seed, number, setup_sgf(base, size, number % 2 == 1, rnd), engine)
        tried = set()
        while point is not None and quelda.cmd("click %d %d" % point) != "ok":
            tried.add(point)
            free = [(c, r) for c in range(1, size + 1) for r in range(1, size + 1)
                    if base[c][r] == 0 and (c, r) not in tried]
            point = rnd.choice(free) if free else None
        if point is None:
            break
        played.append(point)
    print("size %d" % size)
    for c, r in played:
        print("click %d %d" % (c, r))


if __name__ == "__main__":
    main()
