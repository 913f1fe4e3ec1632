#include "engine/gtp_client.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "engine/output_probe.h"

namespace quelda {

namespace {

// GTP replies are a line or a few; anything this long without its empty line is not one.
constexpr size_t kMaxReplyBytes = 64 * 1024;
// How often the engine's output end is looked at while a reply is awaited.
constexpr std::chrono::milliseconds kWatchInterval{50};

int clampedMs(qint64 ms) { return static_cast<int>(std::clamp<qint64>(ms, 0, 24 * 3600 * 1000)); }

// Command numbers go round well inside what any engine reads as an int.
constexpr unsigned kLastCommandId = 999'999'999;

// The reply to the command numbered `id`, without its number ("=7 A1" gives "= A1"); nothing for a
// reply that carries another number or none. One that begins with neither "=" nor "?" is no
// reply to anything: the command in flight takes it, as an unreadable answer.
std::optional<std::string> answerTo(unsigned id, const std::string& reply) {
    if (reply.empty() || (reply.front() != '=' && reply.front() != '?')) return reply;
    size_t digitsEnd = 1;
    while (digitsEnd < reply.size() && std::isdigit(static_cast<unsigned char>(reply[digitsEnd])))
        ++digitsEnd;
    if (reply.compare(1, digitsEnd - 1, std::to_string(id)) != 0) return std::nullopt;
    return reply.front() + reply.substr(digitsEnd);
}

} // namespace

GtpClient::GtpClient(QObject* parent) : QObject(parent) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &GtpClient::onDeadline);
    watch_.setInterval(kWatchInterval);
    connect(&watch_, &QTimer::timeout, this, &GtpClient::onWatch);
}

GtpClient::~GtpClient() {
    kill();
    // A process object still waiting for its child's end goes with its parent: Qt ends the
    // child on the way.
}

QStringList GtpClient::engineArguments() {
    return {QStringLiteral("--mode"), QStringLiteral("gtp"), QStringLiteral("--never-resign"),
            QStringLiteral("--quiet")};
}

QString GtpClient::defaultProgram() {
    const QString chosen = qEnvironmentVariable("QUELDA_GNUGO");
    if (!chosen.isEmpty()) return chosen;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("gnugo"));
    if (!onPath.isEmpty()) return onPath;
#ifdef Q_OS_WIN
    return QStringLiteral("gnugo.exe");
#else
    return QStringLiteral("/usr/games/gnugo");
#endif
}

void GtpClient::start(const QString& program, std::function<void(bool)> started) {
    kill();
    starting_ = true;
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    QProcess* process = process_.get();
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(started));
    const auto report = [this, answer](bool ok) {
        if (!starting_) return;
        starting_ = false;
        if (!ok) endProcess();
        const std::weak_ptr<int> alive = generation_;
        QTimer::singleShot(0, this, [this, alive, answer, ok] {
            if (!alive.expired() && *answer) (*answer)(ok);
            sendNext();
        });
    };
    connect(process, &QProcess::started, this, [report] { report(true); });
    connect(process, &QProcess::errorOccurred, this, [this, report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) report(false);
        if (error == QProcess::WriteError) {
            inputBroken_ = true;
            // A command whose line could not be handed over gets no reply either.
            if (inFlight_) failInFlight(GtpResponse::Kind::NotSent, Failure::WriteFailed);
        }
    });
    connect(process, &QProcess::readyReadStandardOutput, this, &GtpClient::onOutput);
    connect(process, &QProcess::finished, this, &GtpClient::onProcessEnded);
    process->start(program, engineArguments(), QIODevice::ReadWrite);
}

bool GtpClient::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

qint64 GtpClient::processId() const { return isRunning() ? process_->processId() : 0; }

void GtpClient::command(std::string line, ReplyHandler done) {
    queue_.push_back({std::move(line), std::move(done)});
    sendNext();
}

void GtpClient::sendNext() {
    while (!inFlight_ && !starting_ && !stopped_ && !queue_.empty()) {
        inFlight_ = std::make_unique<Pending>(std::move(queue_.front()));
        queue_.pop_front();
        if (!isRunning()) {
            failInFlight(GtpResponse::Kind::NotSent, Failure::NotRunning);
            continue;
        }
        // Output since the last reply answers nothing that is still to come.
        dropUnasked(pending_);
        dropUnasked(process_->readAll().toStdString());
        pending_.clear();
        unaskedBytes_ = 0;
        unaskedNoted_ = false;
        lastId_ = lastId_ == kLastCommandId ? 1 : lastId_ + 1;
        inFlight_->id = lastId_;
        const std::string numbered = std::to_string(lastId_) + " " + inFlight_->line;
        const qint64 size = static_cast<qint64>(numbered.size());
        if (inputBroken_ || process_->write(numbered.data(), size) != size) {
            failInFlight(GtpResponse::Kind::NotSent, Failure::WriteFailed);
            continue;
        }
        const qint64 own = readTimeout_.count();
        const qint64 overall = overallDeadline_.isForever() ? own : overallDeadline_.remainingTime();
        deadline_.start(clampedMs(std::min(own, overall)));
        watch_.start();
    }
}

void GtpClient::onOutput() {
    if (!process_) return;
    const QByteArray bytes = process_->readAll();
    // The goodbye's own reply, and whatever came before it, is not waited for.
    if (stopped_) return;
    if (!inFlight_) {
        // Nobody asked: dropped as it comes, and an engine that keeps talking unasked is ended
        // rather than buffered without bound.
        dropUnasked({bytes.constData(), static_cast<size_t>(bytes.size())});
        if (unaskedBytes_ > kMaxReplyBytes) endProcess();
        return;
    }
    pending_.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    std::string reply;
    while (takeCompleteReply(reply)) {
        if (std::optional<std::string> answer = answerTo(inFlight_->id, reply)) {
            GtpResponse response;
            response.kind = answer->front() == '=' ? GtpResponse::Kind::Success : GtpResponse::Kind::Failure;
            response.text = std::move(*answer);
            finishInFlight(std::move(response));
            return;
        }
        dropUnasked(reply);
    }
    if (pending_.size() > kMaxReplyBytes || unaskedBytes_ > kMaxReplyBytes)
        failInFlight(GtpResponse::Kind::NoReply, Failure::TooLong);
}

void GtpClient::dropUnasked(std::string_view bytes) {
    // Blank lines between replies say nothing.
    const bool saysSomething = std::any_of(bytes.begin(), bytes.end(), [](char c) {
        return !std::isspace(static_cast<unsigned char>(c));
    });
    if (saysSomething && !unaskedNoted_ && unasked_) {
        unaskedNoted_ = true;
        const std::weak_ptr<int> alive = generation_;
        QTimer::singleShot(0, this, [this, alive] {
            if (!alive.expired() && unasked_) unasked_();
        });
    }
    unaskedBytes_ += bytes.size();
}

void GtpClient::onDeadline() {
    if (stopped_) {
        // The goodbye took too long: the engine is killed and its end awaited.
        if (process_ && process_->state() != QProcess::NotRunning)
            process_->kill();
        else
            finishStop();
        return;
    }
    if (!inFlight_) return;
    if (process_ && process_->bytesToWrite() > 0)
        failInFlight(GtpResponse::Kind::NotSent, Failure::WriteFailed);
    else
        failInFlight(GtpResponse::Kind::NoReply, Failure::TimedOut);
}

void GtpClient::onWatch() {
    if (!inFlight_ || !process_) {
        watch_.stop();
        return;
    }
    // A closed output is known at once; waiting for the time limit would change nothing. What
    // the engine wrote before it closed its output has been read by now.
    if (process_->bytesAvailable() == 0 && outputStateOf(process_->processId()) == OutputState::Closed) {
        onOutput();
        if (inFlight_) failInFlight(GtpResponse::Kind::NoReply, Failure::OutputEnded);
    }
}

void GtpClient::onProcessEnded() {
    if (stopped_) {
        finishStop();
        return;
    }
    // An ended process has handed over all its output: what is held is all there is.
    onOutput();
    if (inFlight_) failInFlight(GtpResponse::Kind::NoReply, Failure::NotRunning);
    endProcess();
    sendNext();
}

void GtpClient::finishInFlight(GtpResponse response) {
    deadline_.stop();
    watch_.stop();
    ReplyHandler done = std::move(inFlight_->done);
    inFlight_.reset();
    deliver(std::move(done), std::move(response));
    sendNext();
}

void GtpClient::failInFlight(GtpResponse::Kind kind, Failure failure) {
    GtpResponse response;
    response.kind = kind;
    response.failure = failure;
    // Out of step for good after a reply that never came whole: nothing more is asked of this
    // engine. A line that could not be written leaves it as it was.
    if (kind == GtpResponse::Kind::NoReply && failure != Failure::NotRunning) endProcess();
    finishInFlight(std::move(response));
}

void GtpClient::deliver(ReplyHandler done, GtpResponse response) {
    if (!done) return;
    const std::weak_ptr<int> alive = generation_;
    QTimer::singleShot(0, this, [alive, done = std::move(done), response = std::move(response)] {
        if (!alive.expired()) done(response);
    });
}

bool GtpClient::takeCompleteReply(std::string& reply) {
    // A reply is its lines up to the first empty one; "\r" before a line feed does not count as
    // content. Empty lines before any content are noise and do not end anything.
    size_t replyStart = 0;
    size_t lineStart = 0;
    bool hasContent = false;
    for (size_t lf = pending_.find('\n'); lf != std::string::npos;
         lf = pending_.find('\n', lineStart)) {
        size_t lineEnd = lf;
        if (lineEnd > lineStart && pending_[lineEnd - 1] == '\r') --lineEnd;
        const bool empty = lineEnd == lineStart;
        lineStart = lf + 1;
        if (!empty) {
            hasContent = true;
        } else if (!hasContent) {
            replyStart = lineStart;
        } else {
            reply = pending_.substr(replyStart, lineStart - replyStart);
            pending_.erase(0, lineStart);
            return true;
        }
    }
    return false;
}

void GtpClient::stop(std::function<void()> stopped) {
    stopped_ = stopped ? std::move(stopped) : [] {};
    queue_.clear();
    inFlight_.reset();
    watch_.stop();
    starting_ = false;
    if (!isRunning()) {
        deadline_.stop();
        finishStop();
        return;
    }
    // Everything of the goodbye together, the write included, within the quit limit.
    deadline_.start(clampedMs(std::min(readTimeout_, kQuitLimit).count()));
    static constexpr char kQuit[] = "quit\n";
    if (inputBroken_ || process_->write(kQuit, sizeof kQuit - 1) != qint64(sizeof kQuit - 1))
        process_->kill();
}

void GtpClient::finishStop() {
    deadline_.stop();
    endProcess();
    std::function<void()> stopped = std::move(stopped_);
    stopped_ = nullptr;
    const std::weak_ptr<int> alive = generation_;
    QTimer::singleShot(0, this, [this, alive, stopped = std::move(stopped)] {
        if (alive.expired()) return;
        if (stopped) stopped();
        sendNext();
    });
}

void GtpClient::kill() {
    generation_ = std::make_shared<int>(0);
    queue_.clear();
    inFlight_.reset();
    stopped_ = nullptr;
    starting_ = false;
    deadline_.stop();
    watch_.stop();
    endProcess();
}

namespace {
int ending = 0;
} // namespace

int GtpClient::endingProcesses() { return ending; }

void GtpClient::endProcess() {
    pending_.clear();
    inputBroken_ = false;
    unaskedBytes_ = 0;
    unaskedNoted_ = false;
    if (!process_) return;
    QProcess* process = process_.release();
    process->disconnect(this);
    process->setParent(this);
    if (process->state() != QProcess::NotRunning) process->kill();
    // Not deleted here: this may run inside one of the process's own signals. Once it has ended
    // the process object goes, and with it the child's last trace.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    ++ending;
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    connect(process, &QObject::destroyed, [] { --ending; });
}

} // namespace quelda
