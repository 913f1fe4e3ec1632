#pragma once
// An EngineBridge on a 9 x 9 game, run against the scripted fake engine, with a listener that
// records what the window would have shown.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine_bridge.h"
#include "engine_messages.h"
#include "fake_engine.h"
#include "play_click.h"

namespace quelda::test {

using Message = std::pair<std::string, std::string>;   // caption, text

struct RecordingListener : EngineListener {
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
        bridge.setProgram(fakeEnginePath());
        bridge.setReadTimeout(std::chrono::milliseconds(2'000));
        bridge.setRandomSeed(7);
        qputenv("FAKE_GTP_LOG", QByteArray::fromStdString(logPath()));
    }
    ~BridgeTest() override { qunsetenv("FAKE_GTP_LOG"); }

    std::string logPath() const { return logDir.filePath("commands.log").toStdString(); }
    std::vector<std::string> commands() const { return loggedCommands(logPath()); }

    // The human's click through the shared click flow.
    ClickVerdict click(int column, int row) {
        return playClick(game, flags, boardInputEnabled, &bridge, column, row);
    }
    void toMachineMode() {
        bridge.onSwitchPlayMode();
        ASSERT_EQ(flags.playMode, kPlayHumanVsMachine);
    }

    QTemporaryDir logDir;
    GameModel game{9};
    ViewFlags flags;
    int boardInputEnabled = 1;
    RecordingListener listener;
    EngineBridge bridge{game, flags, boardInputEnabled, listener};
};

} // namespace quelda::test
