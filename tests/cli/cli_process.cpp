/*
 * Runs quelda-cli as a child process for the tests, and gives them scratch files and a look at the
 * process table. A command line goes out through a pipe and its reply comes back as text, or
 * parsed where JSON is expected. Trouble with the program is recorded as a test failure without
 * stopping the test, so callers still get a value. The process helpers read /proc and so need
 * Linux.
 */
#include "tests/cli/cli_process.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace quelda::test {

// A safety net only: a reply that has not come after this long is not coming.
constexpr int kReplyDeadlineMs = 60'000;

namespace {

// The pipe starts the launcher's first word itself, so that word is left out here: {prlimit,
// --fsize=100} with {game.dvk} gives --fsize=100, the path of quelda-cli, game.dvk.
std::vector<std::string> launched(const std::vector<std::string>& launcher,
                                  const std::vector<std::string>& arguments) {
    if (launcher.empty()) return arguments;
    std::vector<std::string> all(launcher.begin() + 1, launcher.end());
    all.push_back(cliPath());
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

} // namespace

CliProcess::CliProcess(const std::vector<std::string>& arguments, const Environment& environment,
                       const std::vector<std::string>& launcher)
    : pipe_(launcher.empty() ? cliPath() : launcher.front(), launched(launcher, arguments), environment,
            kReplyDeadlineMs) {
    if (!pipe_.started()) ADD_FAILURE() << "quelda-cli did not start";
}

std::string CliProcess::ask(const std::string& line) {
    std::string reply;
    return pipe_.ask(line, reply) ? reply : "<no reply>";
}

nlohmann::json CliProcess::show() {
    const std::string line = ask("show");
    // With exceptions off, text such as "<no reply>" parses to a discarded value, which can be
    // reported together with the line.
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded()) ADD_FAILURE() << "show gave no JSON: " << line;
    return parsed;
}

// The destructor calls this too, so it runs a second time after a test that has called it itself.
int CliProcess::finish() {
    const int status = pipe_.finish();
    if (pipe_.hung()) ADD_FAILURE() << "quelda-cli did not end";
    return status;
}

namespace {

// The state letter and the parent id from /proc/<pid>/stat; the command name before them is
// in parentheses and may hold blanks, so the fields are read after its closing one.
bool readStat(pid_t pid, char& state, pid_t& parent) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t close = stat.rfind(')');
    // The process may end before its file is read; the text is then empty and the answer is false.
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

// Works only inside a running test, whose name it takes, and one at a time: a second folder in the
// same test would have the same path and empty the first.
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
    // An exception leaving a destructor would end the whole test program, so errors are dropped.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string ScratchFolder::path(const std::string& name) const { return (fs::path(dir_) / name).string(); }

void ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
}

std::string ScratchFolder::read(const std::string& name) const {
    // A file that cannot be opened reads as empty.
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace quelda::test
