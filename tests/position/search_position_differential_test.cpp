// The position for search against the game model: random games on the three board sizes, with
// mystic turns, conditional changes, passes and positions installed from replayed records. After
// every move both must agree on the two boards (so on every mystic stone's attribution),
// changePermitted, the click's verdict on every point for the next move, and the score; and the
// position's hash, kept move by move, must equal the hash of a position built afresh; its list of
// empty points must hold as many as the game has, and its random playout point must be one the
// playouts may play.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "position/rule_faults.h"
#include "position/search_position.h"
#include "record/navigation.h"
#include "rules/area_count.h"
#include "rules/messages.h"
#include "rules/move_cycle.h"
#include "tests/support/production_play.h"
#include "tests/support/random_play.h"

namespace quelda {
namespace {

Refusal refusalOfMessage(const char* message) {
    if (message == nullptr) return Refusal::None;
    const std::pair<const char*, Refusal> texts[] = {
        {msg::kOccupied, Refusal::Occupied},
        {msg::kSuicide, Refusal::Suicide},
        {msg::kKo, Refusal::Ko},
        {msg::kTighteningCapture, Refusal::TighteningCapture},
        {msg::kAttributeChangeCapture, Refusal::AttributeChangeCapture},
        {msg::kOpponentEye, Refusal::OpponentEye},
        {msg::kOpponentTigerMouth, Refusal::OpponentTigerMouth},
    };
    for (const auto& [text, refusal] : texts)
        if (std::strcmp(text, message) == 0) return refusal;
    ADD_FAILURE() << "unknown refusal " << message;
    return Refusal::None;
}

// The first disagreement between the two, or "" when they agree on everything.
std::string disagreement(const GameModel& game, const SearchPosition& position) {
    std::ostringstream out;
    const int n = game.boardSize();
    if (position.moveCount() != game.moveCount()) return "moveCount";
    if (position.changePermitted() != game.changePermitted()) return "changePermitted";
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const MovePoint p{c, r};
            if (position.baseAt(p) != game.baseBoard().at(p) || position.holoAt(p) != game.holoBoard().at(p)) {
                out << "boards at " << c << "," << r << ": base " << position.baseAt(p) << " for "
                    << game.baseBoard().at(p) << ", holographic " << position.holoAt(p) << " for "
                    << game.holoBoard().at(p);
                return out.str();
            }
        }
    // The hash kept move by move against the one a position built afresh from the game starts with.
    if (position.hash() != SearchPosition(game.position()).hash()) return "hash";
    // The verdicts of the click, with the change armed too where it is earned. The trial of the
    // attribute change reorders the lists of the game it runs on: a copy takes it.
    const bool changeEarned = precedesMysticTurn(game.moveCount()) && game.changePermitted();
    if (position.changeAvailable() != changeEarned) return "change available";
    for (const bool armed : {false, true}) {
        if (armed && !changeEarned) continue;
        GameModel judge = game;
        support::PlayFlags flags;
        if (armed) support::conditionalChange(judge, flags);
        for (int c = 1; c <= n; ++c)
            for (int r = 1; r <= n; ++r) {
                const MovePoint p{c, r};
                const Refusal expected = refusalOfMessage(support::refusalOf(judge, flags, p));
                const Refusal got = position.refusal(SearchMove::at(p, armed));
                if (got != expected) {
                    out << "verdict at " << c << "," << r << (armed ? " with the change" : "") << ": "
                        << static_cast<int>(got) << " for " << static_cast<int>(expected);
                    return out.str();
                }
            }
    }
    // The empty points the position keeps as a list, and the random playout point drawn from it:
    // legal and not the mover's own eye, or none only when no such point is left.
    int empty = 0;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) empty += game.holoBoard().at(c, r) == kEmpty;
    if (position.emptyCount() != empty) return "empty points";
    std::vector<SearchMove> legal;
    position.legalMoves(legal);
    const bool anyPlayoutPoint = std::any_of(legal.begin(), legal.end(), [&](const SearchMove& m) {
        return !m.change && !position.isOwnEye(m.point);
    });
    std::mt19937 draw(static_cast<unsigned>(game.moveCount()));
    const std::optional<SearchMove> random = position.randomPlayoutMove(draw);
    if (random ? !position.isLegal(*random) || position.isOwnEye(random->point) : anyPlayoutPoint)
        return "random playout point";
    const AreaCount want = countArea(game.baseBoard(), n);
    const AreaCount got = position.score();
    if (got.black != want.black || got.white != want.white || got.neutral != want.neutral) return "score";
    return "";
}

struct GameCase {
    int boardSize;
    unsigned seed;
    int moves;
    int installAt;   // the game goes on from its record replayed into a new game after this move
};

// Plays both side by side and returns the first disagreement with the move it followed.
std::string playBoth(const GameCase& g) {
    GameModel game(g.boardSize);
    std::mt19937 rng(g.seed);
    workload::PointPicker picker(g.seed);
    std::optional<SearchPosition> position(std::in_place, game);
    std::vector<SearchMove> legal;
    while (game.moveCount() < g.moves) {
        if (game.moveCount() == g.installAt) {
            // The record replayed as navigation does it: changed stones can come back as mystic
            // stones, and the lists stand in the replay's order.
            GameModel replayed(g.boardSize);
            replayed.replaceRecord(game.moveList());
            goToEnd(replayed);
            game = replayed;
            position.emplace(game.position());
        }
        if (const std::string d = disagreement(game, *position); !d.empty())
            return d + " after move " + std::to_string(game.moveCount());
        position->legalMoves(legal);
        const int roll = picker.percent();
        if (legal.empty() || roll < 3) {
            support::pass(game);
            position->play(SearchMove::pass());
            continue;
        }
        // Mostly the picker's points, which find captures and prohibitions; the change when it is
        // legal and the dice say so.
        MovePoint p = picker.pick(game);
        const bool change = position->changeAvailable() && roll < 60 && position->isLegal(SearchMove::at(p, true));
        SearchMove move = SearchMove::at(p, change);
        if (!position->isLegal(move)) move = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(rng)];
        support::PlayFlags flags;
        if (move.change) support::conditionalChange(game, flags);
        if (support::click(game, flags, move.point).outcome != support::ClickOutcomeKind::Placed)
            return "the game refused a legal move after move " + std::to_string(game.moveCount());
        position->play(move);
    }
    return "";
}

const GameCase kGames[] = {
    {9, 11, 160, -1}, {9, 12, 160, 57}, {9, 13, 120, 30}, {9, 14, 250, 140},
    {13, 21, 160, 83}, {13, 22, 250, -1},
    {19, 31, 140, -1}, {19, 32, 320, 201},
};

// QUELDA_DIFF_SCALE=n plays every game with n seeds (make diffsoak).
int scale() {
    const char* text = std::getenv("QUELDA_DIFF_SCALE");
    return text ? std::max(1, std::atoi(text)) : 1;
}

TEST(SearchPositionDifferential, AgreesWithTheGameAfterEveryMove) {
    for (int round = 0; round < scale(); ++round)
        for (GameCase g : kGames) {
            g.seed += 1000u * static_cast<unsigned>(round);
            EXPECT_EQ(playBoth(g), "") << g.boardSize << "x" << g.boardSize << " seed " << g.seed;
        }
}

// The same games must catch a fault in any one rule of the position.
TEST(SearchPositionDifferential, CatchesAFaultInEachRule) {
    using position_faults::Fault;
    struct Injected {
        Fault fault;
        const char* disagreement;   // the start of what the comparison reports
    };
    const Injected cases[] = {
        {Fault::CaptureSkipsOpponent, "boards"},
        {Fault::AttributionTieIgnored, "boards"},
        {Fault::EyeRegionEmptyPointsIgnored, "boards"},
        {Fault::KoNeverHolds, "verdict"},
        {Fault::SuicideNeverHolds, "verdict"},
        {Fault::TighteningOwnStringsIgnored, "verdict"},
        {Fault::AttributeChangeNeverHolds, "verdict"},
        {Fault::OpponentEyeNeverHolds, "verdict"},
        {Fault::TigerMouthNeverHolds, "verdict"},
        {Fault::PermissionForWrongColour, "changePermitted"},
        {Fault::HashKeepsCapturedStones, "hash"},
    };
    struct Restore {
        ~Restore() { position_faults::injected = Fault::None; }
    } restore;
    for (const Injected& c : cases) {
        position_faults::injected = c.fault;
        std::string found;
        for (const GameCase& g : kGames)
            if (found = playBoth(g); !found.empty()) break;
        EXPECT_EQ(found.rfind(c.disagreement, 0), 0u)
            << "fault " << static_cast<int>(c.fault) << ": expected '" << c.disagreement << "', got '" << found << "'";
    }
}

} // namespace
} // namespace quelda
