#include "position/search_position.h"

#include <cstring>

#include "rules/messages.h"
#include "rules/move_cycle.h"
#include "rules/move_flow.h"

namespace quelda {

namespace {

Refusal refusalOfMessage(const char* message) {
    if (message == nullptr) return Refusal::None;
    struct Entry { const char* text; Refusal refusal; };
    static const Entry entries[] = {
        {msg::kOccupied, Refusal::Occupied},
        {msg::kSuicide, Refusal::Suicide},
        {msg::kKo, Refusal::Ko},
        {msg::kTighteningCapture, Refusal::TighteningCapture},
        {msg::kAttributeChangeCapture, Refusal::AttributeChangeCapture},
        {msg::kOpponentEye, Refusal::OpponentEye},
        {msg::kOpponentTigerMouth, Refusal::OpponentTigerMouth},
    };
    for (const Entry& e : entries)
        if (std::strcmp(e.text, message) == 0) return e.refusal;
    return Refusal::Occupied;
}

uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

} // namespace

SearchPosition::SearchPosition(const GamePosition& position) : game_(position.boardSize) {
    game_.installPosition(position);
}

SearchPosition::SearchPosition(const GameModel& game) : game_(game) {}

int SearchPosition::boardSize() const { return game_.boardSize(); }
int SearchPosition::moveCount() const { return game_.moveCount(); }
int SearchPosition::sideToMove() const { return sideCode(nextMoveNumber()); }
int SearchPosition::playerToMove() const { return nextMoveNumber() % 2 == 1 ? kBlack : kWhite; }
int SearchPosition::changePermitted() const { return game_.changePermitted(); }
bool SearchPosition::changeAvailable() const {
    return precedesMysticTurn(moveCount()) && game_.changePermitted() != 0;
}

Refusal SearchPosition::refusal(const SearchMove& move) const {
    if (move.kind == SearchMove::Kind::Pass) return Refusal::None;
    const MovePoint p = move.point;
    if (!game_.isBoardPoint(p)) return Refusal::Occupied;
    if (move.change && !changeAvailable() && game_.displayBoard().at(p) == kEmpty)
        return Refusal::ChangeNotEarned;
    GameModel trial = game_;
    return refusalOfMessage(firstRefusal(trial, move.change, p.column, p.row));
}

void SearchPosition::legalMoves(std::vector<SearchMove>& out) const {
    out.clear();
    const int n = boardSize();
    const bool change = changeAvailable();
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const MovePoint p{c, r};
            if (isLegal(SearchMove::at(p))) out.push_back(SearchMove::at(p));
            if (change && isLegal(SearchMove::at(p, true))) out.push_back(SearchMove::at(p, true));
        }
}

bool SearchPosition::isOwnEye(MovePoint p) const {
    const int own = playerToMove();
    const BoardPlane& base = game_.baseBoard();
    if (base.at(p) != kEmpty) return false;
    for (const MovePoint q : neighboursOf(p)) {
        const int v = base.at(q);
        if (v != own && v != kRim) return false;
    }
    int opponent = 0, edge = 0;
    const MovePoint diagonals[4] = {{p.column - 1, p.row - 1}, {p.column + 1, p.row - 1},
                                    {p.column - 1, p.row + 1}, {p.column + 1, p.row + 1}};
    for (const MovePoint d : diagonals) {
        const int v = base.at(d);
        if (v == kRim) edge = 1;
        else if (v == -own) ++opponent;
    }
    return opponent + edge < 2;
}

int SearchPosition::emptyPoints(MovePoint* out) const {
    int count = 0;
    const int n = boardSize();
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            if (game_.displayBoard().at(c, r) == kEmpty) out[count++] = {c, r};
    return count;
}

void SearchPosition::play(const SearchMove& move) {
    if (move.kind == SearchMove::Kind::Pass) {
        game_.onPass();
        ++consecutivePasses_;
        return;
    }
    const MovePoint p = move.point;
    // The click evaluates the attribute-change trial before every mystic-turn placement, and the
    // trial leaves both lists in scan order, which the next capture pass starts from.
    if (isMysticTurn(nextMoveNumber())) game_.isAttributeChangeCapture(p.column, p.row);
    game_.placeMove(p.column, p.row, move.change);
    postMoveStep(game_, p.column, p.row);
    consecutivePasses_ = 0;
}

AreaCount SearchPosition::score() const { return countArea(game_.baseBoard(), boardSize()); }

uint64_t SearchPosition::hash() const {
    uint64_t h = mix(static_cast<uint64_t>(moveCount() % 10) * 2 + (changePermitted() ? 1 : 0));
    const int n = boardSize();
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const uint64_t cell = static_cast<uint64_t>(c * kGridSize + r);
            const int b = baseAt({c, r}), o = holoAt({c, r});
            if (b != kEmpty) h ^= mix(cell * 16 + static_cast<uint64_t>(b + 1));
            if (o != kEmpty) h ^= mix(0x10000 + cell * 16 + static_cast<uint64_t>(o + 1));
        }
    return h;
}

int SearchPosition::baseAt(MovePoint p) const { return game_.isBoardPoint(p) ? game_.baseBoard().at(p) : kRim; }
int SearchPosition::holoAt(MovePoint p) const { return game_.isBoardPoint(p) ? game_.holoBoard().at(p) : kRim; }

} // namespace quelda
