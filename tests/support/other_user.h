#pragma once
// Runs part of a test in a forked child, as another user where the test runs as root: the way
// to show what one user's save can do to another's files, or what is left when a save is killed.

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quelda::test {

struct UserId {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

struct ChildOutcome {
    int status;           // the exit code, or 128 + the signal that ended the child
    std::string output;   // what the body returned
};

// `body` runs in the child, as `user` when given (switching needs root); what it returns comes
// back as `output`. The child never returns into the test: gtest's checks belong to the parent.
inline ChildOutcome runInChild(const std::optional<UserId>& user, const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return {-1, ""};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        if (user && (::setgroups(user->groups.size(), user->groups.data()) != 0 ||
                     ::setresgid(user->gid, user->gid, user->gid) != 0 ||
                     ::setresuid(user->uid, user->uid, user->uid) != 0))
            ::_exit(125);
        const std::string output = body();
        for (size_t done = 0; done < output.size();) {
            const ssize_t n = ::write(channel[1], output.data() + done, output.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    ChildOutcome outcome{-1, ""};
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        outcome.output.append(buffer, static_cast<size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid)
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

} // namespace quelda::test
