// quelda-bench: runs every figure, then prints the literal rules' figures next to the fast
// path's where both were measured, with the speed-up.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <QApplication>

#include "bench/workloads.h"

namespace {

// Keeps the console output and remembers the real time per iteration of every run by name.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // "<what>/literal/iterations:2/manual_time" and "<what>/fast/manual_time" pair up.
            const std::string name = run.benchmark_name();
            for (const char* side : {"/literal", "/fast"}) {
                const auto at = name.find(side);
                if (at == std::string::npos) continue;
                const double seconds =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                (side[1] == 'l' ? literal_ : fast_)[name.substr(0, at)] = seconds;
            }
        }
    }

    // Figures measured both ways, side by side.
    void printComparison() const {
        std::printf("\n%-40s %14s %14s %10s\n", "literal rules (reference) vs fast path", "literal",
                    "fast", "speed-up");
        for (const auto& [what, literalSeconds] : literal_) {
            const auto fast = fast_.find(what);
            if (fast == fast_.end()) continue;
            std::printf("%-40s %11.3f ms %11.4f ms %9.0fx\n", what.c_str(), literalSeconds * 1e3,
                        fast->second * 1e3, literalSeconds / fast->second);
        }
    }

private:
    std::map<std::string, double> literal_, fast_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("workload 19x19", quelda::bench::game19().summary);
    benchmark::AddCustomContext("workload 9x9", quelda::bench::game9().summary);
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printComparison();
    benchmark::Shutdown();
    return 0;
}
