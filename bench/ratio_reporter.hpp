#pragma once

// A console reporter that keeps the best time of each benchmark (the median when only
// aggregates are reported), so that a benchmark's main can print ratios after the run, and
// notes whether any run failed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace vexo::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            const double time = run.GetAdjustedCPUTime();
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                auto [slot, added] = iterations.try_emplace(name, time);
                if (!added) slot->second = std::min(slot->second, time);
            } else if (run.aggregate_name == "median") {
                medians[name] = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double best(const std::string& name) const {
        if (auto found = iterations.find(name); found != iterations.end()) return found->second;
        if (auto found = medians.find(name); found != medians.end()) return found->second;
        return std::numeric_limits<double>::quiet_NaN();
    }
    bool failed = false;

private:
    std::map<std::string, double> iterations;
    std::map<std::string, double> medians;
};

} // namespace vexo::bench
