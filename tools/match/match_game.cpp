#include "tools/match/match_game.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/gnugo_opponent.h"
#include "mcts/builtin_opponent.h"
#include "play/game_in_play.h"
#include "tools/match/simple_players.h"

namespace quelda::match {

namespace {

void runUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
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
    return std::make_unique<SimplePlayer>(
        name == "random" ? SimplePlayer::Style::Random : SimplePlayer::Style::Capture, seed);
}

// Hears the black player's answers, which the match asks for itself.
struct BlackSide : OpponentListener {
    void opponentStarted(const OpponentOutcome&) override { started = true; }
    void humanMoveHeard(const OpponentOutcome&) override {}
    void moveProposed(const Proposal& p) override { proposal = p; }
    void proposalTakenBack(const OpponentOutcome&) override {}
    void substituteHeard(const OpponentOutcome&) override {}
    void opponentStopped() override { stopped = true; }
    bool started = false, stopped = false;
    std::optional<Proposal> proposal;
};

// What the game in play tells: a refused white proposal shows as the substituting phase.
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

} // namespace

bool knownPlayer(const std::string& name, bool black) {
    if (name == "gnugo") return !black;
    return name == "builtin" || name == "random" || name == "capture";
}

GameOutcome playGame(const MatchSettings& settings, int game) {
    const uint64_t seed = settings.seed * 1'000'003 + static_cast<uint64_t>(game);
    const double whiteSeconds = settings.whiteSeconds > 0 ? settings.whiteSeconds : settings.seconds;
    std::unique_ptr<Opponent> white = makePlayer(settings.white, settings, whiteSeconds, seed, settings.plain == "white");
    std::unique_ptr<Opponent> black = makePlayer(settings.black, settings, settings.seconds,
                                                 seed ^ 0x9e3779b97f4a7c15ULL, settings.plain == "black");
    auto* engine = dynamic_cast<GnuGoOpponent*>(white.get());

    GameOutcome outcome;
    GameInPlay play(settings.size, white.get());
    // The game in play gives its opponent the thinking time it was chosen: white's own.
    play.chooseThinkingTime(std::chrono::milliseconds(static_cast<int64_t>(whiteSeconds * 1000)));
    Watcher watcher;
    play.setListener(&watcher);
    play.setRandomSeed(static_cast<unsigned>(seed));
    const auto settle = [&] { runUntil([&] { return play.idle(); }); };
    play.switchPlayMode();
    settle();
    BlackSide blackSide;
    black->setListener(&blackSide);
    black->start(settings.size);
    runUntil([&] { return blackSide.started; });

    const GameModel& doc = play.document();
    const int moveCap = 3 * settings.size * settings.size;
    while (doc.moveCount() < moveCap && !watcher.counted && play.opponentRunning()) {
        blackSide.proposal.reset();
        black->proposeMove(doc);
        runUntil([&] { return blackSide.proposal.has_value(); });
        if (settings.black == "builtin") ++outcome.builtinMoves;
        const int before = doc.moveCount();
        const int substitutionsBefore = watcher.substitutions;
        if (blackSide.proposal->kind != Proposal::Kind::Point) {
            if (!white->answersPasses()) break;
            play.pass();
        } else {
            if (blackSide.proposal->change) play.conditionalChange();
            play.click(blackSide.proposal->point.column, blackSide.proposal->point.row);
            if (doc.moveCount() == before) {
                // Refused: a random point the click takes instead, as the program would pick.
                ++outcome.refusedBlack;
                for (int tries = 0; doc.moveCount() == before && tries < 4; ++tries) {
                    const std::optional<MovePoint> p = play.pickSubstitutePoint();
                    if (!p) break;
                    play.click(p->column, p->row);
                }
                if (doc.moveCount() == before) play.pass();
            }
        }
        settle();
        if (doc.moveCount() > before + 1 || watcher.substitutions > substitutionsBefore) {
            if (settings.white == "builtin") ++outcome.builtinMoves;
        }
        outcome.refusedWhite += watcher.substitutions - substitutionsBefore;
        if (engine && doc.moveCount() > before + 1) {
            ++outcome.engineTurns;
            if (engineBoardDiffers(*engine, doc)) ++outcome.driftTurns;
        }
        if (doc.moveCount() % 2 == 1) break;   // white was not asked: the game cannot go on
    }

    outcome.moves = doc.moveCount();
    outcome.count = countArea(doc.baseBoard(), doc.boardSize());
    outcome.margin = outcome.count.black - outcome.count.white - settings.komi;
    black->abandon();
    play.switchPlayMode();
    settle();
    play.close();
    play.setListener(nullptr);
    return outcome;
}

} // namespace quelda::match
