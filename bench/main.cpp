// quelda-bench: runs every figure, then prints the literal rules' figures next to the fast
// path's where both were measured, with the speed-up.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "workloads.h"

#ifdef QUELDA_BENCH_VIEW
#include <QApplication>
#endif

namespace {

// Keeps the console output and remembers the real time per iteration of every run by name.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime() /
                                                 benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    // Figures named "<what>/oracle" and "<what>/fast" side by side.
    void printComparison() const {
        std::printf("\n%-46s %14s %14s %10s\n", "literal rules (oracle) vs fast path", "oracle",
                    "fast", "speed-up");
        for (const auto& [name, oracleSeconds] : seconds_) {
            const auto cut = name.rfind("/oracle");
            if (cut == std::string::npos) continue;
            const std::string what = name.substr(0, cut);
            const auto fast = seconds_.find(what + "/fast");
            if (fast == seconds_.end()) continue;
            std::printf("%-46s %11.3f ms %11.3f ms %9.0fx\n", what.c_str(), oracleSeconds * 1e3,
                        fast->second * 1e3, oracleSeconds / fast->second);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv) {
#ifdef QUELDA_BENCH_VIEW
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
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
