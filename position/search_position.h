#pragma once
// The position a search plays on: the rules of the variant with no record behind them. It is a
// copyable value (a search thread owns its own), it answers the click's legality tests as const
// queries and plays a point, the conditional change or a pass exactly as the game would.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "position/cell_list.h"
#include "position/eye_answers.h"
#include "position/flat_strings.h"
#include "position/mystic_groups.h"
#include "rules/area_count.h"
#include "rules/board_plane.h"
#include "rules/game_model.h"
#include "rules/game_position.h"

namespace quelda {

struct SearchMove {
    enum class Kind : uint8_t { Point, Pass };
    Kind kind = Kind::Point;
    MovePoint point;
    // Play the side's own colour at a mystic turn (the conditional change), only where earned.
    bool change = false;

    static SearchMove at(MovePoint p, bool change = false) { return {Kind::Point, p, change}; }
    static SearchMove pass() { return {Kind::Pass, {}, false}; }
    friend bool operator==(const SearchMove&, const SearchMove&) = default;
};

// Why the click's tests refuse a point, in the order they run. ChangeNotEarned: the change was
// asked for where the side has not earned it.
enum class Refusal : uint8_t {
    None, Occupied, Suicide, Ko, TighteningCapture, AttributeChangeCapture, OpponentEye,
    OpponentTigerMouth, ChangeNotEarned
};

class SearchPosition {
public:
    explicit SearchPosition(const GamePosition& position);
    explicit SearchPosition(const GameModel& game);

    int boardSize() const { return g_.size; }
    int moveCount() const { return moveCount_; }
    int nextMoveNumber() const { return moveCount() + 1; }
    // Kind of the next move by its number: 1 black, -1 white, 2 mystic stone.
    int sideToMove() const;
    // Who decides the next move: 1 black (odd numbers), -1 white (even numbers).
    int playerToMove() const;
    // The conditional change may be asked for the next move.
    bool changeAvailable() const;
    int changePermitted() const { return changePermitted_; }
    int consecutivePasses() const { return consecutivePasses_; }

    // The click's tests in their order (a point off the board is Occupied); None for a pass.
    Refusal refusal(const SearchMove& move) const;
    bool isLegal(const SearchMove& move) const { return refusal(move) == Refusal::None; }
    // Every legal point of the next move, with its change variant where that is legal too, in
    // scan order; never the pass.
    void legalMoves(std::vector<SearchMove>& out) const;
    // Whether the point is the eye of the player to move that playouts leave alone (own_eye.h).
    bool isOwnEye(MovePoint p) const;
    // A random legal point (no change) that is not the mover's own eye; nullopt when none is left.
    // `rng` is a uniform random bit generator.
    template <class Rng>
    std::optional<SearchMove> randomPlayoutMove(Rng& rng) const;

    // A legal point with its settling and the permission step after it, or a pass (a pass of a
    // single move: the cycle moves on, nothing on the boards changes).
    void play(const SearchMove& move);

    // Playouts only: the attribution of mystic groups, with the captures it brings, runs only
    // after the moves whose number is a multiple of `period` (never for 0) and when
    // settleAttribution() is called; in between the mystic stones keep their colours and the
    // attribute-change capture refuses nothing. 1, the default, is the rules themselves: the
    // tree's moves and every proposal are played with it.
    void setAttributionPeriod(int period) { attributionPeriod_ = std::max(0, period); }
    int attributionPeriod() const { return attributionPeriod_; }
    // The attribution and the captures it brings, run now as after the last stone.
    void settleAttribution();

    AreaCount score() const;
    // Zobrist hash of both boards, the move number's ending and changePermitted.
    uint64_t hash() const;
    // The planes' codes at a point: base 0, 1, -1, 2 (4 off the board); holographic 0, 1, -1, 7.
    int baseAt(MovePoint p) const;
    int holoAt(MovePoint p) const;
    // How many points are empty.
    int emptyCount() const { return empties_.size(); }

    // The base-board strings as the position keeps them move by move. A string is named by one of
    // its stones (-1 for an empty point or one off the board); its liberties are counted exactly.
    int stringAt(MovePoint p) const { return onBoard(p) ? baseStrings_.root(cellOf(p)) : -1; }
    int stringSize(int string) const { return baseStrings_.size(string); }
    int stringLiberties(int string) const { return baseStrings_.liberties(string); }
    // A liberty of the string: the first empty neighbour (left, right, up, down) of its stones in
    // the order its ring holds them; {0, 0} when it has none.
    MovePoint stringLiberty(int string) const;
    // The base board on cells with a border of code 4, for reading around a point without bounds
    // checks: cell (column, row) is geometry().cell(column, row).
    const flat::Board& baseCells() const { return base_; }
    const flat::Geometry& geometry() const { return g_; }

private:
    bool isPlayoutPoint(int cell) const {
        const MovePoint p{g_.column(cell), g_.row(cell)};
        return !isOwnEye(p) && refusal(SearchMove::at(p)) == Refusal::None;
    }
    int cellOf(MovePoint p) const { return g_.cell(p.column, p.row); }
    bool onBoard(MovePoint p) const { return isOnBoard(g_.size, p.column, p.row); }

    // --- the click's tests ---
    bool isSuicide(int colour, int cell) const;
    bool isKo(int cell) const;
    bool isTighteningCapture(int cell) const;
    bool isAttributeChangeCapture(int cell) const;

    // --- placement and settling ---
    void placeStone(int cell, bool change);
    void setBase(int cell, int8_t code);
    // Writes the holographic code and keeps the lists of empty points and mystic stones.
    void setHolo(int cell, int8_t code);
    // One capture pass over the black and white base strings without a liberty, in the order
    // their list holds them; `afterStone` is the cell just played, whose string is last.
    // Returns whether it took any.
    bool capturePass(int afterStone, bool onlyAround);
    void captureBaseString(int root);
    // Mystic groups take the colours their neighbours give them, and the base strings follow;
    // true when a base code changed.
    bool attributeMysticGroups();
    flat::HoloView holoView() const { return {holo_, holoStrings_, g_, mystics_.data(), mystics_.size()}; }
    bool anyBlackOrWhiteWithoutLiberty() const;
    bool leavesStringInAtari(int ending, int cell) const;

    // --- the ko test's replay ---
    struct KoReplay {
        flat::Board board;
        flat::FlatStrings strings;
        uint32_t stamp = 0;
        uint64_t hash = 0;
        // A move of the replay: the move number's code at the cell, the string update and the
        // capture pass (a cell still holding a stone loses its string first).
        void play(const flat::Geometry& g, int cell, int8_t code);
    };

    flat::Geometry g_;
    flat::Board base_;
    flat::Board holo_;
    flat::FlatStrings baseStrings_;
    flat::FlatStrings holoStrings_;
    int moveCount_ = 0;
    int changePermitted_ = 0;
    int consecutivePasses_ = 0;
    uint64_t boardHash_ = 0;
    flat::CellList empties_;
    flat::CellList mystics_;
    // Eye answers of the holographic strings, kept between attributions.
    flat::EyeAnswers eyes_;
    // The order of the base list the next capture pass walks: the rebuild's scan order with the
    // last move's string at the tail (Settled), the bare scan order the attribute-change trial
    // of a mystic turn leaves (Scanned), or the order of a list installed from outside (Given).
    enum class ListOrder : uint8_t { Settled, Scanned, Given };
    ListOrder order_ = ListOrder::Settled;
    int tail_ = -1;
    std::array<int16_t, flat::kMaxCells> givenRank_;
    // A black or white base string stands without a liberty (the second attribution of a move
    // can leave one, which the next capture pass takes).
    bool strandedString_ = false;
    // The ko test's data: the replay after every move on the board, and after all but the last.
    KoReplay ko_;
    flat::Board koBefore_;
    uint64_t koBeforeHash_ = 0;
    bool lastWasPass_ = false;
    int attributionPeriod_ = 1;
};

template <class Rng>
std::optional<SearchMove> SearchPosition::randomPlayoutMove(Rng& rng) const {
    auto draw = [&](int count) { return static_cast<int>(static_cast<uint64_t>(rng()) % static_cast<uint64_t>(count)); };
    // Most points pass: a few draws from the list itself, then draws without replacement from a
    // copy. Either way each point that passes is as likely as any other.
    int count = empties_.size();
    for (int tries = 0; tries < 4 && count > 0; ++tries) {
        const int cell = empties_[draw(count)];
        if (isPlayoutPoint(cell)) return SearchMove::at({g_.column(cell), g_.row(cell)});
    }
    int16_t candidates[flat::kMaxCells];
    std::copy(empties_.data(), empties_.data() + count, candidates);
    while (count > 0) {
        const int i = draw(count);
        const int cell = candidates[i];
        if (isPlayoutPoint(cell)) return SearchMove::at({g_.column(cell), g_.row(cell)});
        candidates[i] = candidates[--count];
    }
    return std::nullopt;
}

} // namespace quelda
