#include "position/search_position.h"

#include <algorithm>
#include <climits>

#include "position/mystic_groups.h"
#include "position/own_eye.h"
#include "position/rule_faults.h"
#include "rules/move_cycle.h"

namespace quelda {

namespace {

using flat::kMaxCells;
using position_faults::Fault;
using position_faults::active;

bool isBlackOrWhite(int v) { return v == kBlack || v == kWhite; }

// Zobrist keys: one per cell and code for each board, per move ending and for the permission.
struct Keys {
    uint64_t base[kMaxCells][3];
    uint64_t holo[kMaxCells][3];
    uint64_t ko[kMaxCells][3];
    uint64_t ending[10];
    uint64_t permitted;
};

const Keys& keys() {
    static const Keys k = [] {
        Keys keys{};
        uint64_t state = 0x5eed5eed12345678ull;
        auto next = [&] {
            uint64_t z = (state += 0x9e3779b97f4a7c15ull);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            return z ^ (z >> 31);
        };
        for (auto* table : {&keys.base, &keys.holo, &keys.ko})
            for (auto& cell : *table)
                for (uint64_t& key : cell) key = next();
        for (uint64_t& key : keys.ending) key = next();
        keys.permitted = next();
        return keys;
    }();
    return k;
}

// 1, -1, and the mystic codes (2 or 7) as 0, 1, 2; 0 and the border have no key.
uint64_t keyOf(const uint64_t (&table)[kMaxCells][3], int cell, int code) {
    switch (code) {
    case 1: return table[cell][0];
    case -1: return table[cell][1];
    case 2:
    case 7: return table[cell][2];
    default: return 0;
    }
}

int8_t planeCode(int v, std::initializer_list<int> allowed) {
    return std::find(allowed.begin(), allowed.end(), v) != allowed.end() ? static_cast<int8_t>(v) : 0;
}

flat::Board emptyBoard(const flat::Geometry& g) {
    flat::Board board;
    board.fill(kRim);
    for (int c = 1; c <= g.size; ++c)
        for (int r = 1; r <= g.size; ++r) board[g.cell(c, r)] = 0;
    return board;
}

} // namespace

// --- construction --------------------------------------------------------------------------

SearchPosition::SearchPosition(const GamePosition& position)
    : g_(std::clamp(position.boardSize, 1, flat::kMaxStride - 2)) {
    base_ = emptyBoard(g_);
    holo_ = emptyBoard(g_);
    for (int c = 1; c <= g_.size; ++c)
        for (int r = 1; r <= g_.size; ++r) empties_.add(g_.cell(c, r));
    for (int c = 1; c <= g_.size; ++c)
        for (int r = 1; r <= g_.size; ++r) {
            const int cell = g_.cell(c, r);
            setBase(cell, planeCode(position.baseBoard.at(c, r), {kBlack, kWhite, kMysticBase}));
            setHolo(cell, planeCode(position.holoBoard.at(c, r), {kBlack, kWhite, kMysticHolo}));
        }
    eyes_.reset(g_);
    baseStrings_.rebuild(base_, g_);
    holoStrings_.rebuild(holo_, g_);
    order_ = ListOrder::Given;
    givenRank_.fill(-1);
    for (size_t i = 0; i < position.baseStrings.size(); ++i)
        for (const MovePoint p : position.baseStrings[i].points)
            if (onBoard(p)) givenRank_[cellOf(p)] = static_cast<int16_t>(std::min<size_t>(i, INT16_MAX));
    strandedString_ = anyBlackOrWhiteWithoutLiberty();
    moveCount_ = std::max(position.moveCount, 0);
    changePermitted_ = position.changePermitted ? 1 : 0;

    // The ko test's replay of the record up to the position, and one entry short of it.
    ko_.board = emptyBoard(g_);
    ko_.strings.clear();
    koBefore_ = ko_.board;
    const int entries = std::min<int>(moveCount_, static_cast<int>(position.moveList.size()));
    for (int k = 0; k < entries; ++k) {
        if (k == moveCount_ - 1) {
            koBefore_ = ko_.board;
            koBeforeHash_ = ko_.hash;
        }
        const MovePoint p = position.moveList[k];
        if (onBoard(p)) ko_.play(g_, cellOf(p), static_cast<int8_t>(sideCode(k + 1)));
    }
    lastWasPass_ = moveCount_ >= 1 && (moveCount_ > entries || !onBoard(position.moveList[moveCount_ - 1]));
    for (int k = entries - 1; k >= 0 && !onBoard(position.moveList[k]); --k) ++consecutivePasses_;
}

SearchPosition::SearchPosition(const GameModel& game) : SearchPosition(game.position()) {}

// --- reading -------------------------------------------------------------------------------

int SearchPosition::sideToMove() const { return sideCode(nextMoveNumber()); }
int SearchPosition::playerToMove() const { return nextMoveNumber() % 2 == 1 ? kBlack : kWhite; }
bool SearchPosition::changeAvailable() const { return precedesMysticTurn(moveCount_) && changePermitted_ != 0; }

int SearchPosition::baseAt(MovePoint p) const { return onBoard(p) ? base_[cellOf(p)] : kRim; }
int SearchPosition::holoAt(MovePoint p) const { return onBoard(p) ? holo_[cellOf(p)] : kRim; }

uint64_t SearchPosition::hash() const {
    return boardHash_ ^ keys().ending[moveCount_ % 10] ^ (changePermitted_ ? keys().permitted : 0);
}

AreaCount SearchPosition::score() const {
    BoardPlane plane;
    plane.resetForBoard(g_.size);
    for (int c = 1; c <= g_.size; ++c)
        for (int r = 1; r <= g_.size; ++r) plane.set(c, r, base_[g_.cell(c, r)]);
    return countArea(plane, g_.size);
}

MovePoint SearchPosition::stringLiberty(int string) const {
    int x = string;
    do {
        for (const int y : g_.neighbours(x))
            if (base_[y] == kEmpty) return {g_.column(y), g_.row(y)};
        x = baseStrings_.next(x);
    } while (x != string);
    return {0, 0};
}

bool SearchPosition::isOwnEye(MovePoint p) const {
    if (!onBoard(p)) return false;
    const int cell = cellOf(p);
    return isOwnOnePointEye([&](int dc, int dr) { return base_[cell + dc * g_.stride + dr]; }, playerToMove());
}

// --- the click's tests ---------------------------------------------------------------------

Refusal SearchPosition::refusal(const SearchMove& move) const {
    if (move.kind == SearchMove::Kind::Pass) return Refusal::None;
    if (!onBoard(move.point)) return Refusal::Occupied;
    const int cell = cellOf(move.point);
    if (holo_[cell] != kEmpty) return Refusal::Occupied;
    if (move.change && !changeAvailable()) return Refusal::ChangeNotEarned;
    const int n = nextMoveNumber();
    if (!isMysticTurn(n)) {
        bool closed = true;
        for (const int y : g_.neighbours(cell)) closed &= base_[y] != kEmpty;
        if (closed && isSuicide(sideCode(n), cell)) return Refusal::Suicide;
        if (isKo(cell)) return Refusal::Ko;
        return Refusal::None;
    }
    // With the change armed the two capture prohibitions refuse nothing, and they change nothing
    // here, so they are not asked.
    if (!move.change) {
        if (isTighteningCapture(cell)) return Refusal::TighteningCapture;
        if (isAttributeChangeCapture(cell)) return Refusal::AttributeChangeCapture;
    }
    int empty = 0, black = 0, white = 0;
    for (const int y : g_.neighbours(cell)) {
        empty += base_[y] == kEmpty;
        black += base_[y] == kBlack;
        white += base_[y] == kWhite;
    }
    // The other side's stones: white for black's mystic stone (ending 9), black for white's.
    const bool blackMoves = moveEnding(n) == 9;
    const int own = blackMoves ? black : white;
    const int other = blackMoves ? white : black;
    if (empty == 0 && own == 0 && other > 0 && !active(Fault::OpponentEyeNeverHolds)) return Refusal::OpponentEye;
    if (empty == 1 && own == 0 && other > 0 && !active(Fault::TigerMouthNeverHolds)) return Refusal::OpponentTigerMouth;
    return Refusal::None;
}

bool SearchPosition::isSuicide(int colour, int cell) const {
    if (active(Fault::SuicideNeverHolds)) return false;
    for (const int y : g_.neighbours(cell)) {
        const int v = base_[y];
        if (v == kRim || v == kMysticBase) continue;
        const int libs = baseStrings_.liberties(baseStrings_.root(y));
        if (v == colour) {
            if (libs != 1) return false;   // joins a string that keeps a liberty
        } else if (libs <= 1) {
            return false;                  // takes the opponent string's last liberty
        }
    }
    return true;
}

bool SearchPosition::isKo(int cell) const {
    if (active(Fault::KoNeverHolds)) return false;
    if (moveCount_ >= 1 && lastWasPass_) return false;
    const int8_t code = static_cast<int8_t>(sideCode(nextMoveNumber()));
    if (ko_.board[cell] == kEmpty) {
        // The replay's hash after the candidate, from the strings it would take; only an equal
        // hash needs the replay itself.
        const Keys& k = keys();
        auto stringKey = [&](int root) {
            uint64_t h = 0;
            const int8_t v = ko_.board[root];
            int x = root;
            do {
                h ^= keyOf(k.ko, x, v);
                x = ko_.strings.next(x);
            } while (x != root);
            return h;
        };
        uint64_t h = ko_.hash ^ keyOf(k.ko, cell, code);
        int seen[4], distinct = 0;
        bool captures = false, liberty = false;
        for (const int y : g_.neighbours(cell)) {
            if (ko_.board[y] == kEmpty) liberty = true;
            const int r = ko_.strings.root(y);
            if (r < 0 || std::find(seen, seen + distinct, r) != seen + distinct) continue;
            seen[distinct++] = r;
            if (ko_.board[r] == -code && ko_.strings.liberties(r) == 1) {
                h ^= stringKey(r);
                captures = true;
            }
            if (ko_.board[r] == code && ko_.strings.liberties(r) >= 2) liberty = true;
        }
        if (!captures && !liberty) {
            h ^= keyOf(k.ko, cell, code);
            for (int i = 0; i < distinct; ++i)
                if (ko_.board[seen[i]] == code) h ^= stringKey(seen[i]);
        }
        if (h != koBeforeHash_) return false;
    }
    // The candidate's cell holds its stone afterwards, or nothing when its string is taken.
    if (koBefore_[cell] != code && koBefore_[cell] != kEmpty) return false;
    KoReplay after = ko_;
    after.play(g_, cell, code);
    return after.board == koBefore_;
}

bool SearchPosition::isTighteningCapture(int cell) const {
    for (const int y : g_.neighbours(cell)) {
        const int v = base_[y];
        if (!isBlackOrWhite(v)) continue;
        if (active(Fault::TighteningOwnStringsIgnored) && v == playerToMove()) continue;
        if (baseStrings_.liberties(baseStrings_.root(y)) == 1) return true;
    }
    return false;
}

// Asked after the tightening capture holds nowhere: the trial stone then takes no string's last
// liberty, so its first capture pass takes only a string that stood without one already. The
// second pass takes a string exactly when the attribution, with the trial stone as a stone of
// nobody's on both boards, recolours a group and a string holding or touching it is then left
// without a liberty.
bool SearchPosition::isAttributeChangeCapture(int cell) const {
    if (active(Fault::AttributeChangeNeverHolds)) return false;
    if (strandedString_) return true;
    if (attributionPeriod_ != 1) return false;
    // Only a group that loses its colour can leave a string without a liberty: one that takes a
    // colour joins the strings of that colour next to it, which keep their liberties.
    bool attributed = false;
    for (int i = 0; i < mystics_.size() && !attributed; ++i) attributed = base_[mystics_[i]] != kMysticBase;
    if (!attributed) return false;
    flat::GroupColour groups[kMaxCells];
    const int count = flat::attributeGroups(holoView(), cell, eyes_, nullptr, groups);
    flat::Board trial = base_;
    trial[cell] = kMysticBase;
    int16_t recoloured[kMaxCells];
    int changed = 0;
    for (int i = 0; i < count; ++i) {
        const int root = groups[i].root;
        int x = root;
        do {
            if (trial[x] != groups[i].base) {
                trial[x] = groups[i].base;
                recoloured[changed++] = static_cast<int16_t>(x);
            }
            x = holoStrings_.next(x);
        } while (x != root);
    }
    if (changed == 0) return false;
    thread_local flat::CellMarks flooded;
    flooded.next();
    int16_t stack[kMaxCells];
    for (int i = 0; i < changed; ++i) {
        const int c = recoloured[i];
        const auto around = g_.neighbours(c);
        for (const int start : {c, around[0], around[1], around[2], around[3]}) {
            const int8_t v = trial[start];
            if (!isBlackOrWhite(v) || !flooded.mark(start)) continue;
            bool liberty = false;
            int top = 0;
            stack[top++] = static_cast<int16_t>(start);
            while (top > 0) {
                const int x = stack[--top];
                for (const int y : g_.neighbours(x)) {
                    if (trial[y] == kEmpty) liberty = true;
                    else if (trial[y] == v && flooded.mark(y)) stack[top++] = static_cast<int16_t>(y);
                }
            }
            if (!liberty) return true;
        }
    }
    return false;
}

void SearchPosition::legalMoves(std::vector<SearchMove>& out) const {
    out.clear();
    const bool change = changeAvailable();
    for (int c = 1; c <= g_.size; ++c)
        for (int r = 1; r <= g_.size; ++r) {
            const MovePoint p{c, r};
            if (holo_[g_.cell(c, r)] != kEmpty) continue;
            if (isLegal(SearchMove::at(p))) out.push_back(SearchMove::at(p));
            if (change && isLegal(SearchMove::at(p, true))) out.push_back(SearchMove::at(p, true));
        }
}

// --- playing -------------------------------------------------------------------------------

void SearchPosition::play(const SearchMove& move) {
    koBefore_ = ko_.board;
    koBeforeHash_ = ko_.hash;
    if (move.kind == SearchMove::Kind::Pass) {
        // A pass uses up its number and touches neither board nor the permission.
        ++moveCount_;
        ++consecutivePasses_;
        lastWasPass_ = true;
        return;
    }
    const int cell = cellOf(move.point);
    const int n = ++moveCount_;
    consecutivePasses_ = 0;
    lastWasPass_ = false;
    ko_.play(g_, cell, static_cast<int8_t>(sideCode(n)));
    // The click runs the attribute-change trial before every mystic-turn placement, and the
    // trial leaves the base list in scan order, where the next capture pass starts.
    if (isMysticTurn(n)) order_ = ListOrder::Scanned;
    placeStone(cell, move.change);
    if (precedesMysticTurn(n)) changePermitted_ = leavesStringInAtari(moveEnding(n), cell) ? 1 : 0;
}

void SearchPosition::placeStone(int cell, bool change) {
    const int n = moveCount_;
    const bool mystic = isMysticTurn(n) && !change;
    const int8_t colour = n % 2 == 1 ? kBlack : kWhite;
    setHolo(cell, mystic ? kMysticHolo : colour);
    setBase(cell, mystic ? kMysticBase : colour);
    holoStrings_.add(holo_, g_, cell, 0);
    baseStrings_.add(base_, g_, cell, 0);
    flat::CellMask touched;
    touched.set(cell);
    eyes_.forget(touched);

    // The settling: capture, attribution, and again once the new colours have joined or split
    // strings.
    capturePass(cell, !strandedString_);
    order_ = ListOrder::Settled;
    tail_ = cell;
    strandedString_ = false;
    if (attributionPeriod_ == 1 || (attributionPeriod_ > 0 && n % attributionPeriod_ == 0)) settleAttribution();
}

void SearchPosition::settleAttribution() {
    if (mystics_.empty() || tail_ < 0) return;
    // Without a recolouring the second round finds the position settled.
    if (!attributeMysticGroups()) return;
    if (!capturePass(tail_, false)) return;
    if (!attributeMysticGroups()) return;
    // No third pass: a string this attribution leaves without a liberty stands until the next.
    strandedString_ = anyBlackOrWhiteWithoutLiberty();
}

bool SearchPosition::capturePass(int afterStone, bool onlyAround) {
    int candidates[kMaxCells];
    int count = 0;
    auto consider = [&](int root) {
        if (root < 0 || !isBlackOrWhite(base_[root]) || baseStrings_.liberties(root) != 0) return;
        if (std::find(candidates, candidates + count, root) == candidates + count) candidates[count++] = root;
    };
    const int own = baseStrings_.root(afterStone);
    if (onlyAround) {
        // Before the stone no string was without a liberty: only its own and its neighbours' can be.
        for (const int y : g_.neighbours(afterStone))
            if (!active(Fault::CaptureSkipsOpponent)) consider(baseStrings_.root(y));
        consider(own);
    } else {
        for (int c = g_.stride; c < g_.cells() - g_.stride; ++c)
            if (baseStrings_.root(c) == c) consider(c);
    }
    if (count == 0) return false;
    if (count > 1) {
        // Where more than one string is without a liberty the list's order decides which go.
        auto key = [&](int root) {
            if (root == own) return INT_MAX;
            switch (order_) {
            case ListOrder::Settled:
                if (tail_ >= 0 && baseStrings_.root(tail_) == root) return INT_MAX - 1;
                return baseStrings_.lastInScan(root);
            case ListOrder::Scanned: return baseStrings_.lastInScan(root);
            case ListOrder::Given: return static_cast<int>(givenRank_[root]);
            }
            return 0;
        };
        int keyed[kMaxCells];
        for (int i = 0; i < count; ++i) keyed[i] = key(candidates[i]);
        for (int i = 1; i < count; ++i)
            for (int j = i; j > 0 && keyed[j] < keyed[j - 1]; --j) {
                std::swap(keyed[j], keyed[j - 1]);
                std::swap(candidates[j], candidates[j - 1]);
            }
    }
    bool took = false;
    for (int i = 0; i < count; ++i) {
        const int root = candidates[i];
        // Earlier captures of the pass can have given it a liberty back.
        if (baseStrings_.root(root) != root || baseStrings_.liberties(root) != 0) continue;
        captureBaseString(root);
        took = true;
    }
    return took;
}

void SearchPosition::captureBaseString(int root) {
    const int8_t code = base_[root];
    int16_t cells[kMaxCells];
    const int count = baseStrings_.remove(base_, g_, root, cells);
    thread_local flat::CellMarks captured;
    captured.next();
    flat::CellMask touched;
    for (int i = 0; i < count; ++i) {
        if (!active(Fault::HashKeepsCapturedStones)) boardHash_ ^= keyOf(keys().base, cells[i], code);
        captured.mark(cells[i]);
        touched.set(cells[i]);
        empties_.add(cells[i]);
    }
    eyes_.forget(touched);
    // The holographic strings of the captured stones go; a stone of theirs outside the base
    // string (a mystic stone just placed, not yet attributed) stays and gets its string back.
    std::pair<int16_t, int8_t> standing[kMaxCells];
    int standingCount = 0;
    int16_t holoCells[kMaxCells];
    for (int i = 0; i < count; ++i) {
        const int h = holoStrings_.root(cells[i]);
        if (h < 0) continue;
        const int8_t holoCode = holo_[h];
        const int taken = holoStrings_.remove(holo_, g_, h, holoCells);
        for (int j = 0; j < taken; ++j) {
            const int x = holoCells[j];
            if (captured.marked(x)) {
                boardHash_ ^= keyOf(keys().holo, x, holoCode);
                if (holoCode == kMysticHolo) mystics_.remove(x);
            } else {
                standing[standingCount++] = {static_cast<int16_t>(x), holoCode};
            }
        }
    }
    // Added back one by one in scan order (the holographic list's order decides nothing).
    std::sort(standing, standing + standingCount);
    for (int i = 0; i < standingCount; ++i) {
        holo_[standing[i].first] = standing[i].second;
        holoStrings_.add(holo_, g_, standing[i].first, 0);
    }
}

bool SearchPosition::attributeMysticGroups() {
    flat::GroupColour groups[kMaxCells];
    const int count = flat::attributeGroups(holoView(), -1, eyes_, &eyes_, groups);
    int16_t recoloured[kMaxCells];
    int changed = 0;
    for (int i = 0; i < count; ++i) {
        const int root = groups[i].root;
        int x = root;
        do {
            if (base_[x] != groups[i].base) {
                setBase(x, groups[i].base);
                recoloured[changed++] = static_cast<int16_t>(x);
            }
            x = holoStrings_.next(x);
        } while (x != root);
    }
    if (changed > 0) baseStrings_.recode(base_, g_, recoloured, changed);
    return changed > 0;
}

bool SearchPosition::anyBlackOrWhiteWithoutLiberty() const {
    for (int c = g_.stride; c < g_.cells() - g_.stride; ++c)
        if (baseStrings_.root(c) == c && isBlackOrWhite(base_[c]) && baseStrings_.liberties(c) == 0) return true;
    return false;
}

bool SearchPosition::leavesStringInAtari(int ending, int cell) const {
    int colour = ending == 8 ? kBlack : kWhite;
    if (active(Fault::PermissionForWrongColour)) colour = -colour;
    for (const int y : g_.neighbours(cell))
        if (base_[y] == colour && baseStrings_.liberties(baseStrings_.root(y)) == 1) return true;
    return false;
}

void SearchPosition::setBase(int cell, int8_t code) {
    boardHash_ ^= keyOf(keys().base, cell, base_[cell]) ^ keyOf(keys().base, cell, code);
    base_[cell] = code;
}

void SearchPosition::setHolo(int cell, int8_t code) {
    const int8_t was = holo_[cell];
    boardHash_ ^= keyOf(keys().holo, cell, was) ^ keyOf(keys().holo, cell, code);
    holo_[cell] = code;
    if ((was == kEmpty) != (code == kEmpty)) {
        if (code == kEmpty) empties_.add(cell);
        else empties_.remove(cell);
    }
    if ((was == kMysticHolo) != (code == kMysticHolo)) {
        if (code == kMysticHolo) mystics_.add(cell);
        else mystics_.remove(cell);
    }
}

// --- the ko test's replay --------------------------------------------------------------------

void SearchPosition::KoReplay::play(const flat::Geometry& g, int cell, int8_t code) {
    const Keys& k = keys();
    int16_t cells[kMaxCells];
    auto take = [&](int root) {
        const int8_t v = board[root];
        const int count = strings.remove(board, g, root, cells);
        for (int i = 0; i < count; ++i) hash ^= keyOf(k.ko, cells[i], v);
    };
    if (board[cell] != kEmpty) take(strings.root(cell));
    board[cell] = code;
    hash ^= keyOf(k.ko, cell, code);
    const int own = strings.add(board, g, cell, ++stamp);
    // The strings without a liberty, in the order of their last stone: the new stone's last.
    int candidates[5];
    int count = 0;
    auto consider = [&](int root) {
        if (root < 0 || !isBlackOrWhite(board[root]) || strings.liberties(root) != 0) return;
        if (std::find(candidates, candidates + count, root) == candidates + count) candidates[count++] = root;
    };
    for (const int y : g.neighbours(cell)) consider(strings.root(y));
    consider(own);
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && strings.stamp(candidates[j]) < strings.stamp(candidates[j - 1]); --j)
            std::swap(candidates[j], candidates[j - 1]);
    for (int i = 0; i < count; ++i)
        if (strings.root(candidates[i]) == candidates[i] && strings.liberties(candidates[i]) == 0) take(candidates[i]);
}

} // namespace quelda
