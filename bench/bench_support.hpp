#pragma once

// What every benchmark here shares: the ratios printed after the run, and the folder for files.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "vexome/common/files.hpp"
#include "vexome/quotations/minute_price.hpp"

namespace vexo::bench {

// Keeps the best time of each benchmark (the median when only aggregates are reported) so that
// ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Measure { realTime, cpuTime };
    explicit RatioReporter(Measure measure = Measure::realTime) : measure_(measure) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            const double time = measure_ == Measure::cpuTime ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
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

    bool failed = false; // some run reported an error

    double best(const std::string& name) const {
        if (auto found = iterations.find(name); found != iterations.end()) return found->second;
        if (auto found = medians.find(name); found != medians.end()) return found->second;
        return std::numeric_limits<double>::quiet_NaN();
    }

private:
    Measure measure_;
    std::map<std::string, double> iterations;
    std::map<std::string, double> medians;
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

// A fixed sequence, so that every run measures the same data.
inline std::uint64_t nextRandom() {
    static std::uint64_t seed = 88172645463325252ull;
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
}

inline std::string price() { return std::to_string(50000 + nextRandom() % 30000); }

// `count` minute candles of the day, newest first, the newest at `newestMinute` (minutes since
// midnight), one a minute.
inline std::vector<MinutePriceResult::OutputPrice> minuteCandles(const std::string& day, int newestMinute,
                                                                 std::size_t count) {
    std::vector<MinutePriceResult::OutputPrice> rows(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int minute = newestMinute - static_cast<int>(i);
        char time[16];
        std::snprintf(time, sizeof time, "%02d%02d00", minute / 60, minute % 60);
        rows[i].stockBusinessDate = day;
        rows[i].stockConclusionTime = time;
        rows[i].accumulatedTradingAmount = std::to_string(nextRandom() % 1000000000000ull);
        rows[i].currentStockPrice = price();
        rows[i].stockOpenningPrice = price();
        rows[i].highestStockPrice = price();
        rows[i].lowestStockPrice = price();
        rows[i].conclusionVolume = std::to_string(nextRandom() % 100000);
    }
    return rows;
}

// VEXO_BENCH_DIR when set, else /dev/shm (so that writes measure the program, not the disk),
// else the temporary folder.
inline std::filesystem::path benchFolder() {
    if (const char* chosen = std::getenv("VEXO_BENCH_DIR"); chosen && *chosen) return chosen;
    if (isDirectoryExists("/dev/shm")) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

} // namespace vexo::bench
