#pragma once
// The two yardsticks of a match: `random` plays random legal points that are not its own eyes,
// `capture` takes stones where it can and is random otherwise. Both answer through the event
// loop as every opponent does, and propose only what the referee of the side to move takes.

#include <QObject>

#include <cstdint>
#include <random>

#include "play/opponent.h"

namespace quelda {

class SimplePlayer : public QObject, public Opponent {
    Q_OBJECT

public:
    enum class Style { Random, Capture };
    SimplePlayer(Style style, uint64_t seed) : style_(style), random_(seed) {}

    const char* name() const override { return style_ == Style::Random ? "random" : "capture"; }
    OpponentTexts busyTexts() const override { return {"", "", ""}; }
    bool answersPasses() const override { return true; }
    void setListener(OpponentListener* listener) override { listener_ = listener; }
    void start(int boardSize) override;
    void beginTurn() override {}
    void endTurn() override {}
    void hearHumanMove(MovePoint point) override;
    void proposeMove(const GameModel& game) override;
    void takeBackProposal() override;
    void hearSubstitute(MovePoint point) override;
    void stop() override;
    void abandon() override { running_ = false; }
    bool running() const override { return running_; }
    int boardSize() const override { return boardSize_; }

private:
    template <typename Answer> void answerLater(Answer answer);

    Style style_;
    std::mt19937_64 random_;
    OpponentListener* listener_ = nullptr;
    bool running_ = false;
    int boardSize_ = 0;
};

} // namespace quelda
