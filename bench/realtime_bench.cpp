// Speed of the realtime frame parser on a frame of 2,000 contract prices (about 0.7 MB): parsed
// whole, and fed in 1,000 chunks as a slow connection would deliver it, beside a bare memchr
// split of the same text into its items (the floor of any reader of that format). Targets: the
// chunked feed within 1.5x of the whole parse, the whole parse within 5x of the split. The
// parser's trace lines are silenced.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.hpp"
#include "vexome/common/output.hpp"
#include "vexome/realtime/websocket_parser.hpp"

namespace {

constexpr int recordCount = 2000;
constexpr int chunkCount = 1000;

// One trade with values of the broker's lengths.
std::string record(int n) {
    std::string text = "005930^0933" + std::to_string(10 + n % 50);
    for (int item = 2; item < 46; ++item) {
        text += '^';
        if (item == 35) text += "N";
        else if (item == 43) text += "0";
        else if (item == 3 || item == 21) text += "2";
        else text += std::to_string(1000000 + 7919 * n + 104729 * item);
    }
    return text;
}

std::string frameText() {
    std::string text = "0|H0STCNT0|" + std::to_string(recordCount) + "|";
    for (int n = 0; n < recordCount; ++n) text += (n ? "^" : "") + record(n);
    return text;
}

const std::string frame = frameText();

// Cut evenly, but never inside the final item or directly after the caret before it, where the
// text's end would end that item early.
std::vector<std::string_view> chunksOf(std::string_view text) {
    const std::size_t lastItemStart = text.rfind('^') + 1;
    std::vector<std::size_t> cuts;
    for (int i = 1; i < chunkCount; ++i) {
        std::size_t cut = text.size() * static_cast<std::size_t>(i) / chunkCount;
        cut = std::min(cut, lastItemStart - 1);
        if (cuts.empty() || cut > cuts.back()) cuts.push_back(cut);
    }
    std::vector<std::string_view> chunks;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        chunks.push_back(text.substr(from, cut - from));
        from = cut;
    }
    chunks.push_back(text.substr(from));
    return chunks;
}

const std::vector<std::string_view> chunks = chunksOf(frame);

void report(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * recordCount);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frame.size()));
}

void BM_ParseWhole(benchmark::State& state) {
    vexo::Domestic::VexoWebSocketParser parser;
    for (auto _ : state) {
        auto units = parser.parseData(frame);
        if (units.size() != recordCount) state.SkipWithError("wrong number of records");
        benchmark::DoNotOptimize(units);
    }
    report(state);
}

void BM_ParseChunked(benchmark::State& state) {
    vexo::Domestic::VexoWebSocketParser parser;
    for (auto _ : state) {
        std::size_t records = 0;
        for (std::string_view chunk : chunks) {
            auto units = parser.parseData(chunk);
            records += units.size();
            benchmark::DoNotOptimize(units);
        }
        if (records != recordCount) state.SkipWithError("wrong number of records");
    }
    report(state);
}

// Splits at every "|" and "^" into views, nothing more.
void BM_MemchrSplit(benchmark::State& state) {
    std::vector<std::string_view> items;
    items.reserve(recordCount * 46 + 3);
    for (auto _ : state) {
        items.clear();
        const char* at = frame.data();
        const char* end = at + frame.size();
        for (int bar = 0; bar < 3; ++bar) {
            const char* found = static_cast<const char*>(std::memchr(at, '|', static_cast<std::size_t>(end - at)));
            items.emplace_back(at, static_cast<std::size_t>(found - at));
            at = found + 1;
        }
        while (const char* found = static_cast<const char*>(std::memchr(at, '^', static_cast<std::size_t>(end - at)))) {
            items.emplace_back(at, static_cast<std::size_t>(found - at));
            at = found + 1;
        }
        items.emplace_back(at, static_cast<std::size_t>(end - at));
        benchmark::DoNotOptimize(items.data());
    }
    if (items.size() != recordCount * 46 + 3) state.SkipWithError("wrong number of items");
    report(state);
}

// The best of five runs: the machine is shared, and the first runs pay for the memory they map.
BENCHMARK(BM_ParseWhole)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ParseChunked)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_MemchrSplit)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("frame: %d records, %zu bytes, %zu chunks\n", recordCount, frame.size(), chunks.size());

    vexo::replaceOutputSink([](std::string_view) {});
    vexo::bench::RatioReporter reporter(vexo::bench::RatioReporter::Measure::cpuTime);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    vexo::replaceOutputSink({});

    int missed = reporter.failed ? 1 : 0;
    const auto ratio = [&](const char* label, const char* slow, const char* fast, double target) {
        const double slowTime = reporter.best(slow);
        const double fastTime = reporter.best(fast);
        const double value = slowTime / fastTime;
        if (std::isnan(value)) return;
        // The times are in milliseconds per frame.
        std::printf("  %-22s %10.0f records/s %7.1f MB/s, against %10.0f records/s %7.1f MB/s: ratio %.2f (target %.2f)%s\n",
                    label, recordCount * 1e3 / slowTime, frame.size() / slowTime / 1e3, recordCount * 1e3 / fastTime,
                    frame.size() / fastTime / 1e3, value, target, value <= target ? "" : "  MISSED");
        missed += value > target;
    };
    std::printf("\n");
    ratio("chunked against whole", "BM_ParseChunked", "BM_ParseWhole", 1.5);
    ratio("whole against memchr", "BM_ParseWhole", "BM_MemchrSplit", 5.0);
    return missed ? 2 : 0;
}
