#pragma once
// GNU Go as the human's opponent, over GTP: the human's moves are told to it as black's, its
// moves asked for as white's. Start, turn and stop each have a bound of their own besides the
// bound of every single reply.

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gtp_client.h"
#include "play/opponent.h"

namespace quelda {

class GnuGoOpponent : public QObject, public Opponent {
    Q_OBJECT

public:
    explicit GnuGoOpponent(QObject* parent = nullptr);
    ~GnuGoOpponent() override;

    // How long a whole start (the process, boardsize and clear_board) and a whole turn (every
    // command from the human's move to the turn's end) may take.
    static constexpr std::chrono::milliseconds kDefaultStartLimit{60'000};
    static constexpr std::chrono::milliseconds kDefaultTurnLimit{90'000};

    // The executable to start; empty (the default) means GtpClient::defaultProgram().
    void setProgram(const std::string& path) { program_ = path; }
    void setReadTimeout(std::chrono::milliseconds timeout) { client_.setReadTimeout(timeout); }
    void setStartLimit(std::chrono::milliseconds limit) { startLimit_ = limit; }
    void setTurnLimit(std::chrono::milliseconds limit) { turnLimit_ = limit; }
    qint64 processId() const { return client_.processId(); }
    // The points of `colour` ("black" or "white") on GNU Go's own board, through list_stones,
    // for a tool that compares it with the game's; nothing when the exchange broke. Outside the
    // game's turns only.
    void listStones(const char* colour, std::function<void(std::optional<std::vector<MovePoint>>)> then);

    // Opponent
    const char* name() const override { return "GNU Go"; }
    OpponentTexts busyTexts() const override;
    void setListener(OpponentListener* listener) override { listener_ = listener; }
    void start(int boardSize) override;
    void beginTurn() override;
    void endTurn() override;
    void hearHumanMove(MovePoint point) override;
    // GNU Go keeps a board of its own, told the human's points: the game is not read.
    void proposeMove(const GameModel& game) override;
    void takeBackProposal() override;
    void hearSubstitute(MovePoint point) override;
    void stop() override;
    void abandon() override;
    bool running() const override { return client_.isRunning(); }
    bool installed() const override;
    int boardSize() const override { return boardSize_; }

private:
    // Runs `answer` from the event loop, unless the opponent was abandoned meanwhile.
    template <typename Answer> void answerLater(Answer answer);
    void sendThen(const std::string& line, std::function<void(const OpponentOutcome&)> then);
    // "play <colour> <vertex>"; nothing is sent for a point off the engine's board.
    void play(const char* colour, MovePoint point, std::function<void(const OpponentOutcome&)> then);

    GtpClient client_;
    OpponentListener* listener_ = nullptr;
    std::string program_;
    int boardSize_ = 0;
    std::chrono::milliseconds startLimit_ = kDefaultStartLimit;
    std::chrono::milliseconds turnLimit_ = kDefaultTurnLimit;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

} // namespace quelda
