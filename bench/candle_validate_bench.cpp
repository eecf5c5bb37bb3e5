// Speed of "candle validate" over a year of minute files: 20 products, 250 business days each,
// every file a complete day from 09:00 to 15:30 (391 candles, newest first). It walks data/,
// reads every file and judges it; against it, the bare cost of reading the same files and
// cutting them into lines. Target: within 1.5x. Exits 2 when it is missed. Both are compared
// by the thread's CPU time, reading included (the files are in memory): on a busy machine the
// wall clock mostly measures the other work.
//
// The tree lives in VEXO_BENCH_DIR when set, else in /dev/shm, else in the temporary folder.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.hpp"
#include "candle_validation.hpp"
#include "vexome/common/csv_cells.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/dates.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/output.hpp"
#include "vexome/quotations/minute_price.hpp"

namespace {

namespace fs = std::filesystem;
using Candle = vexo::MinutePriceResult::OutputPrice;

constexpr int products = 20;
constexpr int businessDays = 250;
constexpr int candlesADay = 391; // 09:00 to 15:30

std::vector<fs::path> files;

// The weekdays of 2024, up to the count wanted.
std::vector<std::string> tradingDays() {
    std::vector<std::string> days;
    vexo::Date date = *vexo::dateFrom("20240102", "120000");
    while (static_cast<int>(days.size()) < businessDays) {
        const auto weekday = std::chrono::weekday(std::chrono::floor<std::chrono::days>(date));
        if (weekday != std::chrono::Saturday && weekday != std::chrono::Sunday) days.push_back(vexo::yyyyMMdd(date));
        date += std::chrono::hours(24);
    }
    return days;
}

void BM_RawReadSplit(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t lines = 0;
        for (const fs::path& file : files) {
            const std::string text = vexo::readWholeFile(file);
            vexo::CsvLines split(text);
            std::string_view line;
            while (split.next(line)) {
                ++lines;
                benchmark::DoNotOptimize(line.data());
            }
        }
        if (lines != files.size() * (candlesADay + 1)) state.SkipWithError("unexpected line count");
    }
}

void BM_CandleValidate(benchmark::State& state) {
    std::string last;
    const vexo::OutputSink before = vexo::replaceOutputSink([&](std::string_view line) { last = line; });
    for (auto _ : state) vexo::validateAllCsvs(vexo::CandleFilePeriod::min);
    vexo::replaceOutputSink(before);
    if (last != "DONE csv valid " + std::to_string(files.size())) state.SkipWithError(("unexpected: " + last).c_str());
}

// Repeated, the best of each kept: other work on the machine only ever adds time.
BENCHMARK(BM_RawReadSplit)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_CandleValidate)->Unit(benchmark::kMillisecond)->Repetitions(7);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The validation walks data/ of the working directory, as the console does.
    const fs::path folder = vexo::bench::benchFolder() / ("vexo-candle-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    std::uintmax_t bytes = 0;
    for (const std::string& day : tradingDays()) {
        const std::vector<Candle> candles = vexo::bench::minuteCandles(day, 15 * 60 + 30, candlesADay);
        for (int product = 0; product < products; ++product) {
            char productNo[8];
            std::snprintf(productNo, sizeof productNo, "%06d", 5930 + product * 10);
            const fs::path dir = fs::path("data") / productNo / "min";
            fs::create_directories(dir);
            files.push_back(dir / ("candle-" + day + ".csv"));
            vexo::writeCsv(candles, files.back());
            bytes += fs::file_size(files.back());
        }
    }
    std::printf("%zu minute files of %d candles, %ju bytes in all\n", files.size(), candlesADay,
                static_cast<std::uintmax_t>(bytes));

    vexo::bench::RatioReporter reporter(vexo::bench::RatioReporter::Measure::cpuTime);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    std::printf("\nagainst the raw read and line split of the same files:\n");
    const bool missed =
        vexo::bench::printRatio(reporter, "validate/raw", "BM_CandleValidate", "BM_RawReadSplit", 1.5);
    return missed ? 2 : 0;
}
