#pragma once
// Helpers for tests that run the scripted fake engine or a real process.

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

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

// True while a process with this id exists (a zombie counts: it was not waited for).
inline bool processExists(qint64 pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace quelda::test
