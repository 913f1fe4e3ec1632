// A whole game against the real GNU Go on 9 x 9: the human's moves go through the shared click
// flow, and the record is replayed afterwards through the click rules to prove that every move
// the engine's side made was legal in the variant.

#include <QFileInfo>
#include <QStandardPaths>

#include <random>

#include "rules/move_flow.h"
#include "tests/engine/bridge_fixture.h"

namespace quelda::test {
namespace {

constexpr int kHumanMoves = 40;

// The first point, in a random order, that the click rules accept; tested on a copy so that the
// game only ever sees the click that is played.
std::optional<MovePoint> pickHumanMove(const GameModel& game, std::mt19937& random) {
    std::vector<MovePoint> points;
    for (int column = 1; column <= game.boardSize(); ++column)
        for (int row = 1; row <= game.boardSize(); ++row) points.push_back({column, row});
    std::shuffle(points.begin(), points.end(), random);
    for (const MovePoint p : points) {
        GameModel probe = game;
        if (!firstRefusal(probe, false, p.column, p.row)) return p;
    }
    return std::nullopt;
}

TEST(GnuGoGame, FortyHumanMovesAgainstGnuGoAndEveryEngineMoveIsLegal) {
    const QString program = GtpClient::defaultProgram();
    ASSERT_TRUE(QFileInfo(program).isExecutable() || !QStandardPaths::findExecutable(program).isEmpty())
        << "GNU Go not found at " << program.toStdString() << " (Debian package gnugo)";

    GnuGoOpponent engine;
    GameInPlay play(9, &engine);
    const GameModel& game = play.document();
    RecordingListener listener;
    play.setListener(&listener);
    play.setRandomSeed(11);
    play.switchPlayMode();
    settle(play);
    ASSERT_TRUE(engine.running());
    const qint64 pid = engine.processId();

    std::mt19937 random(2024);
    int humanMoves = 0;
    for (int turn = 0; humanMoves < kHumanMoves && turn < 3 * kHumanMoves; ++turn) {
        const auto move = pickHumanMove(game, random);
        if (!move) {
            play.pass();
            continue;
        }
        const int before = game.moveCount();
        ASSERT_EQ(play.click(move->column, move->row), CommandOutcome::Done);
        settle(play);
        ++humanMoves;
        ASSERT_TRUE(play.takesClicks());
        ASSERT_EQ(game.moveCount(), before + 2) << "the engine's side made no move";
    }
    ASSERT_EQ(humanMoves, kHumanMoves);
    // The only message a sound engine gives rise to is its pass.
    for (const Message& m : listener.messages) EXPECT_EQ(m, pipeMessage(engine_msg::kEnginePasses));

    GameModel replay(9);
    for (size_t i = 0; i < game.moveList().size(); ++i) {
        const MovePoint p = game.moveList()[i];
        if (!replay.isBoardPoint(p)) {
            EXPECT_EQ(p, replay.singlePassPoint()) << "move " << i + 1;
            replay.onPass();
            continue;
        }
        const char* refusal = firstRefusal(replay, false, p.column, p.row);
        EXPECT_EQ(refusal, nullptr) << "move " << i + 1 << " at (" << p.column << ", " << p.row
                                    << "): " << refusal;
        replay.placeMove(p.column, p.row, false);
        postMoveStep(replay, p.column, p.row);
    }
    EXPECT_EQ(replay.displayBoard(), game.displayBoard());
    EXPECT_EQ(replay.holoBoard(), game.holoBoard());
    EXPECT_EQ(replay.baseBoard(), game.baseBoard());
    EXPECT_EQ(replay.changePermitted(), game.changePermitted());

    play.switchPlayMode();
    settle(play);
    EXPECT_FALSE(engine.running());
    EXPECT_TRUE(runEventsUntil([&] { return !processExists(pid); }));
    play.setListener(nullptr);
}

} // namespace
} // namespace quelda::test
