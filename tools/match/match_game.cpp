#include "tools/match/match_game.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/gnugo_opponent.h"
#include "mcts/builtin_opponent.h"
#include "play/game_in_play.h"
#include "rules/move_flow.h"
#include "tools/match/cli_player.h"
#include "tools/match/simple_players.h"

namespace quelda::match {

namespace {

// Sleeps in the event loop until an event arrives, then looks again: every change the wait is
// for comes from an event (a reply, a queued answer, a timer).
void runUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::unique_ptr<Opponent> makePlayer(const std::string& name, const MatchSettings& settings,
                                     double seconds, uint64_t seed, bool plain) {
    if (name == "builtin") {
        auto builtin = std::make_unique<BuiltinOpponent>();
        builtin->setShapes(!plain);
        builtin->setSeed(seed);
        builtin->setKomi(settings.komi);
        builtin->setThinkingTime(std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)));
        return builtin;
    }
    if (name == "gnugo") return std::make_unique<GnuGoOpponent>();
    if (isCliPlayer(name))
        return std::make_unique<CliPlayer>(name.substr(std::string(kCliPrefix).size()), static_cast<int>(seconds));
    return std::make_unique<SimplePlayer>(
        name == "random" ? SimplePlayer::Style::Random : SimplePlayer::Style::Capture, seed);
}

// Hears the first player's answers, which the match asks for itself.
struct FirstSide : OpponentListener {
    void opponentStarted(const OpponentOutcome& outcome) override { started = outcome.ok ? 1 : -1; }
    void humanMoveHeard(const OpponentOutcome&) override {}
    void moveProposed(const Proposal& p) override { proposal = p; }
    void proposalTakenBack(const OpponentOutcome&) override {}
    void substituteHeard(const OpponentOutcome&) override {}
    void opponentStopped() override { stopped = true; }
    int started = 0;   // 1 started, -1 could not start
    bool stopped = false;
    std::optional<Proposal> proposal;
};

// What the game in play tells: a refused proposal of the second player shows as the
// substituting phase.
struct Watcher : PlayListener {
    void showMessage(const std::string&, const std::string&) override {}
    void phaseChanged(GamePhase phase) override {
        if (phase == GamePhase::EngineSubstituting) ++substitutions;
    }
    void gameCounted(const AreaCount&) override { counted = true; }
    int substitutions = 0;
    bool counted = false;
};

// The points of GNU Go's board against the base board's black and white stones.
bool engineBoardDiffers(GnuGoOpponent& engine, const GameModel& game) {
    bool differs = false;
    for (const auto& [colour, code] : {std::pair{"black", 1}, std::pair{"white", -1}}) {
        std::optional<std::optional<std::vector<MovePoint>>> listed;
        engine.listStones(colour, [&](std::optional<std::vector<MovePoint>> points) { listed = points; });
        runUntil([&] { return listed.has_value(); });
        if (!*listed) return true;
        std::set<std::pair<int, int>> engineSide, gameSide;
        for (const MovePoint p : **listed) engineSide.insert({p.column, p.row});
        for (int column = 1; column <= game.boardSize(); ++column)
            for (int row = 1; row <= game.boardSize(); ++row)
                if (game.baseBoard().at(column, row) == code) gameSide.insert({column, row});
        differs |= engineSide != gameSide;
    }
    return differs;
}

bool endsInTwoPasses(const GameModel& game) {
    const int shown = game.moveCount();
    if (shown < 2) return false;
    const MoveList& record = game.moveList();
    return !game.isBoardPoint(record[static_cast<size_t>(shown - 1)]) &&
           !game.isBoardPoint(record[static_cast<size_t>(shown - 2)]);
}

// `moves` random points that the click takes, drawn from a generator of the pair's own: both
// games of a pair start from the same position.
void playOpening(GameInPlay& play, int moves, uint64_t seed) {
    std::mt19937_64 random(seed);
    const GameModel& game = play.document();
    const int n = game.boardSize();
    for (int i = 0; i < moves; ++i) {
        std::vector<MovePoint> points;
        for (int column = 1; column <= n; ++column)
            for (int row = 1; row <= n; ++row) points.push_back({column, row});
        std::shuffle(points.begin(), points.end(), random);
        const auto taken = std::find_if(points.begin(), points.end(), [&](MovePoint p) {
            GameModel probe = game;
            return firstRefusal(probe, false, p.column, p.row) == nullptr;
        });
        if (taken == points.end()) return;
        play.click(taken->column, taken->row);
    }
}

std::string failureOf(const Opponent* player) {
    const auto* cli = dynamic_cast<const CliPlayer*>(player);
    return cli ? cli->failure() : std::string();
}

} // namespace

GameOutcome playGame(const MatchSettings& settings, int game) {
    const uint64_t seed = settings.seed * 1'000'003 + static_cast<uint64_t>(game);
    const uint64_t pairSeed = settings.seed * 7'919 + static_cast<uint64_t>((game + 1) / 2);
    std::unique_ptr<Opponent> second =
        makePlayer(settings.white, settings, settings.secondSeconds(), seed, settings.plain == "white");
    std::unique_ptr<Opponent> first =
        makePlayer(settings.black, settings, settings.seconds, seed ^ 0x9e3779b97f4a7c15ULL, settings.plain == "black");
    auto* engine = dynamic_cast<GnuGoOpponent*>(second.get());

    GameOutcome outcome;
    outcome.firstIsBlack = game % 2 == 1;
    GameInPlay play(settings.size, second.get());
    // The game in play gives its opponent the thinking time it was chosen: the second player's.
    play.chooseThinkingTime(std::chrono::milliseconds(static_cast<int64_t>(settings.secondSeconds() * 1000)));
    Watcher watcher;
    play.setListener(&watcher);
    play.setRandomSeed(static_cast<unsigned>(seed));
    const auto settle = [&] { runUntil([&] { return play.idle(); }); };
    playOpening(play, settings.opening, pairSeed);
    play.switchPlayMode();
    settle();
    FirstSide firstSide;
    first->setListener(&firstSide);
    first->start(settings.size);
    runUntil([&] { return firstSide.started != 0; });
    if (!play.opponentRunning() || firstSide.started < 0) outcome.failure = "a player could not be started";

    const GameModel& doc = play.document();
    const int moveCap = 3 * settings.size * settings.size;
    const auto secondToMove = [&] { return (doc.moveCount() % 2 == 0) != outcome.firstIsBlack; };
    // The second player's move just made: who thought it over.
    const auto countSecondMove = [&] {
        if (settings.white == "builtin") ++outcome.builtinMoves;
        if (engine) {
            ++outcome.engineTurns;
            if (engineBoardDiffers(*engine, doc)) ++outcome.driftTurns;
        }
    };
    while (outcome.failure.empty() && doc.moveCount() < moveCap && !watcher.counted && !endsInTwoPasses(doc) &&
           play.opponentRunning()) {
        const int before = doc.moveCount();
        const int substitutionsBefore = watcher.substitutions;
        // The second player refused is one of its colour's refusals.
        int& refusedSecond = outcome.firstIsBlack ? outcome.refusedWhite : outcome.refusedBlack;
        int& refusedFirst = outcome.firstIsBlack ? outcome.refusedBlack : outcome.refusedWhite;
        if (secondToMove()) {
            // Its turn without a move to answer: the first move, or after a pass it does not answer.
            play.opponentMove();
            settle();
            if (doc.moveCount() == before) {
                outcome.failure = failureOf(second.get());
                if (outcome.failure.empty()) outcome.failure = "the second player made no move";
                break;
            }
            countSecondMove();
        } else {
            firstSide.proposal.reset();
            first->proposeMove(doc);
            runUntil([&] { return firstSide.proposal.has_value(); });
            if (settings.black == "builtin") ++outcome.builtinMoves;
            if (const std::string failure = failureOf(first.get()); !failure.empty()) {
                outcome.failure = failure;
                break;
            }
            if (firstSide.proposal->kind != Proposal::Kind::Point) {
                play.pass();
            } else {
                if (firstSide.proposal->change) play.conditionalChange();
                play.click(firstSide.proposal->point.column, firstSide.proposal->point.row);
                if (doc.moveCount() == before) {
                    // Refused: a random point the click takes instead, as the program would pick.
                    ++refusedFirst;
                    for (int tries = 0; doc.moveCount() == before && tries < 4; ++tries) {
                        const std::optional<MovePoint> p = play.pickSubstitutePoint();
                        if (!p) break;
                        play.click(p->column, p->row);
                    }
                    if (doc.moveCount() == before) play.pass();
                }
            }
            settle();
            if (doc.moveCount() > before + 1) countSecondMove();
        }
        refusedSecond += watcher.substitutions - substitutionsBefore;
        if (outcome.failure.empty()) outcome.failure = failureOf(second.get());
    }

    outcome.moves = doc.moveCount();
    outcome.count = countArea(doc.baseBoard(), doc.boardSize());
    outcome.margin = outcome.count.black - outcome.count.white - settings.komi;
    // Both players go the usual way, so that a cli player's processor time can be read.
    first->stop();
    runUntil([&] { return firstSide.stopped || !first->running(); });
    first->setListener(nullptr);
    play.switchPlayMode();
    settle();
    for (const Opponent* player : {first.get(), second.get()})
        if (const auto* cli = dynamic_cast<const CliPlayer*>(player)) {
            outcome.cliMoves += cli->movesPlayed();
            outcome.cliCpuSeconds += cli->searchCpuSeconds();
        }
    play.close();
    play.setListener(nullptr);
    return outcome;
}

} // namespace quelda::match
