#pragma once
// The game in play on a 9 x 9 board, its opponent GNU Go's stand-in, the scripted fake engine,
// with a listener that records what the window would have shown. The commands of the fixture
// wait, with the event loop running, until the game is idle again, as the CLI does.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "play/engine_messages.h"
#include "engine/gnugo_opponent.h"
#include "play/game_in_play.h"
#include "tests/engine/fake_engine.h"

namespace quelda::test {

using Message = std::pair<std::string, std::string>;   // caption, text

struct RecordingListener : PlayListener {
    void showMessage(const std::string& caption, const std::string& text) override {
        messages.emplace_back(caption, text);
    }
    void phaseChanged(GamePhase phase) override { phases.push_back(phase); }
    void positionChanged() override { ++repaints; }
    void opponentNoted(const std::string& text) override { notes.push_back(text); }

    std::vector<Message> messages;
    std::vector<std::string> notes;
    std::vector<GamePhase> phases;
    int repaints = 0;
};

inline Message pipeMessage(const char* text) { return {engine_msg::kPipeCaption, text}; }

// Runs the event loop until the game is idle; fails the test when it is not within a minute.
inline void settle(const GameInPlay& play) {
    ASSERT_TRUE(runEventsUntil([&] { return play.idle(); })) << "the game stayed busy";
}

class BridgeTest : public testing::Test {
protected:
    BridgeTest() {
        play.setListener(&listener);
        engine.setProgram(fakeEnginePath());
        engine.setReadTimeout(std::chrono::milliseconds(2'000));
        play.setRandomSeed(7);
        qputenv("FAKE_GTP_LOG", QByteArray::fromStdString(logPath()));
    }
    ~BridgeTest() override {
        play.setListener(nullptr);
        qunsetenv("FAKE_GTP_LOG");
    }

    std::string logPath() const { return logDir.filePath("commands.log").toStdString(); }
    std::vector<std::string> commands() const { return loggedCommands(logPath()); }

    // The human's click, as the window's would go, and the opponent's turn after it.
    CommandOutcome click(int column, int row) {
        const CommandOutcome outcome = play.click(column, row);
        settle(play);
        return outcome;
    }
    void switchMode() {
        play.switchPlayMode();
        settle(play);
    }
    void toMachineMode() {
        switchMode();
        ASSERT_EQ(play.flags().playMode, PlayMode::HumanVsMachine);
    }

    QTemporaryDir logDir;
    GnuGoOpponent engine;
    GameInPlay play{9, &engine};
    const GameModel& game = play.document();
    RecordingListener listener;
};

} // namespace quelda::test
