#pragma once

// Keeps the best time of each benchmark (the median when only aggregates are reported) so that
// ratios between benchmarks can be printed after the run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace vexo::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Which time a ratio compares: the thread's CPU time, or the wall-clock time (for work that
    // waits on files).
    enum class Time { cpu, real };

    explicit RatioReporter(Time time = Time::cpu) : time_(time) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double time = time_ == Time::cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                auto [slot, added] = iterations_.try_emplace(name, time);
                if (!added) slot->second = std::min(slot->second, time);
            } else if (run.aggregate_name == "median") {
                medians_[name] = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double best(const std::string& name) const {
        if (auto found = iterations_.find(name); found != iterations_.end()) return found->second;
        if (auto found = medians_.find(name); found != medians_.end()) return found->second;
        return std::numeric_limits<double>::quiet_NaN();
    }

private:
    Time time_;
    std::map<std::string, double> iterations_;
    std::map<std::string, double> medians_;
};

// Prints "  <label> <ratio>  (target <target>)", marked "MISSED" beyond the target, for the
// best time of `name` against that of `reference`; true when the target is missed. Nothing is
// printed, and nothing missed, when either did not run.
inline bool printRatio(const RatioReporter& reporter, const char* label, const char* name, const char* reference,
                       double target) {
    const double value = reporter.best(name) / reporter.best(reference);
    if (std::isnan(value)) return false;
    std::printf("  %-16s %6.2f  (target %.2f)%s\n", label, value, target, value <= target ? "" : "  MISSED");
    return value > target;
}

} // namespace vexo::bench
