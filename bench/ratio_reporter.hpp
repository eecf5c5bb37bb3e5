#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace vexo::bench {

// Keeps the best time of each benchmark (the median when only aggregates are reported) so that
// ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double time = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Iteration) keepBest(iterations, run.run_name.function_name, time);
            else if (run.aggregate_name == "median") medians[run.run_name.function_name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double best(const std::string& name) const {
        if (auto found = iterations.find(name); found != iterations.end()) return found->second;
        if (auto found = medians.find(name); found != medians.end()) return found->second;
        return std::numeric_limits<double>::quiet_NaN();
    }

private:
    static void keepBest(std::map<std::string, double>& times, const std::string& name, double time) {
        auto [slot, added] = times.try_emplace(name, time);
        if (!added) slot->second = std::min(slot->second, time);
    }

    std::map<std::string, double> iterations;
    std::map<std::string, double> medians;
};

} // namespace vexo::bench
