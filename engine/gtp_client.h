#pragma once
// One GTP engine as a child process, driven by events: a command is written and its reply comes
// back later through a callback, from the event loop. One command is in flight at a time; the
// others wait in order. Each command goes with a number of its own that its reply must carry, so
// a reply nobody asked for (written before the command was read, or another command's) is never
// taken for the answer. Every reply has a deadline, and an engine that died, closed a pipe or
// stopped answering is noticed instead of being waited for or written to forever. Nothing here
// blocks or runs an event loop of its own.

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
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
    // The reply as received, its empty line included, without the command's number ("= A1").
    std::string text;

    bool answered() const { return kind == Kind::Success || kind == Kind::Failure; }
};

class GtpClient : public QObject {
    Q_OBJECT

public:
    using Failure = GtpFailure;
    using ReplyHandler = std::function<void(const GtpResponse&)>;

    static constexpr std::chrono::milliseconds kDefaultReadTimeout{60'000};
    // How long "quit" (its write, its reply and the process's end) may take before the engine
    // is killed.
    static constexpr std::chrono::milliseconds kQuitLimit{3'000};

    explicit GtpClient(QObject* parent = nullptr);
    ~GtpClient() override;

    // The engine's fixed options, passed as separate arguments (never through a shell).
    static QStringList engineArguments();
    // The GNU Go executable: $QUELDA_GNUGO as the user gave it, else "gnugo" found on PATH,
    // else the Debian location /usr/games/gnugo (gnugo.exe on Windows).
    static QString defaultProgram();
    // Engine processes of every client that were killed and whose end Qt has not seen yet (it
    // sees it in the event loop). A program about to exit lets them end first: a process object
    // destroyed before that warns on standard error.
    static int endingProcesses();

    // Starts `program` with the engine options, its standard error joined to its standard
    // output; `started` hears whether it runs. Any earlier engine is ended first, and commands
    // given before the answer wait for it.
    void start(const QString& program, std::function<void(bool started)> started);
    bool isRunning() const;
    qint64 processId() const;   // 0 without a running engine

    // Queues one command line (it carries its own line feed); `done` hears its reply, or why
    // none came, always from the event loop and never before this call has returned. After a
    // time-out or an overlong reply the exchange is out of step for good, so the engine is ended
    // and the commands still waiting fail as not sent.
    void command(std::string line, ReplyHandler done);
    bool busy() const { return inFlight_ != nullptr || !queue_.empty(); }

    // "quit", its reply and the end of the process within the quit limit, then the engine is
    // killed; `stopped` hears when no process is left. Commands still waiting are dropped
    // unanswered. An engine that is no longer running is only cleaned up.
    void stop(std::function<void()> stopped);
    // Ends the engine at once: no goodbye, and no pending callback is ever called.
    void kill();

    // Hears of output that answers no command in flight: it is dropped, and this runs once for
    // each stretch of it (until the next command is sent).
    void setUnaskedOutputHandler(std::function<void()> handler) { unasked_ = std::move(handler); }

    void setReadTimeout(std::chrono::milliseconds timeout) { readTimeout_ = timeout; }
    std::chrono::milliseconds readTimeout() const { return readTimeout_; }
    // A bound over several commands (a whole start or turn): no reply is waited for past it,
    // whatever is left of its own limit. Forever (the default) leaves the per-reply limit alone.
    void setOverallDeadline(QDeadlineTimer deadline) { overallDeadline_ = deadline; }

private:
    struct Pending {
        std::string line;
        ReplyHandler done;
        unsigned id = 0;   // the number the line was sent with
    };

    void sendNext();
    void onOutput();
    void onDeadline();
    void onWatch();
    void onProcessEnded();
    void finishInFlight(GtpResponse response);
    void failInFlight(GtpResponse::Kind kind, Failure failure);
    void failQueued();
    void deliver(ReplyHandler done, GtpResponse response);
    bool takeCompleteReply(std::string& reply);
    // Counts output nobody asked for, and has it noted once until the next command is sent.
    void dropUnasked(std::string_view bytes);
    void endProcess();
    void finishStop();

    std::unique_ptr<QProcess> process_;
    std::deque<Pending> queue_;
    std::unique_ptr<Pending> inFlight_;
    std::string pending_;           // output of the reply under way
    size_t unaskedBytes_ = 0;       // output nobody asked for since the last command was sent
    bool unaskedNoted_ = false;     // a note of it is on its way since the last command was sent
    unsigned lastId_ = 0;           // the number of the last command sent
    std::function<void()> unasked_;
    bool starting_ = false;
    bool inputBroken_ = false;      // writing failed: the engine closed its input
    std::chrono::milliseconds readTimeout_ = kDefaultReadTimeout;
    QDeadlineTimer overallDeadline_{QDeadlineTimer::Forever};
    QTimer deadline_;               // the reply under way (or the goodbye) is due
    QTimer watch_;                  // looks at the engine's output end while a reply is awaited
    std::function<void()> stopped_;
    // Callbacks delivered later from the event loop are dropped once the client is gone or killed.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

} // namespace quelda
