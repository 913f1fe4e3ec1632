#pragma once
// Drives quelda-cli as another program would: one command line written, one reply line read,
// with the program's input kept open in between (so an unflushed reply shows as no reply).

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include <nlohmann/json.hpp>

#include "tools/soak/cli_pipe.h"

namespace quelda::test {

// (3, 3), (7, 7), (5, 5) as a record file.
inline const std::string kThreeMoves("\x03\x00"
                                     "\x03\x00\x00\x00\x03\x00\x00\x00"
                                     "\x07\x00\x00\x00\x07\x00\x00\x00"
                                     "\x05\x00\x00\x00\x05\x00\x00\x00",
                                     26);

inline const char* cliPath() { return QUELDA_CLI_PATH; }

class CliProcess {
public:
    using Environment = soak::CliPipe::Environment;

    // `launcher`, when given, runs the program: its words come first, then quelda-cli and its
    // arguments (prlimit with its options, say).
    explicit CliProcess(const std::vector<std::string>& arguments = {},
                        const Environment& environment = {},
                        const std::vector<std::string>& launcher = {});
    ~CliProcess() { finish(); }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // Writes the line and returns the next reply line without its line end, or "<no reply>"
    // when the program ends (or says nothing for a minute) instead.
    std::string ask(const std::string& line);
    // Writes a line that gets no reply (blank lines, quit).
    void send(const std::string& line) { pipe_.send(line); }
    nlohmann::json show();

    // Closes the program's input and waits for its end; returns the exit status (-1 when it
    // did not exit normally). Whatever it wrote after the last reply is kept.
    int finish();
    const std::string& outputAfterReplies() const { return pipe_.outputAfterReplies(); }
    pid_t pid() const { return pipe_.pid(); }
    const std::string& errorOutput() const { return pipe_.errorOutput(); }

private:
    soak::CliPipe pipe_;
};

// The processes whose parent is `parent`, as /proc lists them now.
std::vector<pid_t> childProcesses(pid_t parent);
// True while the process exists and has not ended (a zombie has ended).
bool processRunning(pid_t pid);

// Files for one test in a fresh folder of their own, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const;
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::string dir_;
};

} // namespace quelda::test
