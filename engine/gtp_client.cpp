#include "gtp_client.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace quelda {

namespace {

// GTP replies are a line or a few; anything this long without its empty line is not one.
constexpr size_t kMaxReplyBytes = 64 * 1024;
// With a pump, waits are cut into slices this long so the window keeps repainting.
constexpr std::chrono::milliseconds kPumpSlice{50};
// How long "quit" may take before the engine is killed.
constexpr std::chrono::milliseconds kQuitLimit{3'000};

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

    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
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

void GtpClient::waitSlice(std::chrono::milliseconds remaining, bool forWrite) {
    const auto slice = pump_ ? std::min(remaining, kPumpSlice) : remaining;
    const int ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(slice.count(), 0));
    if (forWrite)
        process_->waitForBytesWritten(ms);
    else
        process_->waitForReadyRead(ms);
    if (pump_) pump_();
}

bool GtpClient::sendLine(std::string_view text) {
    if (!isRunning()) {
        lastFailure_ = Failure::NotRunning;
        return false;
    }
    pending_.clear();
    process_->readAll();

    const qint64 size = static_cast<qint64>(text.size());
    if (process_->write(text.data(), size) != size) {
        lastFailure_ = Failure::WriteFailed;
        return false;
    }
    // Hand the bytes to the engine now: it needs them before its reply can come.
    const QDeadlineTimer deadline(readTimeout_);
    while (process_->bytesToWrite() > 0) {
        if (process_->state() == QProcess::NotRunning || deadline.hasExpired()) {
            lastFailure_ = Failure::WriteFailed;
            return false;
        }
        waitSlice(std::chrono::milliseconds(deadline.remainingTime()), true);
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

std::optional<std::string> GtpClient::readReply() { return readReplyWithin(readTimeout_); }

std::optional<std::string> GtpClient::readReplyWithin(std::chrono::milliseconds limit) {
    if (!process_) {
        lastFailure_ = Failure::NotRunning;
        return std::nullopt;
    }
    const QDeadlineTimer deadline(limit);
    for (;;) {
        const QByteArray bytes = process_->readAll();
        pending_.append(bytes.constData(), static_cast<size_t>(bytes.size()));
        if (auto reply = takeCompleteReply()) {
            lastFailure_ = Failure::None;
            return reply;
        }
        if (pending_.size() > kMaxReplyBytes) {
            lastFailure_ = Failure::TooLong;
            killProcess();
            return std::nullopt;
        }
        // An ended process has handed over all its output by now: what is held is all there is.
        if (process_->state() == QProcess::NotRunning) {
            lastFailure_ = Failure::NotRunning;
            return std::nullopt;
        }
        if (deadline.hasExpired()) {
            lastFailure_ = Failure::TimedOut;
            killProcess();
            return std::nullopt;
        }
        waitSlice(std::chrono::milliseconds(deadline.remainingTime()), false);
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
    const auto limit = std::min(readTimeout_, kQuitLimit);
    if (isRunning() && sendLine("quit\n")) {
        readReplyWithin(limit);
        if (process_) process_->waitForFinished(static_cast<int>(limit.count()));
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
