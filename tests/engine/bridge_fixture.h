#pragma once
// The game in play on a 9 x 9 board, its engine the scripted fake one, with a listener that
// records what the window would have shown.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine_messages.h"
#include "fake_engine.h"
#include "game_in_play.h"

namespace quelda::test {

using Message = std::pair<std::string, std::string>;   // caption, text

struct RecordingListener : PlayListener {
    void showMessage(const std::string& caption, const std::string& text) override {
        messages.emplace_back(caption, text);
    }
    void engineBusy(bool isBusy) override { busy = isBusy; }
    void positionChanged() override { ++repaints; }

    std::vector<Message> messages;
    bool busy = false;
    int repaints = 0;
};

inline Message pipeMessage(const char* text) { return {engine_msg::kPipeCaption, text}; }

class BridgeTest : public testing::Test {
protected:
    BridgeTest() {
        play.setListener(&listener);
        bridge.setProgram(fakeEnginePath());
        bridge.setReadTimeout(std::chrono::milliseconds(2'000));
        bridge.setRandomSeed(7);
        qputenv("FAKE_GTP_LOG", QByteArray::fromStdString(logPath()));
    }
    ~BridgeTest() override {
        play.setListener(nullptr);
        qunsetenv("FAKE_GTP_LOG");
    }

    std::string logPath() const { return logDir.filePath("commands.log").toStdString(); }
    std::vector<std::string> commands() const { return loggedCommands(logPath()); }

    // The human's click, as the window's would go.
    CommandOutcome click(int column, int row) { return play.click(column, row); }
    void toMachineMode() {
        play.switchPlayMode();
        ASSERT_EQ(play.flags().playMode, kPlayHumanVsMachine);
    }

    QTemporaryDir logDir;
    GameInPlay play{9};
    GameModel& game = play.document();
    EngineBridge& bridge = play.engine();
    RecordingListener listener;
};

} // namespace quelda::test
