#pragma once
// Helpers for tests that run the scripted fake engine or a real process.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace quelda::test {

inline const char* fakeEnginePath() { return FAKE_GTP_PATH; }

// Sets the fake engine's FAKE_GTP_* settings for one test and removes them afterwards.
class FakeScript {
public:
    FakeScript(std::initializer_list<std::pair<const char*, std::string>> settings) {
        for (const auto& [name, value] : settings) {
            qputenv(name, QByteArray::fromStdString(value));
            names_.push_back(name);
        }
    }
    ~FakeScript() {
        for (const char* name : names_) qunsetenv(name);
    }
    FakeScript(const FakeScript&) = delete;
    FakeScript& operator=(const FakeScript&) = delete;

private:
    std::vector<const char*> names_;
};

// The command lines the fake engine received, as it logged them.
inline std::vector<std::string> loggedCommands(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs the event loop until `done` holds or `limitMs` has passed; whether it holds.
inline bool runEventsUntil(const std::function<bool()>& done, int limitMs = 60'000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// The FIFO through which a test lets the fake engine's held answers go (FAKE_GTP_HOLD): the
// engine reads one line from it before each held answer.
class ReleaseValve {
public:
    explicit ReleaseValve(std::string path) : path_(std::move(path)) {
        ::unlink(path_.c_str());
        ::mkfifo(path_.c_str(), 0600);
        // Read and write: opening does not wait for the engine, and the FIFO stays open.
        fd_ = ::open(path_.c_str(), O_RDWR);
    }
    ~ReleaseValve() {
        if (fd_ >= 0) ::close(fd_);
        ::unlink(path_.c_str());
    }
    ReleaseValve(const ReleaseValve&) = delete;
    ReleaseValve& operator=(const ReleaseValve&) = delete;

    const std::string& path() const { return path_; }
    // Lets one held answer go. One at a time: the engine reads a line per held answer.
    void release() { (void)!::write(fd_, "go\n", 3); }

private:
    std::string path_;
    int fd_ = -1;
};

// True while a process with this id exists (a zombie counts: it was not waited for).
inline bool processExists(qint64 pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace quelda::test
