#pragma once

// Keeps the best time of each benchmark (the median when only aggregates are reported) so that
// ratios between benchmarks can be printed after the run.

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
            if (run.error_occurred) continue;
            const double time = run.GetAdjustedCPUTime();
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
    std::map<std::string, double> iterations_;
    std::map<std::string, double> medians_;
};

} // namespace vexo::bench
