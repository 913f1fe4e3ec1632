/*
 * Plays one side of a match through a child process that takes commands as lines and is expected
 * to answer each with one line. ask() queues a handler per command, and readReplies() hands
 * replies to the handlers in the order of sending. start() must come before proposeMove(), as it
 * settles the board size and whether genmove can be used. proposeMove() brings the process's game,
 * tracked in known_, level with the match, then reads the answer from show. Outcomes reach the
 * listener through answerLater(); after a failure, each new proposal is answered as failed.
 */
#include "tools/match/cli_player.h"

#include <QTimer>

#include <fstream>
#include <nlohmann/json.hpp>

#include "record/record_file.h"
#include "rules/game_model.h"
#include "rules/move_cycle.h"
#include "tools/match/thread_cpu.h"

namespace quelda::match {

namespace {

// How long the build may take to go once told to quit.
constexpr int kQuitLimitMs = 5000;
// The mystic stone's label: a mystic turn that shows another label was the change.
constexpr const char* kMysticLabel = "玄";

// Cuts the list at moveCount(), so entries beyond the position shown are not taken as played.
MoveList shownMoves(const GameModel& game) {
    return MoveList(game.moveList().begin(), game.moveList().begin() + game.moveCount());
}

// The size test comes first because std::equal would otherwise read past the end of a shorter
// moves list. Equal lists pass too.
bool startsWith(const MoveList& moves, const MoveList& prefix) {
    return prefix.size() <= moves.size() && std::equal(prefix.begin(), prefix.end(), moves.begin());
}

} // namespace

CliPlayer::CliPlayer(std::string program, int seconds) : program_(std::move(program)), seconds_(seconds) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setReadChannel(QProcess::StandardOutput);
    process_.setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, this, [this] { readReplies(); });
    // stopping_ tells an exit asked for by stop() from one that came by itself, which counts as a
    // failure.
    QObject::connect(&process_, &QProcess::finished, this, [this] {
        if (stopping_) {
            stopping_ = false;
            if (listener_ && !abandoned_) listener_->opponentStopped();
            return;
        }
        fail("quelda-cli ended");
    });
    // A program that never started emits no finished signal, so this case needs its own handler; a
    // crash arrives through finished.
    QObject::connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) fail("quelda-cli could not be started");
    });
}

CliPlayer::~CliPlayer() { abandon(); }

// The zero timer delivers from the event loop, after the calling method has returned, so the
// listener is not called back in the middle of its own call. Whether it still wants the answer is
// checked at delivery, not when queued.
template <typename Answer> void CliPlayer::answerLater(Answer answer) {
    QTimer::singleShot(0, this, [this, answer = std::move(answer)] {
        if (listener_ && !abandoned_) answer(*listener_);
    });
}

// Keeps the first failure and ignores later ones. With nothing pending the listener is not told
// now; the next proposeMove() reports it.
void CliPlayer::fail(const std::string& why) {
    if (!failure_.empty() || abandoned_) return;
    failure_ = program_ + ": " + why;
    waiting_.clear();
    // Whoever waits hears of it: the start as not started, a proposal as a broken one.
    const Pending pending = pending_;
    // Cleared before answering, so that one request cannot be answered twice.
    pending_ = Pending::Nothing;
    if (pending == Pending::Start)
        answerLater([](OpponentListener& listener) { listener.opponentStarted({false, EngineMessage::LoadFailed}); });
    if (pending == Pending::Proposal)
        answerLater([](OpponentListener& listener) { listener.moveProposed({Proposal::Kind::Failed, {}, std::nullopt}); });
}

// Queues an entry even when the handler is empty: replies are matched by position alone, and a
// command without an entry would shift each later reply to the wrong handler.
void CliPlayer::ask(const std::string& line, Reply then) {
    waiting_.push_back(std::move(then));
    const std::string text = line + "\n";
    process_.write(text.data(), static_cast<qint64>(text.size()));
}

void CliPlayer::readReplies() {
    output_ += process_.readAllStandardOutput().toStdString();
    // One read may bring several lines or part of one: from "ok" and a line end followed by "mo",
    // the "ok" is handled and "mo" stays in output_ for the next read.
    for (size_t end = output_.find('\n'); end != std::string::npos; end = output_.find('\n')) {
        const std::string line = output_.substr(0, end);
        output_.erase(0, end + 1);
        if (waiting_.empty()) {
            fail("a reply to no command: " + line);
            return;
        }
        // Taken off the queue before it runs, because the handler may call fail(), which clears
        // the queue.
        Reply then = std::move(waiting_.front());
        waiting_.pop_front();
        if (then) then(line);
        if (!failure_.empty()) return;
    }
}

void CliPlayer::start(int boardSize) {
    boardSize_ = boardSize;
    pending_ = Pending::Start;
    process_.start(QString::fromStdString(program_), {QStringLiteral("--size"), QString::number(boardSize)});
    const auto expectOk = [this](const char* what) {
        return [this, what](const std::string& reply) {
            if (reply != "ok") fail(std::string(what) + " answered '" + reply + "'");
        };
    };
    ask("opponent builtin", expectOk("opponent builtin"));
    ask("thinktime " + std::to_string(seconds_), expectOk("thinktime"));
    // A build with genmove takes it without arguments; one without does not know the word.
    ask("genmove with-no-arguments", [this](const std::string& reply) {
        // Either reply is accepted, since the arguments are there only to learn whether the word
        // is known.
        genmove_ = reply.find("takes no arguments") != std::string::npos;
    });
    // Sent last, so its reply comes after the others have been checked and genmove_ is set. An
    // earlier failure empties the queue, and this handler then never reports a start.
    ask("mode", [this](const std::string& reply) {
        if (reply != "ok") {
            fail("mode answered '" + reply + "'");
            return;
        }
        pending_ = Pending::Nothing;
        answerLater([](OpponentListener& listener) { listener.opponentStarted({}); });
    });
}

// The point is not sent here: proposeMove() finds the move in the game it is given and passes it
// on then.
void CliPlayer::hearHumanMove(MovePoint) {
    answerLater([](OpponentListener& listener) { listener.humanMoveHeard({}); });
}

void CliPlayer::takeBackProposal() {
    // The build keeps the move it played; the next proposal finds its game apart and reloads it.
    answerLater([](OpponentListener& listener) { listener.proposalTakenBack({}); });
}

// A replaced move makes the match differ from known_, which the next proposeMove() settles by
// reloading.
void CliPlayer::hearSubstitute(MovePoint) {
    answerLater([](OpponentListener& listener) { listener.substituteHeard({}); });
}

void CliPlayer::sendMove(MovePoint point, bool change) {
    // Its reply is kept for the report, should the build not take the move.
    const auto keep = [this](const std::string& reply) { lastReply_ = reply; };
    // Coordinates count from 1, and a point off the board stands for a pass.
    if (point.column < 1 || point.column > boardSize_ || point.row < 1 || point.row > boardSize_) {
        ask("pass", keep);
        return;
    }
    // Goes ahead of the click it belongs to; its reply is dropped but still uses up its place in
    // the queue.
    if (change) ask("change");
    ask("click " + std::to_string(point.column) + " " + std::to_string(point.row), keep);
}

void CliPlayer::loadRecord(const MoveList& moves) {
    if (moves.empty()) {
        ask("new");
        return;
    }
    const std::string path = files_.filePath(QStringLiteral("game.dvk")).toStdString();
    const Bytes bytes = encodeRecord(moves);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before load is sent.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ask("load " + path);
    ask("end");
}

void CliPlayer::proposeMove(const GameModel& game) {
    if (!failure_.empty()) {
        answerLater([](OpponentListener& listener) { listener.moveProposed({Proposal::Kind::Failed, {}, std::nullopt}); });
        return;
    }
    pending_ = Pending::Proposal;
    const MoveList asked = shownMoves(game);
    // True when the match is exactly one move ahead: with four known moves and five asked, the
    // first four equal, only the fifth is sent.
    const bool toAnswer = !asked.empty() && known_.size() + 1 == asked.size() && startsWith(asked, known_);
    if (!toAnswer && known_ != asked) {
        // The games went apart: the build's becomes the match's less its last move.
        loadRecord(asked.empty() ? asked : MoveList(asked.begin(), asked.end() - 1));
        known_ = asked.empty() ? asked : MoveList(asked.begin(), asked.end() - 1);
    }
    if (known_.size() + 1 == asked.size()) {
        const MovePoint last = asked.back();
        // The change shows on the holographic board as the side's own colour at a mystic turn.
        const bool change = isMysticTurn(game.moveCount()) && game.isBoardPoint(last) &&
                            game.holoBoard().at(last) != 0 && game.holoBoard().at(last) != 7;
        sendMove(last, change);
    } else if (genmove_) {
        // Reached only when both games hold the same moves, as with an empty board, so there is no
        // move to send first.
        ask("genmove", [this](const std::string& reply) { lastReply_ = reply; });
    } else {
        fail("this build has no genmove and cannot make the first move: give --opening 1 or more");
        return;
    }
    ask("show", [this, asked](const std::string& reply) {
        // Parsing without exceptions turns bad text into a discarded value, which is reported as a
        // failure below.
        nlohmann::json state = nlohmann::json::parse(reply, nullptr, false);
        if (state.is_discarded() || !state.contains("record")) {
            fail("show answered '" + reply + "'");
            return;
        }
        MoveList shown;
        const int count = state["moveCount"].get<int>();
        for (int i = 0; i < count && i < static_cast<int>(state["record"].size()); ++i)
            shown.push_back({state["record"][i][0].get<int>(), state["record"][i][1].get<int>()});
        known_ = shown;
        // The record must be the moves asked plus one answer: five asked means six shown, the
        // sixth being the reply.
        if (shown.size() != asked.size() + 1 || !startsWith(shown, asked)) {
            const MovePoint lastAsked = asked.empty() ? MovePoint{0, 0} : asked.back();
            fail("its game did not take the move asked and its answer: asked move " + std::to_string(asked.size()) +
                 " (" + std::to_string(lastAsked.column) + ", " + std::to_string(lastAsked.row) + "), replied '" +
                 lastReply_ + "', its record holds " + std::to_string(shown.size()) + " moves");
            return;
        }
        const MovePoint answer = shown.back();
        ++movesPlayed_;
        pending_ = Pending::Nothing;
        const bool onBoard = answer.column >= 1 && answer.column <= boardSize_ && answer.row >= 1 &&
                             answer.row <= boardSize_;
        Proposal proposal{Proposal::Kind::Pass, {}, std::nullopt};
        if (onBoard) {
            const bool change = isMysticTurn(static_cast<int>(shown.size())) && state["label"] != kMysticLabel;
            proposal = {Proposal::Kind::Point, answer, std::nullopt, change};
        }
        answerLater([proposal](OpponentListener& listener) { listener.moveProposed(proposal); });
    });
}

void CliPlayer::stop() {
    if (process_.state() == QProcess::NotRunning) {
        answerLater([](OpponentListener& listener) { listener.opponentStopped(); });
        return;
    }
    // Read while the process still exists, as its threads cannot be measured once it has quit.
    if (const auto cpu = workerThreadsCpuSeconds(static_cast<pid_t>(process_.processId()))) searchCpu_ = *cpu;
    stopping_ = true;
    process_.write("quit\n");
    process_.closeWriteChannel();
    // A process that ignores quit is killed after the limit; finished then fires with stopping_
    // set, so the listener still hears of the stop.
    QTimer::singleShot(kQuitLimitMs, this, [this] {
        if (process_.state() != QProcess::NotRunning) process_.kill();
    });
}

void CliPlayer::abandon() {
    // Set before the kill, because waitForFinished() can run the finished handler, which would
    // otherwise report a failure or a stop.
    abandoned_ = true;
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kQuitLimitMs);
    }
}

} // namespace quelda::match
