#include "mcts/ladder.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <iterator>
#include <vector>

#include "mcts/string_reading.h"

namespace quelda::mcts {

namespace {

// How many times the defender extends before the reading gives up (and counts it escaped).
constexpr int kDepth = 16;
constexpr int kCells = kGridSize * kGridSize;
// Black and white as the base board has them; a mystic stone of nobody's and the rim block both.
constexpr int8_t kBlocked = 3;
// Left, right, up, down: a column is kGridSize cells.
constexpr int kSteps[4] = {-kGridSize, kGridSize, -1, 1};

using Board = std::array<int8_t, kCells>;

int cellOf(MovePoint p) { return p.column * kGridSize + p.row; }

Board copyOf(const SearchPosition& position) {
    Board board;
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) {
            const int code = position.baseAt({c, r});
            board[static_cast<size_t>(c * kGridSize + r)] =
                code == 0 || code == 1 || code == -1 ? static_cast<int8_t>(code) : kBlocked;
        }
    return board;
}

// The string through `cell`: its stones into `stones` (when given) and up to `enough` of its
// liberties into `liberties`; returns how many liberties were found.
int floodString(const Board& board, int cell, int enough, int* liberties, std::vector<int>* stones = nullptr) {
    const int8_t colour = board[static_cast<size_t>(cell)];
    std::bitset<kCells> seen;
    int stack[kCells];
    int top = 0, found = 0;
    stack[top++] = cell;
    seen.set(static_cast<size_t>(cell));
    while (top > 0) {
        const int q = stack[--top];
        if (stones) stones->push_back(q);
        for (const int step : kSteps) {
            const int n = q + step;
            if (n < 0 || n >= kCells || seen.test(static_cast<size_t>(n))) continue;
            const int8_t code = board[static_cast<size_t>(n)];
            if (code == colour) {
                seen.set(static_cast<size_t>(n));
                stack[top++] = n;
            } else if (code == 0) {
                seen.set(static_cast<size_t>(n));
                if (found < enough) liberties[found++] = n;
            }
        }
    }
    return found;
}

int libertiesOf(const Board& board, int cell, int enough) {
    int liberties[3];
    return floodString(board, cell, enough, liberties);
}

// Puts a stone of `colour` on `cell` and takes the other side's strings left without a liberty;
// false when the stone has no liberty then (no move).
bool place(Board& board, int cell, int8_t colour) {
    board[static_cast<size_t>(cell)] = colour;
    for (const int step : kSteps) {
        const int n = cell + step;
        if (board[static_cast<size_t>(n)] != -colour || libertiesOf(board, n, 1) > 0) continue;
        std::vector<int> stones;
        int none[1];
        floodString(board, n, 0, none, &stones);
        for (const int s : stones) board[static_cast<size_t>(s)] = 0;
    }
    return libertiesOf(board, cell, 1) > 0;
}

// The string through `cell`, in atari with the defender to move: taken whatever it does?
bool taken(Board board, int cell, int depth) {
    const int8_t colour = board[static_cast<size_t>(cell)];
    std::vector<int> stones;
    int liberties[3];
    floodString(board, cell, 1, liberties, &stones);
    // Taking a neighbouring string in atari gets it out.
    for (const int s : stones)
        for (const int step : kSteps) {
            const int n = s + step;
            if (board[static_cast<size_t>(n)] == -colour && libertiesOf(board, n, 2) == 1) return false;
        }
    if (!place(board, liberties[0], colour)) return true;
    const int count = floodString(board, cell, 3, liberties);
    if (count != 2) return count < 2;
    if (depth == 0) return false;
    for (int k = 0; k < 2; ++k) {
        Board next = board;
        // An attacker's stone in atari itself is no ladder: the defender takes it.
        if (!place(next, liberties[k], static_cast<int8_t>(-colour)) || libertiesOf(next, liberties[k], 2) < 2)
            continue;
        if (libertiesOf(next, cell, 2) == 1 && taken(next, cell, depth - 1)) return true;
    }
    return false;
}

} // namespace

bool ladderTakes(const SearchPosition& position, MovePoint stone) {
    const Board board = copyOf(position);
    const int cell = cellOf(stone);
    const int8_t colour = board[static_cast<size_t>(cell)];
    if (colour != 1 && colour != -1) return false;
    if (libertiesOf(board, cell, 2) != 1) return false;
    return taken(board, cell, kDepth);
}

bool atariStartsLadder(const SearchPosition& position, MovePoint p, int attacker) {
    if (position.baseAt(p) != 0) return false;
    // Most points touch no string of two liberties: they are told apart before the board is copied.
    MovePoint around[4];
    neighbours(p, around);
    const bool anyTarget = std::any_of(std::begin(around), std::end(around), [&](MovePoint n) {
        return position.baseAt(n) == -attacker && readString(position, n, 3).liberties == 2;
    });
    if (!anyTarget) return false;
    Board board = copyOf(position);
    const int cell = cellOf(p);
    if (!place(board, cell, static_cast<int8_t>(attacker)) || libertiesOf(board, cell, 2) < 2) return false;
    for (const int step : kSteps) {
        const int n = cell + step;
        if (board[static_cast<size_t>(n)] == -attacker && libertiesOf(board, n, 2) == 1 && taken(board, n, kDepth))
            return true;
    }
    return false;
}

} // namespace quelda::mcts
