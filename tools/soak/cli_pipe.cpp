/*
 * Runs a program as a child with its three standard streams on pipes and talks to it line by line.
 * The constructor forks and executes, send writes a line, ask also reads until a whole reply line
 * has come, and finish closes the input, collects the rest of both outputs and reaps the child.
 * The destructor calls finish, so an object left unfinished still reaps its child.
 */
#include "tools/soak/cli_pipe.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quelda::soak {

namespace {

void writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;   // the program has gone: the missing reply tells
        done += static_cast<size_t>(n);
    }
}

// Appends what is there; false at the end of the stream.
bool readSome(int fd, std::string& into) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into.append(buffer, static_cast<size_t>(n));
        return true;
    }
}

} // namespace

CliPipe::CliPipe(const std::string& program, const std::vector<std::string>& arguments,
                 const Environment& environment, int replyDeadlineMs)
    : deadlineMs_(replyDeadlineMs) {
    // Without this, writing to a child that has ended would kill this process by SIGPIPE; with it,
    // write fails and writeAll returns. The setting holds for the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2], errFromChild[2];
    // Close-on-exec drops the pipe ends at execv, while the dup2 copies stay open. A child that
    // kept the write end of its own input would not see the end of it when finish closes in_.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return;
    if (::pipe2(fromChild, O_CLOEXEC) != 0 || ::pipe2(errFromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }
    std::vector<std::string> argv{program};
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

CliPipe::~CliPipe() { finish(); }

void CliPipe::send(const std::string& line) {
    if (in_ >= 0) writeAll(in_, line + "\n");
}

bool CliPipe::ask(const std::string& line, std::string& reply) {
    send(line);
    for (;;) {
        // Bytes after the line end stay in pendingOut_ for the next ask: "ok" plus half of the
        // next line gives "ok" now.
        const size_t end = pendingOut_.find('\n');
        if (end != std::string::npos) {
            reply = pendingOut_.substr(0, end);
            pendingOut_.erase(0, end + 1);
            return true;
        }
        // The deadline runs anew for each wait, so it limits silence, not the time of the whole
        // reply.
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, deadlineMs_) <= 0 || !readSome(out_, pendingOut_)) {
            reply.clear();
            return false;
        }
    }
}

int CliPipe::finish() {
    // A second call, such as the destructor's, returns the stored status.
    if (pid_ <= 0 || finished_) return exitStatus_;
    finished_ = true;
    if (in_ >= 0) ::close(in_);
    in_ = -1;

    // Drain both outputs so the program cannot block on a full pipe while it ends.
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        // poll skips a negative descriptor, so a stream that has ended is no longer waited for.
        pollfd fds[2] = {{outOpen ? out_ : -1, POLLIN, 0}, {errOpen ? errFd_ : -1, POLLIN, 0}};
        if (::poll(fds, 2, deadlineMs_) <= 0) break;
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) outOpen = readSome(out_, pendingOut_);
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) errOpen = readSome(errFd_, err_);
    }
    ::close(out_);
    ::close(errFd_);

    int status = 0;
    if (outOpen || errOpen) {
        // It did not end: a hang is a fault of its own; take the process down.
        hung_ = true;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        exitStatus_ = -1;
        return exitStatus_;
    }
    if (::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) exitStatus_ = WEXITSTATUS(status);
    return exitStatus_;
}

} // namespace quelda::soak
