#include "cli_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <cctype>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace quelda::test {

namespace {

// A safety net only: a reply that has not come after this long is not coming.
constexpr int kReplyDeadlineMs = 60'000;

void writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;   // the program has gone; the missing reply tells the test
        done += static_cast<size_t>(n);
    }
}

// Appends what is available; false at the end of the stream.
bool readSome(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into.append(buffer, static_cast<size_t>(n));
        return true;
    }
}

} // namespace

CliProcess::CliProcess(const std::vector<std::string>& arguments, const Environment& environment) {
    std::signal(SIGPIPE, SIG_IGN);   // a program that died must fail the test, not kill it
    int toChild[2], fromChild[2], errFromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0 ||
        ::pipe2(errFromChild, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return;
    }

    std::vector<std::string> argv{cliPath()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> rawArgv;
    for (auto& a : argv) rawArgv.push_back(a.data());
    rawArgv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        ::dup2(errFromChild[1], 2);
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        ::execv(rawArgv[0], rawArgv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    ::close(errFromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    errFd_ = errFromChild[0];
}

CliProcess::~CliProcess() { finish(); }

void CliProcess::send(const std::string& line) {
    if (in_ >= 0) writeAll(in_, line + "\n");
}

std::string CliProcess::ask(const std::string& line) {
    send(line);
    for (;;) {
        const size_t end = pendingOut_.find('\n');
        if (end != std::string::npos) {
            std::string reply = pendingOut_.substr(0, end);
            pendingOut_.erase(0, end + 1);
            return reply;
        }
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, kReplyDeadlineMs) <= 0 || !readSome(out_, pendingOut_))
            return "<no reply>";
    }
}

nlohmann::json CliProcess::show() {
    const std::string line = ask("show");
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded()) ADD_FAILURE() << "show gave no JSON: " << line;
    return parsed;
}

void CliProcess::closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
}

int CliProcess::finish() {
    if (pid_ <= 0 || finished_) return exitStatus_;
    finished_ = true;
    closeInput();
    // Both streams to their end, so a chatty program cannot block on a full pipe.
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        pollfd fds[2] = {{outOpen ? out_ : -1, POLLIN, 0}, {errOpen ? errFd_ : -1, POLLIN, 0}};
        if (::poll(fds, 2, kReplyDeadlineMs) <= 0) {
            ADD_FAILURE() << "quelda-cli did not end";
            ::kill(pid_, SIGKILL);
            break;
        }
        if (outOpen && fds[0].revents) outOpen = readSome(out_, pendingOut_);
        if (errOpen && fds[1].revents) errOpen = readSome(errFd_, err_);
    }
    ::close(out_);
    ::close(errFd_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitStatus_;
}

namespace {

// The state letter and the parent id from /proc/<pid>/stat; the command name before them is
// in parentheses and may hold blanks, so the fields are read after its closing one.
bool readStat(pid_t pid, char& state, pid_t& parent) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(stat.substr(close + 1));
    return static_cast<bool>(fields >> state >> parent);
}

} // namespace

std::vector<pid_t> childProcesses(pid_t parent) {
    std::vector<pid_t> children;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        char state = 0;
        pid_t ppid = 0;
        if (readStat(pid, state, ppid) && ppid == parent) children.push_back(pid);
    }
    return children;
}

bool processRunning(pid_t pid) {
    char state = 0;
    pid_t parent = 0;
    return readStat(pid, state, parent) && state != 'Z' && state != 'X';
}

ScratchFolder::ScratchFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path dir =
        fs::temp_directory_path() / ("quelda-cli-test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    dir_ = dir.string();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string ScratchFolder::path(const std::string& name) const { return (fs::path(dir_) / name).string(); }

void ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
}

std::string ScratchFolder::read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace quelda::test
