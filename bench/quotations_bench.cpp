// Speed of decoding the broker's quotation answers: a page of 30 minute candles and the
// 80-field current price, against nlohmann-json's bare parse of the same text (the floor any
// decoder of that text pays). Target: each decode within 2x of its bare parse.

#include <benchmark/benchmark.h>
#include "bench_support.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "vexome/common/query.hpp"
#include "vexome/quotations/current_price.hpp"
#include "vexome/quotations/minute_price.hpp"

namespace {

using nlohmann::json;

// Adding 100 and dropping the first digit keeps the leading zero: 7 becomes "107" and then "07".
// This holds for 0 to 99 only, as 100 would come out as "00".
std::string twoDigits(int value) { return std::to_string(100 + value).substr(1); }

// A page as the broker sends it: the day's summary and 30 candles, newest first.
std::string minutePageText() {
    json candles = json::array();
    for (int i = 0; i < 30; ++i) {
        // Minutes since midnight, counting down from 930, so the first candle is stamped "153000"
        // and the last (i = 29, minute 901) "150100".
        int minute = 15 * 60 + 30 - i;
        // Numbers are quoted as strings, so the decoder also pays for turning text into numbers.
        // The running turnover shrinks with i because later entries are older: the last is
        // 919890986569.
        candles.push_back({
            {"stck_bsop_date", "20240105"},
            {"stck_cntg_hour", twoDigits(minute / 60) + twoDigits(minute % 60) + "00"},
            {"acml_tr_pbmn", std::to_string(1023456789012LL - i * 3571234567LL)},
            {"stck_prpr", std::to_string(71500 - (i % 7) * 100)},
            {"stck_oprc", std::to_string(71600 - (i % 5) * 100)},
            {"stck_hgpr", std::to_string(71700 - (i % 3) * 100)},
            {"stck_lwpr", std::to_string(71400 - (i % 4) * 100)},
            {"cntg_vol", std::to_string(35210 + i * 917)},
        });
    }
    // nlohmann-json turns a brace list into an object when each element is a pair that starts with
    // a string, which is why output1 needs its extra pair of braces.
    json page = {
        {"rt_cd", "0"},
        {"msg_cd", "MCA00000"},
        {"msg1", "정상처리 되었습니다."},
        {"output1",
         {{"prdy_vrss", "-400"}, {"prdy_vrss_sign", "5"}, {"prdy_ctrt", "-0.56"}, {"stck_prdy_clpr", "71900"},
          {"acml_vol", "14321456"}, {"acml_tr_pbmn", "1023456789012"}, {"hts_kor_isnm", "삼성전자"},
          {"stck_prpr", "71500"}}},
        {"output2", candles},
    };
    return page.dump();
}

// The 80 fields under the broker's keys, with values of the broker's kind.
std::string currentPriceText() {
    json detail = json::object();
    int n = 0;
    // The keys come from the decoded type's own field list, so the text follows that type when
    // fields change. Each value differs, "71500", "71537" and so on.
    vexo::forEachField<vexo::CurrentPriceResult::OutputDetail>([&](const auto& field) {
        detail[std::string(field.key)] = std::to_string(71500 + 37 * n++);
    });
    // These assignments must follow the loop, which would otherwise overwrite them with numbers.
    detail["iscd_stat_cls_code"] = "55";
    detail["rprs_mrkt_kor_name"] = "KOSPI200";
    detail["bstp_kor_isnm"] = "전기.전자";
    detail["new_hgpr_lwpr_cls_code"] = "";
    detail["grmn_rate_cls_code"] = "40";
    detail["mrkt_warn_cls_code"] = "00";
    for (const char* flag : {"temp_stop_yn", "oprc_rang_cont_yn", "clpr_rang_cont_yn", "crdt_able_yn", "elw_pblc_yn",
                             "ssts_yn", "invt_caful_yn", "short_over_yn"})
        detail[flag] = "N";
    json answer = {{"rt_cd", "0"}, {"msg_cd", "MCA00000"}, {"msg1", "정상처리 되었습니다."}, {"output", detail}};
    return answer.dump();
}

// Both texts are built before main starts, so their construction is in no timing.
const std::string minutePage = minutePageText();
const std::string currentPrice = currentPriceText();

// As the request frame takes a JSON answer: its values counted, then decoded.
template <class Result>
void decodeAnswer(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // A fresh optional per pass makes each decode start empty, and its destruction counts
        // towards the time, as that of the parsed tree does in bareParse.
        std::optional<Result> result;
        vexo::takeAnswer(result, text, "");
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The baseline builds the whole JSON tree and frees it again in each pass, without reading any
// field.
void bareParse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        json parsed = json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_MinutePageBareParse(benchmark::State& state) { bareParse(state, minutePage); }
void BM_MinutePageDecode(benchmark::State& state) { decodeAnswer<vexo::MinutePriceResult>(state, minutePage); }
void BM_CurrentPriceBareParse(benchmark::State& state) { bareParse(state, currentPrice); }
void BM_CurrentPriceDecode(benchmark::State& state) { decodeAnswer<vexo::CurrentPriceResult>(state, currentPrice); }

// The unit matters beyond the display: main turns these times into rates with 1e6, which is right
// for microseconds only.
BENCHMARK(BM_MinutePageBareParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinutePageDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrentPriceBareParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrentPriceDecode)->Unit(benchmark::kMicrosecond);

} // namespace

// Exits with 1 on an unknown argument, 2 when a ratio misses its target and 0 otherwise.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("minute page: %zu bytes, current price: %zu bytes\n", minutePage.size(), currentPrice.size());

    vexo::bench::RatioReporter reporter(vexo::bench::RatioReporter::Measure::cpuTime);
    // The reporter collects times during this call, so the ratios can be taken only after it.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int missed = 0;
    // Takes the decode first and its baseline second. With 200 us against 125 us it prints 5000
    // and 8000 per second and a ratio of 1.60.
    const auto ratio = [&](const char* label, const char* decode, const char* parse) {
        const double decodeTime = reporter.best(decode);
        const double parseTime = reporter.best(parse);
        const double value = decodeTime / parseTime;
        // A benchmark left out by a filter has no time and gives NaN. It is skipped here without
        // counting as a miss, since the comparison in the print below would label it MISSED.
        if (std::isnan(value)) return;
        std::printf("  %-14s %8.0f decodes/s, bare parse %8.0f/s, ratio %.2f (target 2.00)%s\n", label,
                    1e6 / decodeTime, 1e6 / parseTime, value, value <= 2.0 ? "" : "  MISSED");
        // Exactly 2.0 still passes. The unrounded value decides, so 2.004 is printed as 2.00 and
        // yet counts as missed.
        missed += value > 2.0;
    };
    std::printf("\ndecode against the bare parse of the same text:\n");
    // The times are looked up by function name, so renaming a benchmark means changing these
    // strings too.
    ratio("minute page", "BM_MinutePageDecode", "BM_MinutePageBareParse");
    ratio("current price", "BM_CurrentPriceDecode", "BM_CurrentPriceBareParse");
    return missed ? 2 : 0;
}
