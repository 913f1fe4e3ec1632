#pragma once
// GNU Go as the human's opponent. After each human move the engine hears it as a black move and
// is asked for a white one; its point is checked against the variant's rules and placed as the
// next move of the cycle, or replaced by a random legal point. What happens is reported to an
// EngineListener; the play flags and the window are not the engine's business.

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine_listener.h"
#include "game_model.h"
#include "gtp_client.h"

namespace quelda {

class EngineBridge {
public:
    EngineBridge(GameModel& game, EngineListener& listener);
    ~EngineBridge();
    EngineBridge(const EngineBridge&) = delete;
    EngineBridge& operator=(const EngineBridge&) = delete;

    // Starts the engine on an empty board of the game's size. False (and LoadFailed reported)
    // when it cannot be started.
    bool start();
    void stop();

    // The engine's turn after the human's move at `human` has been placed with its post-move
    // step. Ends with the engine's move or pass recorded, or with a message when the exchange
    // broke; either way it returns.
    void playTurn(MovePoint human);

    // A random legal point for the engine's move, every point of the board tried at most once;
    // std::nullopt when no point is legal.
    std::optional<MovePoint> pickRandomPoint();

    bool engineRunning() const;
    qint64 engineProcessId() const;   // 0 without a running engine
    // The size the engine was started with; 0 while none was ever started. A later change of
    // the board size does not change it.
    int engineBoardSize() const { return engineBoardSize_; }

    // The executable to start; empty (the default) means GtpClient::defaultProgram().
    void setProgram(const std::string& path) { program_ = path; }
    void setReadTimeout(std::chrono::milliseconds timeout) { client_.setReadTimeout(timeout); }
    // How long one whole turn may take, all its commands together (each read also keeps its
    // own limit). An engine that is slow on every command ends the turn here, not five reads on.
    static constexpr std::chrono::milliseconds kDefaultTurnLimit{90'000};
    void setTurnLimit(std::chrono::milliseconds limit) { turnLimit_ = limit; }
    // See GtpClient::setPump.
    void setPump(std::function<void()> pump) { client_.setPump(std::move(pump)); }
    // The substitute search draws from one generator, seeded once; tests fix the seed.
    void setRandomSeed(unsigned seed) { random_.seed(seed); }

private:
    // Sends one command and reads its reply. After the first failure of a turn nothing more is
    // sent in it: its message has been shown and the engine is gone or out of step.
    std::optional<GtpResponse> exchange(const std::string& command);
    void placeEngineMove(MovePoint p);
    void enginePasses(EngineMessage why);

    GameModel& game_;
    EngineListener& listener_;

    GtpClient client_;
    std::string program_;
    int engineBoardSize_ = 0;
    std::chrono::milliseconds turnLimit_ = kDefaultTurnLimit;
    bool exchangeFailed_ = false;
    std::mt19937 random_;
};

} // namespace quelda
