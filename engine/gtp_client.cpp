#include "gtp_client.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <string>

#include <unistd.h>

namespace quelda {

namespace {

// GTP replies are a line or a few; anything this long without its empty line is not one.
constexpr size_t kMaxReplyBytes = 64 * 1024;
// Waits are cut into slices this long, so that the window keeps repainting (with a pump) and
// the end of the engine's output is noticed.
constexpr std::chrono::milliseconds kWaitSlice{50};

// Whether the engine still holds its output open. QProcess says nothing of a running child that
// closed its output (and its error, which shares the pipe), so the child's descriptors are looked
// at where the system shows them; elsewhere the wait's own limit ends it.
bool engineHoldsItsOutput(qint64 pid) {
#ifdef Q_OS_LINUX
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
    return ::access((fds + "1").c_str(), F_OK) == 0 || ::access((fds + "2").c_str(), F_OK) == 0;
#else
    (void)pid;
    return true;
#endif
}

} // namespace

GtpClient::GtpClient() = default;

GtpClient::~GtpClient() { killProcess(); }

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

bool GtpClient::start(const QString& program) {
    killProcess();
    pending_.clear();
    lastFailure_ = Failure::None;

    awaitingReply_ = false;
    inputBroken_ = false;
    unaskedBytes_ = 0;
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // Only an event loop (the window's, between turns) reads output nobody asked for.
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, process_.get(), [this] {
        if (!awaitingReply_) dropUnaskedOutput();
    });
    QObject::connect(process_.get(), &QProcess::errorOccurred, process_.get(),
                     [this](QProcess::ProcessError error) {
                         if (error == QProcess::WriteError) inputBroken_ = true;
                     });
    process_->start(program, engineArguments(), QIODevice::ReadWrite);
    if (!process_->waitForStarted(static_cast<int>(readTimeout_.count()))) {
        killProcess();
        lastFailure_ = Failure::NotRunning;
        return false;
    }
    return true;
}

bool GtpClient::isRunning() const {
    if (!process_ || process_->state() == QProcess::NotRunning) return false;
    // The process may have ended since QProcess last looked; a zero wait lets it notice.
    process_->waitForFinished(0);
    return process_->state() != QProcess::NotRunning;
}

qint64 GtpClient::processId() const { return isRunning() ? process_->processId() : 0; }

QDeadlineTimer GtpClient::deadlineFor(std::chrono::milliseconds limit) const {
    const QDeadlineTimer own(limit);
    return own.deadlineNSecs() < overallDeadline_.deadlineNSecs() ? own : overallDeadline_;
}

void GtpClient::waitSlice(QDeadlineTimer deadline, bool forWrite) {
    // Sliced even without a pump: the end of the engine's output is only noticed between waits.
    const auto slice = std::min(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0)), kWaitSlice);
    const int ms = static_cast<int>(slice.count());
    if (forWrite)
        process_->waitForBytesWritten(ms);
    else
        process_->waitForReadyRead(ms);
    if (pump_) pump_();
}

void GtpClient::dropUnaskedOutput() {
    unaskedBytes_ += static_cast<size_t>(process_->readAll().size());
    if (unaskedBytes_ > kMaxReplyBytes && process_->state() != QProcess::NotRunning)
        process_->kill();   // not deleted here: this runs inside the process's own signal
}

bool GtpClient::sendLine(std::string_view text) {
    return sendLineWithin(text, deadlineFor(readTimeout_));
}

bool GtpClient::sendLineWithin(std::string_view text, QDeadlineTimer deadline) {
    if (!isRunning()) {
        lastFailure_ = Failure::NotRunning;
        return false;
    }
    pending_.clear();
    process_->readAll();
    unaskedBytes_ = 0;
    // From here on what comes is the reply, even if it comes while the line is still written.
    awaitingReply_ = true;
    const auto failed = [this] {
        awaitingReply_ = false;
        lastFailure_ = Failure::WriteFailed;
        return false;
    };

    const qint64 size = static_cast<qint64>(text.size());
    if (inputBroken_ || process_->write(text.data(), size) != size) return failed();
    // Hand the bytes to the engine now: it needs them before its reply can come.
    while (process_->bytesToWrite() > 0) {
        if (process_->state() == QProcess::NotRunning || inputBroken_ || deadline.hasExpired())
            return failed();
        waitSlice(deadline, true);
    }
    lastFailure_ = Failure::None;
    return true;
}

GtpResponse GtpClient::command(std::string_view line) {
    GtpResponse response;
    if (!sendLine(line)) {
        response.kind = GtpResponse::Kind::NotSent;
        response.failure = lastFailure_;
        return response;
    }
    auto reply = readReply();
    if (!reply) {
        response.kind = GtpResponse::Kind::NoReply;
        response.failure = lastFailure_;
        return response;
    }
    response.text = std::move(*reply);
    response.kind = response.text.front() == '=' ? GtpResponse::Kind::Success
                                                 : GtpResponse::Kind::Failure;
    return response;
}

std::optional<std::string> GtpClient::readReply() {
    return readReplyWithin(deadlineFor(readTimeout_));
}

std::optional<std::string> GtpClient::readReplyWithin(QDeadlineTimer deadline) {
    if (!process_) {
        lastFailure_ = Failure::NotRunning;
        return std::nullopt;
    }
    awaitingReply_ = true;
    const auto failed = [this](Failure failure) -> std::optional<std::string> {
        awaitingReply_ = false;
        lastFailure_ = failure;
        // Out of step for good (or already gone): nothing more is asked of this engine.
        if (failure != Failure::NotRunning) killProcess();
        return std::nullopt;
    };
    for (;;) {
        const QByteArray bytes = process_->readAll();
        pending_.append(bytes.constData(), static_cast<size_t>(bytes.size()));
        if (auto reply = takeCompleteReply()) {
            awaitingReply_ = false;
            lastFailure_ = Failure::None;
            return reply;
        }
        if (pending_.size() > kMaxReplyBytes) return failed(Failure::TooLong);
        // An ended process has handed over all its output by now: what is held is all there is.
        if (process_->state() == QProcess::NotRunning) return failed(Failure::NotRunning);
        // A closed output is known at once; waiting for the time limit would change nothing.
        // What the engine wrote before it closed its output may still lie in the pipe: one more
        // look takes it, and the loop goes on with it.
        if (bytes.isEmpty() && !engineHoldsItsOutput(process_->processId()) &&
            !process_->waitForReadyRead(0))
            return failed(Failure::OutputEnded);
        if (deadline.hasExpired()) return failed(Failure::TimedOut);
        waitSlice(deadline, false);
    }
}

std::optional<std::string> GtpClient::takeCompleteReply() {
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
            std::string reply = pending_.substr(replyStart, lineStart - replyStart);
            pending_.erase(0, lineStart);
            return reply;
        }
    }
    return std::nullopt;
}

void GtpClient::stop() {
    // Everything of the goodbye together, the write included, within the quit limit.
    const QDeadlineTimer deadline(std::min(readTimeout_, kQuitLimit));
    if (isRunning() && sendLineWithin("quit\n", deadline)) {
        readReplyWithin(deadline);
        const qint64 left = std::max<qint64>(deadline.remainingTime(), 0);
        if (process_) process_->waitForFinished(static_cast<int>(left));
    }
    killProcess();
}

void GtpClient::killProcess() {
    if (!process_) return;
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(static_cast<int>(kQuitLimit.count()));
    }
    process_.reset();
}

} // namespace quelda
