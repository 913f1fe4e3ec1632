#include "mcts/builtin_opponent.h"

#include <QTimer>

#include <random>

#include "mcts/proposal_choice.h"
#include "rules/game_model.h"

namespace quelda {

BuiltinOpponent::BuiltinOpponent(QObject* parent)
    : QObject(parent), seed_(std::random_device{}()) {}

BuiltinOpponent::~BuiltinOpponent() { abandon(); }

OpponentTexts BuiltinOpponent::busyTexts() const {
    return {"内置引擎正在启动……", "内置引擎正在思考……", "内置引擎正在退出……"};
}

template <typename Answer> void BuiltinOpponent::answerLater(Answer answer) {
    const int generation = generation_;
    QTimer::singleShot(0, this, [this, generation, answer = std::move(answer)] {
        if (generation == generation_ && listener_) answer(*listener_);
    });
}

void BuiltinOpponent::start(int boardSize) {
    boardSize_ = boardSize;
    running_ = true;
    // A worker of the last game may still hold its trees: this game's are new.
    kept_.reset();
    answerLater([](OpponentListener& listener) { listener.opponentStarted({}); });
}

void BuiltinOpponent::hearHumanMove(MovePoint) {
    answerLater([](OpponentListener& listener) { listener.humanMoveHeard({}); });
}

void BuiltinOpponent::proposeMove(const GameModel& game) {
    endWorker();
    stopFlag_ = std::make_shared<std::atomic<bool>>(false);
    if (!kept_ && keepTrees_) kept_ = std::make_shared<mcts::KeptTrees>();
    ProposalRequest request{game,    thinkingTime_, playoutLimit_, komi_,
                            seed_ + static_cast<uint64_t>(game.moveCount()), shapes_, threads_,
                            keepTrees_ ? kept_ : nullptr};
    const int generation = generation_;
    worker_ = std::thread([this, generation, request = std::move(request), stop = stopFlag_] {
        const Proposal proposal = chooseProposal(request, *stop);
        if (stop->load()) return;
        // Runs on the window's thread; dropped by Qt if this object is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, generation, proposal] {
                if (generation != generation_) return;
                if (worker_.joinable()) worker_.join();   // it has returned or is about to
                if (listener_) listener_->moveProposed(proposal);
            },
            Qt::QueuedConnection);
    });
}

void BuiltinOpponent::takeBackProposal() {
    answerLater([](OpponentListener& listener) { listener.proposalTakenBack({}); });
}

void BuiltinOpponent::hearSubstitute(MovePoint) {
    answerLater([](OpponentListener& listener) { listener.substituteHeard({}); });
}

void BuiltinOpponent::endWorker() {
    stopFlag_->store(true);
    if (worker_.joinable()) worker_.join();
}

void BuiltinOpponent::stop() {
    stopFlag_->store(true);
    ++generation_;
    // By the next turn of the event loop the worker has seen the flag: the join is short.
    QTimer::singleShot(0, this, [this] {
        endWorker();
        running_ = false;
        if (listener_) listener_->opponentStopped();
    });
}

bool BuiltinOpponent::dropTurn() {
    ++generation_;
    endWorker();
    return true;
}

void BuiltinOpponent::abandon() {
    ++generation_;
    endWorker();
    running_ = false;
}

} // namespace quelda
