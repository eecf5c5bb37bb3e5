// Speed of the CSV tables on a wide record: reading a 20,000-row table of 82 columns, and merging
// one row into it, against the bare cost of reading the file and splitting it into cells.
// Targets: parsing within 3x of the raw split, merging within 5x.
//
// Tables this large are read and written on several threads, so the times are real times.
// The table lives in VEXO_BENCH_DIR when set, else in /dev/shm (so that the rewrite measures the
// program, not the disk), else in the temporary folder.

#include "vexome/common/memory.hpp"
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "vexome/common/csv_table.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/merge_rows.hpp"

namespace bench {

enum class Market { kospi, kosdaq, konex };
constexpr auto codeTable(Market) {
    return vexo::makeCodeTable<Market>("Market", {{Market::kospi, "kospi", "J"},
                                                  {Market::kosdaq, "kosdaq", "Q"},
                                                  {Market::konex, "konex", "K"}});
}

struct WideRow {
    std::string stockDateTime;
    std::string value01;
    std::string value02;
    std::string value03;
    std::string value04;
    Market market{};
    std::string value06;
    std::string value07;
    std::string value08;
    std::string value09;
    std::string value10;
    std::string value11;
    std::string value12;
    std::string value13;
    std::string value14;
    std::string value15;
    std::string value16;
    std::string value17;
    std::string value18;
    std::string value19;
    std::optional<std::string> note20;
    std::string value21;
    std::string value22;
    std::string value23;
    std::string value24;
    std::string value25;
    std::string value26;
    std::string value27;
    std::string value28;
    std::string value29;
    std::string value30;
    std::string value31;
    std::string value32;
    std::string value33;
    std::string value34;
    std::string value35;
    std::string value36;
    std::string value37;
    std::string value38;
    std::string value39;
    std::optional<std::string> note40;
    std::string value41;
    std::string value42;
    std::string value43;
    std::string value44;
    std::string value45;
    std::string value46;
    std::string value47;
    std::string value48;
    std::string value49;
    std::string value50;
    std::string value51;
    std::string value52;
    std::string value53;
    std::string value54;
    std::string value55;
    std::string value56;
    std::string value57;
    std::string value58;
    std::string value59;
    std::optional<std::string> note60;
    std::string value61;
    std::string value62;
    std::string value63;
    std::string value64;
    std::string value65;
    std::string value66;
    std::string value67;
    std::string value68;
    std::string value69;
    std::string value70;
    std::string value71;
    std::string value72;
    std::string value73;
    std::string value74;
    std::optional<std::string> note75;
    std::string value76;
    std::string value77;
    std::string value78;
    std::string value79;
    std::string value80;
    std::string value81;

    VEXO_RECORD(WideRow, "WideRow",
                VEXO_FIELD(stockDateTime, "stockDateTime"),
                VEXO_FIELD(value01, "value01"),
                VEXO_FIELD(value02, "value02"),
                VEXO_FIELD(value03, "value03"),
                VEXO_FIELD(value04, "value04"),
                VEXO_FIELD(market, "market"),
                VEXO_FIELD(value06, "value06"),
                VEXO_FIELD(value07, "value07"),
                VEXO_FIELD(value08, "value08"),
                VEXO_FIELD(value09, "value09"),
                VEXO_FIELD(value10, "value10"),
                VEXO_FIELD(value11, "value11"),
                VEXO_FIELD(value12, "value12"),
                VEXO_FIELD(value13, "value13"),
                VEXO_FIELD(value14, "value14"),
                VEXO_FIELD(value15, "value15"),
                VEXO_FIELD(value16, "value16"),
                VEXO_FIELD(value17, "value17"),
                VEXO_FIELD(value18, "value18"),
                VEXO_FIELD(value19, "value19"),
                VEXO_FIELD(note20, "note20"),
                VEXO_FIELD(value21, "value21"),
                VEXO_FIELD(value22, "value22"),
                VEXO_FIELD(value23, "value23"),
                VEXO_FIELD(value24, "value24"),
                VEXO_FIELD(value25, "value25"),
                VEXO_FIELD(value26, "value26"),
                VEXO_FIELD(value27, "value27"),
                VEXO_FIELD(value28, "value28"),
                VEXO_FIELD(value29, "value29"),
                VEXO_FIELD(value30, "value30"),
                VEXO_FIELD(value31, "value31"),
                VEXO_FIELD(value32, "value32"),
                VEXO_FIELD(value33, "value33"),
                VEXO_FIELD(value34, "value34"),
                VEXO_FIELD(value35, "value35"),
                VEXO_FIELD(value36, "value36"),
                VEXO_FIELD(value37, "value37"),
                VEXO_FIELD(value38, "value38"),
                VEXO_FIELD(value39, "value39"),
                VEXO_FIELD(note40, "note40"),
                VEXO_FIELD(value41, "value41"),
                VEXO_FIELD(value42, "value42"),
                VEXO_FIELD(value43, "value43"),
                VEXO_FIELD(value44, "value44"),
                VEXO_FIELD(value45, "value45"),
                VEXO_FIELD(value46, "value46"),
                VEXO_FIELD(value47, "value47"),
                VEXO_FIELD(value48, "value48"),
                VEXO_FIELD(value49, "value49"),
                VEXO_FIELD(value50, "value50"),
                VEXO_FIELD(value51, "value51"),
                VEXO_FIELD(value52, "value52"),
                VEXO_FIELD(value53, "value53"),
                VEXO_FIELD(value54, "value54"),
                VEXO_FIELD(value55, "value55"),
                VEXO_FIELD(value56, "value56"),
                VEXO_FIELD(value57, "value57"),
                VEXO_FIELD(value58, "value58"),
                VEXO_FIELD(value59, "value59"),
                VEXO_FIELD(note60, "note60"),
                VEXO_FIELD(value61, "value61"),
                VEXO_FIELD(value62, "value62"),
                VEXO_FIELD(value63, "value63"),
                VEXO_FIELD(value64, "value64"),
                VEXO_FIELD(value65, "value65"),
                VEXO_FIELD(value66, "value66"),
                VEXO_FIELD(value67, "value67"),
                VEXO_FIELD(value68, "value68"),
                VEXO_FIELD(value69, "value69"),
                VEXO_FIELD(value70, "value70"),
                VEXO_FIELD(value71, "value71"),
                VEXO_FIELD(value72, "value72"),
                VEXO_FIELD(value73, "value73"),
                VEXO_FIELD(value74, "value74"),
                VEXO_FIELD(note75, "note75"),
                VEXO_FIELD(value76, "value76"),
                VEXO_FIELD(value77, "value77"),
                VEXO_FIELD(value78, "value78"),
                VEXO_FIELD(value79, "value79"),
                VEXO_FIELD(value80, "value80"),
                VEXO_FIELD(value81, "value81"))
};

} // namespace bench

namespace {

namespace fs = std::filesystem;
using bench::Market;
using bench::WideRow;

constexpr std::size_t rowCount = 20000;

fs::path tablePath;

// Numbers of a few digits in most cells, a longer text in some (beyond the short-string buffer),
// newest rows first.
std::vector<WideRow> makeRows() {
    std::vector<WideRow> rows(rowCount);
    std::uint64_t seed = 88172645463325252ull;
    auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (std::size_t i = 0; i < rowCount; ++i) {
        WideRow& row = rows[i];
        std::size_t column = 0;
        vexo::forEachMember<WideRow>(row, [&](const auto&, auto& value, std::string_view) {
            using M = std::remove_cvref_t<decltype(value)>;
            ++column;
            if constexpr (std::is_same_v<M, Market>) {
                value = static_cast<Market>(next() % 3);
            } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
                if (next() % 4) value = "note " + std::to_string(next() % 1000);
            } else if (column == 1) {
                char key[32];
                std::snprintf(key, sizeof key, "2024%04zu %06zu", 1231 - i / 1000, 999999 - i);
                value = key;
            } else if (column % 20 == 7) {
                value = "삼성전자우선주 " + std::to_string(next() % 100000);
            } else {
                value = std::to_string(next() % (column % 3 ? 1000000 : 1000));
            }
        });
    }
    return rows;
}

// The reference: the file read and cut into lines and cells, nothing decoded.
void BM_RawReadSplit(benchmark::State& state) {
    std::vector<std::string_view> cells;
    cells.reserve(vexo::fieldCount<WideRow> + 1);
    for (auto _ : state) {
        std::string text = vexo::readWholeFile(tablePath);
        vexo::CsvLines lines(text);
        std::string_view line;
        std::size_t total = 0;
        while (lines.next(line)) {
            vexo::splitCsvCells(line, cells);
            total += cells.size();
            benchmark::DoNotOptimize(cells.data());
        }
        if (total != (rowCount + 1) * vexo::fieldCount<WideRow>) state.SkipWithError("unexpected cell count");
        benchmark::DoNotOptimize(total);
    }
}

void BM_ReadCsv(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<WideRow> rows = vexo::readCsv<WideRow>(tablePath, true);
        if (rows.size() != rowCount) state.SkipWithError("unexpected row count");
        benchmark::DoNotOptimize(rows.data());
    }
}

// The merge rule of the price snapshots: a new row replaces the stored rows of its key, newest
// first.
std::vector<WideRow> newestFirst(const std::vector<WideRow>& added, std::vector<WideRow>&& stored) {
    return vexo::mergeReplacingKeys(added, std::move(stored), &WideRow::stockDateTime, std::greater<>());
}

void BM_MergeCsv(benchmark::State& state) {
    // A fresh capture of the newest row: it replaces the stored one, so the table keeps its size.
    std::vector<WideRow> added = vexo::readCsvTop<WideRow>(tablePath, true, 1);
    added.front().value01 = "42";
    for (auto _ : state) vexo::mergeCsv(added, tablePath, newestFirst);
    if (vexo::readCsvTop<WideRow>(tablePath, true, 1).front().value01 != "42")
        state.SkipWithError("the merged row is not on top");
}

// A capture newer than every stored row goes on top: every stored row moves down one place.
void BM_MergeCsvNewRow(benchmark::State& state) {
    std::vector<WideRow> added = vexo::readCsvTop<WideRow>(tablePath, true, 1);
    for (auto _ : state) {
        added.front().stockDateTime += "9";
        vexo::mergeCsv(added, tablePath, newestFirst);
    }
}

// What any decoder into these records pays before decoding a cell: the 20,000 rows allocated,
// built empty and destroyed.
void BM_RecordsFloor(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<WideRow> rows(rowCount);
        benchmark::DoNotOptimize(rows.data());
    }
}

// The rewrite half of a merge.
void BM_WriteCsv(benchmark::State& state) {
    const std::vector<WideRow> rows = vexo::readCsv<WideRow>(tablePath, true);
    for (auto _ : state) vexo::writeCsv(rows, tablePath);
}

BENCHMARK(BM_RawReadSplit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MergeCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MergeCsvNewRow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecordsFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the best real time of each benchmark (the median when only aggregates are reported) so
// the ratios can be printed after the run.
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

fs::path benchFolder() {
    if (const char* chosen = std::getenv("VEXO_BENCH_DIR"); chosen && *chosen) return chosen;
    if (vexo::isDirectoryExists("/dev/shm")) return "/dev/shm";
    return fs::temp_directory_path();
}

} // namespace

int main(int argc, char** argv) {
    vexo::keepFreedMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    tablePath = benchFolder() / ("vexo-csv-bench-" + std::to_string(::getpid()) + ".csv");
    vexo::writeCsv(makeRows(), tablePath);
    std::printf("table: %s, %zu rows of %zu columns, %ju bytes\n", tablePath.c_str(), rowCount,
                vexo::fieldCount<WideRow>, static_cast<std::uintmax_t>(fs::file_size(tablePath)));

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove(tablePath, ignored);

    const double raw = reporter.best("BM_RawReadSplit");
    std::printf("\nagainst BM_RawReadSplit (%.2f ms):\n", raw);
    int missed = 0;
    const auto ratio = [&](const char* label, const char* name, double target) {
        const double value = reporter.best(name) / raw;
        if (std::isnan(value)) return;
        if (target > 0) {
            std::printf("  %-12s %6.2f  (target %.2f)%s\n", label, value, target, value <= target ? "" : "  MISSED");
            missed += value > target;
        } else {
            std::printf("  %-12s %6.2f\n", label, value);
        }
    };
    ratio("parse/raw", "BM_ReadCsv", 3.0);
    ratio("merge/raw", "BM_MergeCsv", 5.0);
    ratio("merge-new/raw", "BM_MergeCsvNewRow", 0);
    ratio("records/raw", "BM_RecordsFloor", 0);
    ratio("write/raw", "BM_WriteCsv", 0);
    return missed ? 2 : 0;
}
