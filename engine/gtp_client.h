#pragma once
// One GTP engine as a child process, driven synchronously: write a command line, then block
// until its reply is complete. Every wait has a deadline, and an engine that died or stopped
// answering is noticed instead of being waited for or written to forever.

#include <QString>
#include <QDeadlineTimer>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QProcess;

namespace quelda {

enum class GtpFailure {
    None,
    NotRunning,   // no engine, or it has ended
    WriteFailed,  // the engine's input is closed, or it took nothing within the time limit
    TimedOut,     // no complete reply within the time limit
    TooLong,      // more bytes than any reply has, without the empty line that ends it
    OutputEnded,  // the engine closed its output before the reply was complete
};

// The outcome of one command: the engine's answer, or where the exchange broke.
struct GtpResponse {
    enum class Kind {
        Success,   // the reply begins with "="
        Failure,   // any other complete reply: "?" and an error text, or something unreadable
        NotSent,   // the command did not reach the engine
        NoReply,   // sent, but no complete reply came
    };
    Kind kind = Kind::NoReply;
    GtpFailure failure = GtpFailure::None;   // why, for NotSent and NoReply
    std::string text;                        // the reply as received, its empty line included

    bool answered() const { return kind == Kind::Success || kind == Kind::Failure; }
};

class GtpClient {
public:
    using Failure = GtpFailure;

    static constexpr std::chrono::milliseconds kDefaultReadTimeout{60'000};
    // How long "quit" (its write, its reply and the process's end) may take before the engine
    // is killed.
    static constexpr std::chrono::milliseconds kQuitLimit{3'000};

    GtpClient();
    ~GtpClient();
    GtpClient(const GtpClient&) = delete;
    GtpClient& operator=(const GtpClient&) = delete;

    // The engine's fixed options, passed as separate arguments (never through a shell).
    static QStringList engineArguments();
    // The GNU Go executable: $QUELDA_GNUGO as the user gave it, else "gnugo" found on PATH,
    // else the Debian location /usr/games/gnugo (gnugo.exe on Windows).
    static QString defaultProgram();

    // Starts `program` with the engine options, its standard error joined to its standard
    // output. False when the process cannot be started; any earlier engine is ended first.
    bool start(const QString& program);
    bool isRunning() const;
    qint64 processId() const;   // 0 without a running engine

    // Writes the text (it carries its own line feed). Output that arrived since the last reply
    // is dropped first: it answers nothing that is still to be read.
    bool sendLine(std::string_view text);

    // Blocks until a whole reply has arrived: the lines up to the empty line that ends it, with
    // LF or CR LF line ends. The reply is returned as received, its empty line included.
    // After a time-out or an overlong reply the exchange is out of step for good, so the
    // engine is ended.
    std::optional<std::string> readReply();

    Failure lastFailure() const { return lastFailure_; }

    // sendLine, then readReply.
    GtpResponse command(std::string_view line);

    // "quit", a short wait for the process to end on its own, then it is killed. An engine
    // that is no longer running is only cleaned up: nothing is sent and nothing waited for.
    void stop();

    void setReadTimeout(std::chrono::milliseconds timeout) { readTimeout_ = timeout; }
    std::chrono::milliseconds readTimeout() const { return readTimeout_; }

    // A bound over several commands (the engine's whole turn): no write or read waits past it,
    // whatever is left of its own limit. Forever (the default) leaves the per-read limit alone.
    void setOverallDeadline(QDeadlineTimer deadline) { overallDeadline_ = deadline; }

    // Called between short waits while a reply is awaited, so that a window can repaint.
    // It must not deliver user input that could start another exchange.
    void setPump(std::function<void()> pump) { pump_ = std::move(pump); }

private:
    bool sendLineWithin(std::string_view text, QDeadlineTimer deadline);
    std::optional<std::string> readReplyWithin(QDeadlineTimer deadline);
    std::optional<std::string> takeCompleteReply();
    QDeadlineTimer deadlineFor(std::chrono::milliseconds limit) const;
    void waitSlice(QDeadlineTimer deadline, bool forWrite);
    // Output that came while no reply was awaited answers nothing: it is dropped as it comes, and
    // an engine that keeps talking unasked is ended rather than buffered without bound.
    void dropUnaskedOutput();
    void killProcess();

    std::unique_ptr<QProcess> process_;
    std::string pending_;
    Failure lastFailure_ = Failure::None;
    std::chrono::milliseconds readTimeout_ = kDefaultReadTimeout;
    QDeadlineTimer overallDeadline_{QDeadlineTimer::Forever};
    std::function<void()> pump_;
    bool awaitingReply_ = false;
    bool inputBroken_ = false;   // writing failed: the engine closed its input
    size_t unaskedBytes_ = 0;
};

} // namespace quelda
