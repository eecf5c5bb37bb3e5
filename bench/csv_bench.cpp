// Speed of the CSV tables the console really writes, on one thread:
// - a month of price captures: 8,000 rows of the 82-column snapshot record, read, and merged with
//   a fresh capture of the newest row;
// - 250 minute-candle day files of 400 rows each (8 columns), read one after another;
// each against the bare cost of reading the same files and cutting them into lines and cells.
// Targets: the month table's read within 4x and its merge within 6x; the day files' read within
// 2.5x. Exits 2 when one is missed.
//
// The files live in VEXO_BENCH_DIR when set, else in /dev/shm (so that the rewrite measures the
// program, not the disk), else in the temporary folder.

#include <benchmark/benchmark.h>
#include "bench_support.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/common/csv_cells.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/merge_rows.hpp"
#include "vexome/quotations/capture_price.hpp"
#include "vexome/quotations/minute_price.hpp"

namespace {

namespace fs = std::filesystem;
using vexo::CapturePrice;
using Candle = vexo::MinutePriceResult::OutputPrice;

constexpr std::size_t monthRows = 8000;
constexpr std::size_t dayFiles = 250;
constexpr std::size_t dayRows = 400;

fs::path folder;
fs::path monthTable;
std::vector<fs::path> dayTables;

using vexo::bench::price;

// Prices, volumes and ratios as the broker writes them; codes in their fields; newest first.
std::vector<CapturePrice> makeCaptures() {
    std::vector<CapturePrice> rows(monthRows);
    for (std::size_t i = 0; i < monthRows; ++i) {
        CapturePrice& row = rows[i];
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "202403%02zu", 31 - i / 400);
        row.stockBusinessDate = stamp;
        std::snprintf(stamp, sizeof stamp, "%06zu", 153000 - i % 400 * 15);
        row.captureTime = stamp;
        vexo::forEachMember<vexo::CurrentPriceResult::OutputDetail>(
            row.price, [&](const auto&, auto& value, std::string_view) {
                using M = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<M, std::string>) value = price();
                else if constexpr (std::is_same_v<M, std::optional<std::string>>) value = "전기·전자";
            });
    }
    return rows;
}

std::vector<Candle> makeCandles(std::size_t day) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "2024%04zu", 101 + day);
    return vexo::bench::minuteCandles(stamp, 15 * 60 + 59, dayRows);
}

// The reference: the files read and cut into lines and cells, nothing decoded.
std::size_t rawReadSplit(const fs::path& path) {
    static std::vector<std::string_view> cells;
    const std::string text = vexo::readWholeFile(path);
    vexo::CsvLines lines(text);
    std::string_view line;
    std::size_t total = 0;
    while (lines.next(line)) {
        vexo::splitCsvCells(line, cells);
        total += cells.size();
        benchmark::DoNotOptimize(cells.data());
    }
    return total;
}

void BM_MonthRawReadSplit(benchmark::State& state) {
    for (auto _ : state)
        if (rawReadSplit(monthTable) != (monthRows + 1) * vexo::fieldCount<CapturePrice>)
            state.SkipWithError("unexpected cell count");
}

void BM_MonthRead(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<CapturePrice> rows = vexo::readCsv<CapturePrice>(monthTable, true);
        if (rows.size() != monthRows) state.SkipWithError("unexpected row count");
        benchmark::DoNotOptimize(rows.data());
    }
}

// The merge rule of the price captures: a new row replaces the stored rows of its stamp, newest
// first.
std::vector<CapturePrice> newestFirst(const std::vector<CapturePrice>& added, std::vector<CapturePrice>&& stored) {
    return vexo::mergeReplacingKeys(added, std::move(stored), &CapturePrice::stockDateTime, std::greater<>());
}

void BM_MonthMerge(benchmark::State& state) {
    // A fresh capture of the newest row: it replaces the stored one, so the table keeps its size.
    std::vector<CapturePrice> added = vexo::readCsvTop<CapturePrice>(monthTable, true, 1);
    added.front().price.currentStockPrice = "42";
    for (auto _ : state) vexo::mergeCsv(added, monthTable, newestFirst);
    if (vexo::readCsvTop<CapturePrice>(monthTable, true, 1).front().price.currentStockPrice != "42")
        state.SkipWithError("the merged row is not on top");
}

void BM_DaysRawReadSplit(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t total = 0;
        for (const fs::path& day : dayTables) total += rawReadSplit(day);
        if (total != dayFiles * (dayRows + 1) * vexo::fieldCount<Candle>) state.SkipWithError("unexpected cell count");
    }
}

void BM_DaysRead(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t total = 0;
        for (const fs::path& day : dayTables) total += vexo::readCsv<Candle>(day, true).size();
        if (total != dayFiles * dayRows) state.SkipWithError("unexpected row count");
    }
}

BENCHMARK(BM_MonthRawReadSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DaysRawReadSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DaysRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    folder = vexo::bench::benchFolder() / ("vexo-csv-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    monthTable = folder / "prices-20240301.csv";
    vexo::writeCsv(makeCaptures(), monthTable);
    for (std::size_t day = 0; day < dayFiles; ++day) {
        dayTables.push_back(folder / ("candle-" + std::to_string(day) + ".csv"));
        vexo::writeCsv(makeCandles(day), dayTables.back());
    }
    std::printf("month table: %zu rows of %zu columns, %ju bytes; %zu day files of %zu rows, %ju bytes each\n",
                monthRows, vexo::fieldCount<CapturePrice>, static_cast<std::uintmax_t>(fs::file_size(monthTable)),
                dayFiles, dayRows, static_cast<std::uintmax_t>(fs::file_size(dayTables.front())));

    vexo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    int missed = 0;
    const auto ratio = [&](const char* label, const char* name, const char* reference, double target) {
        const double value = reporter.best(name) / reporter.best(reference);
        if (std::isnan(value)) return;
        std::printf("  %-16s %6.2f  (target %.2f)%s\n", label, value, target, value <= target ? "" : "  MISSED");
        missed += value > target;
    };
    std::printf("\nagainst the raw read and split of the same files:\n");
    ratio("month read/raw", "BM_MonthRead", "BM_MonthRawReadSplit", 4.0);
    ratio("month merge/raw", "BM_MonthMerge", "BM_MonthRawReadSplit", 6.0);
    ratio("days read/raw", "BM_DaysRead", "BM_DaysRawReadSplit", 2.5);
    return missed ? 2 : 0;
}
