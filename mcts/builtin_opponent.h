#pragma once
// The built-in opponent: a Monte-Carlo tree search that plays the variant itself, stones, mystic
// stones and the conditional change. Each proposal is searched on a worker thread that owns its
// copy of the game; the answer comes back to the event loop as a queued call, so the window's
// thread never waits for it. A stop or an abandon raises a flag the search reads at every
// playout move, so the worker ends within a few milliseconds.

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "play/opponent.h"

namespace quelda {

namespace mcts {
class KeptTrees;
}

class BuiltinOpponent : public QObject, public Opponent {
    Q_OBJECT

public:
    explicit BuiltinOpponent(QObject* parent = nullptr);
    ~BuiltinOpponent() override;

    // Searches draw from a generator seeded from this and the move number: a fixed seed gives the
    // same search for the same position and budget.
    void setSeed(uint64_t seed) { seed_ = seed; }
    // Added to white's area when the search counts a game (the game itself has none).
    void setKomi(double komi) { komi_ = komi; }
    // A bound on the playouts of one move besides the time (tests fix both).
    void setPlayoutLimit(int playouts) { playoutLimit_ = playouts; }
    // Without the 3 x 3 shapes (a match runner measures what they add).
    void setShapes(bool shapes) { shapes_ = shapes; }
    // The search's threads from the next proposal on; 0 (the default) for one per core.
    void setThreads(int threads) { threads_ = threads; }
    int threads() const { return threads_; }
    // Whether a proposal searches on under the trees of the last one (a match runner measures
    // what that adds).
    void setKeepTrees(bool keep) { keepTrees_ = keep; }
    // Whether a worker thread exists (searching or about to be joined).
    bool searching() const { return worker_.joinable(); }

    // Opponent
    const char* name() const override { return "内置引擎"; }
    OpponentTexts busyTexts() const override;
    bool answersPasses() const override { return true; }
    void setThinkingTime(std::chrono::milliseconds time) override { thinkingTime_ = time; }
    void setListener(OpponentListener* listener) override { listener_ = listener; }
    void start(int boardSize) override;
    void beginTurn() override {}
    void endTurn() override {}
    // The whole game comes with each proposal: the human's move needs no hearing.
    void hearHumanMove(MovePoint point) override;
    void proposeMove(const GameModel& game) override;
    void takeBackProposal() override;
    void hearSubstitute(MovePoint point) override;
    void stop() override;
    void abandon() override;
    // The search ends within a playout move; its answer, and any other still on its way, is dropped.
    bool dropTurn() override;
    bool running() const override { return running_; }
    int boardSize() const override { return boardSize_; }

private:
    template <typename Answer> void answerLater(Answer answer);
    // Raises the stop flag and joins the worker, which ends within a playout move.
    void endWorker();

    OpponentListener* listener_ = nullptr;
    bool running_ = false;
    int boardSize_ = 0;
    std::chrono::milliseconds thinkingTime_{1000};
    uint64_t seed_;
    double komi_ = 0;
    int playoutLimit_ = 0;
    bool shapes_ = true;
    int threads_ = 0;
    bool keepTrees_ = true;
    // The last search's trees: the worker searching on them owns them until it returns.
    std::shared_ptr<mcts::KeptTrees> kept_;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> stopFlag_ = std::make_shared<std::atomic<bool>>(false);
    // Answers of an abandoned opponent are dropped: each carries the generation it was asked in.
    int generation_ = 0;
};

} // namespace quelda
