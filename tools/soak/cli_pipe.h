#pragma once
// quelda-cli as a child process: one command line written, one reply line read, the way a
// script drives it. A reply that does not come within the deadline is reported, not waited for.

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace quelda::soak {

class CliPipe {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    CliPipe(const std::string& program, const std::vector<std::string>& arguments,
            const Environment& environment, int replyDeadlineMs);
    ~CliPipe();
    CliPipe(const CliPipe&) = delete;
    CliPipe& operator=(const CliPipe&) = delete;

    bool started() const { return pid_ > 0; }
    // The reply line without its line end; false when none came (the program ended or hung).
    bool ask(const std::string& line, std::string& reply);
    // A line that gets no reply (quit, blank lines).
    void send(const std::string& line);
    // Closes the input and waits for the end; the exit status, or -1 for a signal or a hang.
    int finish();
    // Everything the program wrote to standard error (read once it has finished).
    const std::string& errorOutput() const { return err_; }
    // What it wrote after the last reply line (whole once it has finished).
    const std::string& outputAfterReplies() const { return pendingOut_; }
    pid_t pid() const { return pid_; }
    // True when finish() had to kill a program that would not end.
    bool hung() const { return hung_; }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int errFd_ = -1;
    int deadlineMs_;
    std::string pendingOut_;
    std::string err_;
    bool finished_ = false;
    bool hung_ = false;
    int exitStatus_ = -1;
};

} // namespace quelda::soak
