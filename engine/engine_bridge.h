#pragma once
// The engine side of the board view: GNU Go as the human's opponent. After each human move the
// engine hears it as a black move and is asked for a white one; its point is checked against
// the variant's rules and placed as the next move of the cycle, or replaced by a random legal
// point. Messages, the busy state and repaints go to an EngineListener, never to a window.

#include <chrono>
#include <functional>
#include <random>
#include <string>

#include "engine_listener.h"
#include "game_model.h"
#include "gtp_client.h"
#include "move_flow.h"

namespace quelda {

class EngineBridge {
public:
    EngineBridge(GameModel& game, ViewFlags& flags, int& boardInputEnabled,
                 EngineListener& listener);
    ~EngineBridge();
    EngineBridge(const EngineBridge&) = delete;
    EngineBridge& operator=(const EngineBridge&) = delete;

    // The play-mode command: odd counts start the engine in human-versus-machine mode, even
    // counts stop it and return to two-player mode. Board and record stay as they are.
    void onSwitchPlayMode();

    // The engine's turn after the human's move at (column, row) has been placed (and its
    // post-move step run) with acceptClicks 0. Always ends with acceptClicks 1.
    void playEngineTurn(int column, int row);

    // A random legal point for the engine's move, every point of the board tried at most once.
    // `found` (when given) is false when no point is legal; the point is then meaningless.
    MovePoint pickRandomPoint(bool* found = nullptr);

    // The window goes away: the engine is stopped and the board takes no more clicks.
    void onViewDestroy();

    bool engineRunning() const;
    qint64 engineProcessId() const;   // 0 without a running engine
    // The size the engine was started with; 0 while none was ever started. A later change of
    // the board size does not change it.
    int engineBoardSize() const { return engineBoardSize_; }
    int modeToggleCount() const { return modeToggleCount_; }

    // The executable to start; empty (the default) means GtpClient::defaultProgram().
    void setProgram(const std::string& path) { program_ = path; }
    void setReadTimeout(std::chrono::milliseconds timeout) { client_.setReadTimeout(timeout); }
    // See GtpClient::setPump.
    void setPump(std::function<void()> pump) { client_.setPump(std::move(pump)); }
    // The substitute search draws from one generator, seeded once; tests fix the seed.
    void setRandomSeed(unsigned seed) { random_.seed(seed); }

private:
    bool startEngine();
    void stopEngine();
    // Sends one command and reads its reply. After the first failure of a turn nothing more is
    // sent in it: its message has been shown and the engine is gone or out of step.
    bool exchange(const std::string& command, std::string* reply = nullptr);
    bool refusesEnginePoint(MovePoint p);
    bool acceptsSubstitute(MovePoint p);
    void placeEngineMove(MovePoint p);
    void enginePasses();
    void showPipeMessage(const char* text);

    GameModel& game_;
    ViewFlags& flags_;
    int& boardInputEnabled_;
    EngineListener& listener_;

    GtpClient client_;
    std::string program_;
    int modeToggleCount_ = 0;
    int engineBoardSize_ = 0;
    bool exchangeFailed_ = false;
    bool inTurn_ = false;
    std::mt19937 random_;
};

} // namespace quelda
