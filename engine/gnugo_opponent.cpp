/*
 * Turns the calls of a game turn into numbered GTP commands for GNU Go and hands each result to
 * the listener. A call returns at once: the reply comes back through the GtpClient callback, is
 * reduced to an outcome or a proposal, and reaches whichever listener is set at that moment. The
 * board size given to start() is used to write and read vertices from then on. A turn runs from
 * beginTurn() to endTurn(), with the human's move told before a move is asked for, and a refused
 * proposal taken back before its substitute is told.
 */
#include "engine/gnugo_opponent.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <sstream>

#include "engine/gtp_reply.h"
#include "engine/gtp_vertex.h"

namespace quelda {

namespace {

// What the user is told when a command got no answer.
OpponentOutcome outcomeOf(const GtpResponse& response) {
    if (response.answered()) return {};
    return {false, response.kind == GtpResponse::Kind::NotSent ? EngineMessage::WriteFailed
                                                                : EngineMessage::ReadFailed};
}

Proposal proposalOf(const GtpResponse& response, int boardSize) {
    const OpponentOutcome outcome = outcomeOf(response);
    if (!outcome.ok) return {Proposal::Kind::Failed, {}, outcome.message};
    const GenmoveAnswer answer = readGenmoveAnswer(response.text, boardSize);
    switch (answer.kind) {
    case GenmoveAnswer::Kind::Point: return {Proposal::Kind::Point, answer.point, {}};
    case GenmoveAnswer::Kind::Pass: return {Proposal::Kind::Pass, {}, {}};
    case GenmoveAnswer::Kind::NoAnswer: return {Proposal::Kind::NoAnswer, {}, {}};
    // Leaves the switch for the return below, which also catches a kind not listed here.
    case GenmoveAnswer::Kind::Unreadable: break;
    }
    return {Proposal::Kind::Unreadable, {}, {}};
}

} // namespace

GnuGoOpponent::GnuGoOpponent(QObject* parent) : QObject(parent) {
    client_.setUnaskedOutputHandler([this] {
        if (listener_) listener_->opponentNoted(engine_msg::kUnaskedOutputDropped);
    });
}

GnuGoOpponent::~GnuGoOpponent() { abandon(); }

// Keeps an answer that needs no engine as late as a real reply, so a caller never has its callback
// run inside its own call. abandon() replaces generation_, which expires `alive` and drops the
// answer.
template <typename Answer> void GnuGoOpponent::answerLater(Answer answer) {
    const std::weak_ptr<int> alive = generation_;
    QTimer::singleShot(0, this, [alive, answer = std::move(answer)] {
        if (!alive.expired()) answer();
    });
}

// `then` is not called for a command still queued or in flight when stop() or abandon() comes.
void GnuGoOpponent::sendThen(const std::string& line,
                             std::function<void(const OpponentOutcome&)> then) {
    client_.command(line, [then = std::move(then)](const GtpResponse& response) {
        then(outcomeOf(response));
    });
}

void GnuGoOpponent::start(int boardSize) {
    boardSize_ = boardSize;
    // Set before the process starts, so the time that takes is spent from the same limit: after 55
    // s of the default 60 s, the boardsize reply gets at most 5 s.
    client_.setOverallDeadline(QDeadlineTimer(startLimit_));
    const auto started = [this](const OpponentOutcome& outcome) {
        client_.setOverallDeadline(QDeadlineTimer(QDeadlineTimer::Forever));
        if (listener_) listener_->opponentStarted(outcome);
    };
    const QString program =
        program_.empty() ? GtpClient::defaultProgram() : QString::fromStdString(program_);
    client_.start(program, [this, started](bool ok) {
        if (!ok) {
            started({false, EngineMessage::LoadFailed});
            return;
        }
        // The engine starts from an empty board of its size, whatever the program's board
        // shows. The replies say nothing the program needs; after a broken one nothing more is
        // sent.
        sendThen("boardsize " + std::to_string(boardSize_) + "\n",
                 [this, started](const OpponentOutcome& sized) {
                     if (!sized.ok) {
                         // Still ok, because the process did come up; the message tells what
                         // broke. After a reply that never came, the client has already ended the
                         // process, so running() is false.
                         started({true, sized.message});
                         return;
                     }
                     sendThen("clear_board\n", [started](const OpponentOutcome& cleared) {
                         started({true, cleared.message});
                     });
                 });
    });
}

bool GnuGoOpponent::installed() const {
    const QString program =
        program_.empty() ? GtpClient::defaultProgram() : QString::fromStdString(program_);
    const QFileInfo file(program);
    // An absolute path such as /usr/games/gnugo is checked directly; a bare name such as gnugo.exe
    // is searched for on the PATH.
    if (file.isAbsolute()) return file.isFile() && file.isExecutable();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

void GnuGoOpponent::beginTurn() { client_.setOverallDeadline(QDeadlineTimer(turnLimit_)); }

void GnuGoOpponent::endTurn() {
    // Without this a spent turn limit would stay in force, and the next command outside a turn
    // would time out at once.
    client_.setOverallDeadline(QDeadlineTimer(QDeadlineTimer::Forever));
}

void GnuGoOpponent::play(const char* colour, MovePoint point,
                         std::function<void(const OpponentOutcome&)> then) {
    // A point off the engine's board (the board size changed) cannot be told to it.
    const std::string vertex = toVertex(point.column, point.row, boardSize_);
    if (vertex.empty()) {
        // Counts as success, so the turn goes on: a point in column 13 is simply not told to an
        // engine started on size 9.
        answerLater([then = std::move(then)] { then({}); });
        return;
    }
    sendThen(std::string("play ") + colour + " " + vertex + "\n", std::move(then));
}

void GnuGoOpponent::hearHumanMove(MovePoint point) {
    play("black", point, [this](const OpponentOutcome& outcome) {
        if (listener_) listener_->humanMoveHeard(outcome);
    });
}

OpponentTexts GnuGoOpponent::busyTexts() const {
    return {"GNU Go 正在启动……", engine_msg::kThinking, "GNU Go 正在退出……"};
}

// genmove also puts the white stone on GNU Go's own board, which is why a refused proposal needs
// takeBackProposal().
void GnuGoOpponent::proposeMove(const GameModel&) {
    client_.command("genmove white\n", [this](const GtpResponse& response) {
        if (listener_) listener_->moveProposed(proposalOf(response, boardSize_));
    });
}

void GnuGoOpponent::takeBackProposal() {
    sendThen("undo\n", [this](const OpponentOutcome& outcome) {
        if (listener_) listener_->proposalTakenBack(outcome);
    });
}

void GnuGoOpponent::hearSubstitute(MovePoint point) {
    const auto heard = [this](const OpponentOutcome& outcome) {
        if (listener_) listener_->substituteHeard(outcome);
    };
    // The undo may follow only a stone that was really played; otherwise it would take back an
    // earlier move, such as the human's. The listener hears one outcome for both commands.
    play("white", point, [this, point, heard](const OpponentOutcome& played) {
        // Nothing was sent for a point off its board, so there is nothing to take back either.
        if (!played.ok || toVertex(point.column, point.row, boardSize_).empty()) {
            heard(played);
            return;
        }
        sendThen("undo\n", heard);
    });
}

void GnuGoOpponent::listStones(const char* colour,
                               std::function<void(std::optional<std::vector<MovePoint>>)> then) {
    client_.command(std::string("list_stones ") + colour + "\n",
                    [this, then = std::move(then)](const GtpResponse& response) {
                        // A "?" reply gives nothing, just as a broken exchange does; a colour
                        // without stones gives an empty list instead.
                        if (response.kind != GtpResponse::Kind::Success) {
                            then(std::nullopt);
                            return;
                        }
                        std::vector<MovePoint> points;
                        std::istringstream words(response.text);
                        // The reply text still begins with "=", which is no vertex and is skipped:
                        // "= D4 E5" gives two points.
                        for (std::string word; words >> word;)
                            if (const auto p = parseVertex(word, boardSize_)) points.push_back(*p);
                        then(points);
                    });
}

void GnuGoOpponent::stop() {
    // The callback also comes when no process is running, so the listener hears of the stop either
    // way.
    client_.stop([this] {
        if (listener_) listener_->opponentStopped();
    });
}

void GnuGoOpponent::abandon() {
    // Expires the answers waiting in answerLater(); kill() does the same for the client's replies,
    // so nothing asked before this call reaches the listener after it.
    generation_ = std::make_shared<int>(0);
    client_.kill();
}

} // namespace quelda
