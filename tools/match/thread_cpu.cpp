#include "tools/match/thread_cpu.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace quelda::match {

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double cpuOf(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// User and system time from a /proc stat file: fields 14 and 15, counted after the command
// name's closing parenthesis (the name may hold blanks and parentheses of its own).
std::optional<double> statCpuSeconds(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    if (!std::getline(file, line)) return std::nullopt;
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    for (int i = 3; i <= 13; ++i) fields >> field;
    double user = 0, system = 0;
    if (!(fields >> user >> system)) return std::nullopt;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

double workerThreadsCpuSeconds() { return cpuOf(RUSAGE_SELF) - cpuOf(RUSAGE_THREAD); }

std::optional<double> workerThreadsCpuSeconds(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid);
    const std::optional<double> all = statCpuSeconds(dir + "/stat");
    const std::optional<double> main = statCpuSeconds(dir + "/task/" + std::to_string(pid) + "/stat");
    if (!all || !main) return std::nullopt;
    return *all - *main;
}

} // namespace quelda::match
