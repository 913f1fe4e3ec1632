#pragma once
// Another build of the program as a player: its quelda-cli, driven line by line, plays with its
// built-in opponent in machine mode. Each proposal gives that game the other side's last move as
// the human's click, and the machine's answer, read back with `show`, is the proposal. Where the
// game has nothing to answer (the first move) the build's `genmove` plays; where its game and the
// match's have gone apart (a substitute the match played instead) the match's record is loaded
// into it. Replies are read as they come, from the event loop.

#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <string>

#include "play/opponent.h"
#include "rules/board_plane.h"

namespace quelda::match {

class CliPlayer : public QObject, public Opponent {
    Q_OBJECT

public:
    CliPlayer(std::string program, int seconds);
    ~CliPlayer() override;

    // What broke, when the player could not go on; empty otherwise.
    const std::string& failure() const { return failure_; }
    // Whether the build has `genmove`: without it, it cannot make the first move of a game.
    bool hasGenmove() const { return genmove_; }
    // The processor time of the build's threads other than its main one (its search), read when
    // it stops.
    double searchCpuSeconds() const { return searchCpu_; }
    int movesPlayed() const { return movesPlayed_; }

    // Opponent
    const char* name() const override { return "cli"; }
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
    void abandon() override;
    bool running() const override { return process_.state() != QProcess::NotRunning && !stopping_; }
    int boardSize() const override { return boardSize_; }

private:
    using Reply = std::function<void(const std::string&)>;
    // Writes the line; `then` hears its reply line. Replies come in the order of the lines.
    void ask(const std::string& line, Reply then = {});
    void readReplies();
    void fail(const std::string& why);
    template <typename Answer> void answerLater(Answer answer);
    // The other side's move as the human's: a pass, or a click (after `change` for the change).
    void sendMove(MovePoint point, bool change);
    // The game in the build made the match's record less its last move, from a record file.
    void loadRecord(const MoveList& moves);
    void readAnswer(const MoveList& asked);

    std::string program_;
    int seconds_;
    QProcess process_;
    QTemporaryDir files_;
    std::deque<Reply> waiting_;
    std::string output_;
    OpponentListener* listener_ = nullptr;
    int boardSize_ = 0;
    bool genmove_ = false;
    bool stopping_ = false;
    bool abandoned_ = false;
    MoveList known_;   // the build's record on its board, as last shown
    std::string lastReply_;   // to the last move given to it or the last genmove
    std::string failure_;
    // What the player owes an answer to: the failure goes there.
    enum class Pending { Nothing, Start, Proposal };
    Pending pending_ = Pending::Nothing;
    double searchCpu_ = 0;
    int movesPlayed_ = 0;
};

} // namespace quelda::match
