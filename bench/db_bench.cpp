// Speed of the candle databases, on one thread:
// - building one product-year (250 minute files of 540 rows, 135,000 candles) with the "db"
//   command's build (pause at zero), against raw LMDB doing the same work: one environment and
//   one transaction per file with the same flags, the same look-up before every put, the same
//   keys and values;
// - selecting one day, reported beside a raw cursor walk of the whole year's store, which the
//   select reads all of.
// Target: the build within 2x of the raw work. Exits 2 when it is missed.
//
// The files live in VEXO_BENCH_DIR when set, else in /dev/shm, else in the temporary folder.

#include <benchmark/benchmark.h>
#include <lmdb.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console.hpp"
#include "bench_support.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/quotations/candle_data.hpp"

namespace {

namespace fs = std::filesystem;
using Candle = vexo::MinutePriceResult::OutputPrice;

constexpr int dayFiles = 250;
constexpr int minutesPerDay = 540; // 09:00 to 17:59
const std::string productNo = "123456";

vexo::VexoConsole* console = nullptr;
std::vector<fs::path> csvFiles;
std::vector<std::vector<vexo::CandleData>> packedFiles; // the same items, file by file

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<Candle> dayCandles(int day, const std::string& date) {
    std::vector<Candle> candles;
    for (int minute = minutesPerDay - 1; minute >= 0; --minute) { // newest first, as collected
        const int price = 60000 + (day * 37 + minute * 11) % 9000;
        candles.push_back({date, twoDigits(9 + minute / 60) + twoDigits(minute % 60) + "00",
                           std::to_string(1'000'000'000LL + day * 1'000'000LL + minute * 1000), std::to_string(price),
                           std::to_string(price - 100), std::to_string(price + 200), std::to_string(price - 300),
                           std::to_string(minute * 13 % 70000)});
    }
    return candles;
}

fs::path storePath() { return vexo::VexoConsole::candleMinuteDBPath(productNo, "2024"); }

void removeStore(benchmark::State& state) {
    state.PauseTiming();
    std::error_code ignored;
    fs::remove_all("data-db", ignored);
    state.ResumeTiming();
}

void BM_Build(benchmark::State& state) {
    for (auto _ : state) {
        removeStore(state);
        console->onCandleDB_Build({productNo, "2024"});
    }
}

void check(benchmark::State& state, int rc) {
    if (rc != MDB_SUCCESS) state.SkipWithError(mdb_strerror(rc));
}

struct RawStore {
    MDB_env* env = nullptr;
    MDB_txn* txn = nullptr;
    MDB_dbi dbi = 0;
};

// The environment with the store's settings, a write transaction and the main table.
RawStore openRaw(benchmark::State& state, const fs::path& store) {
    RawStore raw;
    check(state, mdb_env_create(&raw.env));
    mdb_env_set_maxreaders(raw.env, 10);
    mdb_env_set_mapsize(raw.env, size_t{0x10000000000});
    check(state, mdb_env_open(raw.env, store.c_str(), MDB_NOSYNC, 0664));
    check(state, mdb_txn_begin(raw.env, nullptr, 0, &raw.txn));
    check(state, mdb_dbi_open(raw.txn, nullptr, MDB_CREATE | MDB_DUPSORT, &raw.dbi));
    return raw;
}

// What the build asks of LMDB, without the files, the packing and the store's layers.
void BM_RawPuts(benchmark::State& state) {
    for (auto _ : state) {
        removeStore(state);
        const fs::path store = storePath();
        for (const auto& items : packedFiles) {
            fs::create_directories(store);
            auto [env, txn, dbi] = openRaw(state, store);
            MDB_stat stat;
            mdb_stat(txn, dbi, &stat);
            for (const auto& item : items) {
                MDB_val key{item.key.size(), const_cast<std::uint8_t*>(item.key.data())};
                MDB_val value{item.data.size(), const_cast<std::uint8_t*>(item.data.data())};
                MDB_cursor* cursor = nullptr;
                mdb_cursor_open(txn, dbi, &cursor);
                MDB_val found{};
                if (mdb_cursor_get(cursor, &key, &found, MDB_SET) == MDB_SUCCESS) benchmark::DoNotOptimize(found);
                mdb_cursor_close(cursor);
                check(state, mdb_put(txn, dbi, &key, &value, 0));
            }
            mdb_stat(txn, dbi, &stat);
            check(state, mdb_txn_commit(txn));
            mdb_dbi_close(env, dbi);
            mdb_env_close(env);
        }
    }
}

void buildOnce() {
    std::error_code ignored;
    fs::remove_all("data-db", ignored);
    console->onCandleDB_Build({productNo, "2024"});
}

void BM_SelectDay(benchmark::State& state) {
    for (auto _ : state) {
        const auto rows = console->selectCandleMinuteDB(productNo, 2024, 6, 3, std::nullopt);
        if (rows.size() != static_cast<std::size_t>(minutesPerDay)) state.SkipWithError("unexpected row count");
    }
}

void BM_RawWalkOfTheYear(benchmark::State& state) {
    const fs::path store = storePath();
    for (auto _ : state) {
        auto [env, txn, dbi] = openRaw(state, store);
        MDB_cursor* cursor = nullptr;
        mdb_cursor_open(txn, dbi, &cursor);
        MDB_val key{}, value{};
        std::size_t items = 0;
        while (mdb_cursor_get(cursor, &key, &value, MDB_NEXT) == MDB_SUCCESS) ++items;
        mdb_cursor_close(cursor);
        mdb_txn_abort(txn);
        mdb_env_close(env);
        if (items != static_cast<std::size_t>(dayFiles * minutesPerDay)) state.SkipWithError("unexpected item count");
    }
}

BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPuts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWalkOfTheYear)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const fs::path folder = vexo::bench::benchFolder() / ("vexo-db-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    vexo::replacePause([](std::chrono::nanoseconds) {});
    const vexo::OutputSink standardOutput = vexo::replaceOutputSink([](std::string_view) {});
    vexo::VexoConsole vexoConsole;
    console = &vexoConsole;

    // Business days of 2024 from January on, Monday to Friday.
    fs::create_directories("data/" + productNo + "/min");
    for (int day = 0, date = 0; day < dayFiles; ++date) {
        const auto ymd = std::chrono::year_month_day(std::chrono::sys_days(std::chrono::year(2024) / 1 / 2) + std::chrono::days(date));
        const std::chrono::weekday weekday{std::chrono::sys_days(ymd)};
        if (weekday == std::chrono::Saturday || weekday == std::chrono::Sunday) continue;
        const std::string text = std::to_string(int(ymd.year())) + twoDigits(int(unsigned(ymd.month()))) + twoDigits(int(unsigned(ymd.day())));
        const std::vector<Candle> candles = dayCandles(day++, text);
        csvFiles.push_back("data/" + productNo + "/min/candle-" + text + ".csv");
        vexo::writeCsv(candles, csvFiles.back());
        auto& items = packedFiles.emplace_back();
        for (const Candle& candle : candles) items.emplace_back(candle);
    }
    buildOnce();
    vexo::replaceOutputSink(standardOutput);
    std::printf("%d minute files of %d rows, %ju bytes each; the year's store holds %lld items\n", dayFiles, minutesPerDay,
                static_cast<std::uintmax_t>(fs::file_size(csvFiles.front())),
                static_cast<long long>(vexoConsole.countCandleMinunteDB(productNo, "2024")));

    vexo::bench::RatioReporter reporter;
    vexo::replaceOutputSink([](std::string_view) {});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    vexo::replaceOutputSink(standardOutput);
    benchmark::Shutdown();
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    const double select = reporter.best("BM_SelectDay") / reporter.best("BM_RawWalkOfTheYear");
    std::printf("\nagainst raw LMDB doing the same work:\n");
    const bool missed = vexo::bench::printRatio(reporter, "build/raw puts", "BM_Build", "BM_RawPuts", 2.0);
    std::printf("  %-16s %6.2f  (reported only)\n", "select day/raw walk", select);
    // A build that did not run cannot have met its target.
    const bool built = !std::isnan(reporter.best("BM_Build") / reporter.best("BM_RawPuts"));
    return missed || !built ? 2 : 0;
}
