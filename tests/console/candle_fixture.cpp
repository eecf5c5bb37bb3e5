#include "candle_fixture.hpp"

#include <filesystem>

#include "vexome/common/output.hpp"
#include "vexome/common/pacing.hpp"

namespace vexo::testing {

namespace {

using nlohmann::json;

json accepted(json outputs) {
    json answer = {{"rt_cd", "0"}, {"msg_cd", "MCA00000"}, {"msg1", "정상처리 되었습니다."}};
    answer.update(outputs);
    return answer;
}

json minuteCandle(const std::string& day, const std::string& time) {
    return {{"stck_bsop_date", day}, {"stck_cntg_hour", time}, {"acml_tr_pbmn", "1023456789012"},
            {"stck_prpr", "71500"},  {"stck_oprc", "71600"},    {"stck_hgpr", "71700"},
            {"stck_lwpr", "71400"},  {"cntg_vol", "35210"}};
}

ScriptedAnswer answerOf(const std::string& body) {
    ScriptedAnswer answer;
    answer.body = body;
    answer.charset = "UTF-8";
    return answer;
}

std::vector<ScriptedAnswer> answersOf(const std::vector<std::string>& bodies) {
    std::vector<ScriptedAnswer> answers;
    for (const auto& body : bodies) answers.push_back(answerOf(body));
    return answers;
}

} // namespace

void writeFile(const std::filesystem::path& path, std::string_view text) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    writeText(path, text);
}

CandleConsoleTest::CandleConsoleTest() {
    writeCatalogue();
    storeLogin();
    setTodayOpen(true);
}

void CandleConsoleTest::setTodayOpen(bool open) {
    const std::string flag = open ? "Y" : "N";
    writeText("data/holiday.csv", "baseDate,weekday,businessDayOpened,tradingDayOpened,peningDay,settlementDay\n" +
                                      today() + ",03," + flag + "," + flag + "," + flag + "," + flag + "\n");
}

std::vector<std::string> CandleConsoleTest::minutesDown(int fromHHmm, int count) {
    std::vector<std::string> times;
    int minutes = fromHHmm / 100 * 60 + fromHHmm % 100;
    for (int i = 0; i < count; ++i, --minutes) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d00", minutes / 60, minutes % 60);
        times.emplace_back(text);
    }
    return times;
}

std::string CandleConsoleTest::minutePage(const std::string& day, const std::vector<std::string>& times) {
    json candles = json::array();
    for (const auto& time : times) candles.push_back(minuteCandle(day, time));
    return accepted({{"output1", {{"prdy_vrss", "-400"}, {"prdy_vrss_sign", "5"}, {"prdy_ctrt", "-0.56"},
                                  {"stck_prdy_clpr", "71900"}, {"acml_vol", "14321456"},
                                  {"acml_tr_pbmn", "1023456789012"}, {"hts_kor_isnm", "삼성전자"},
                                  {"stck_prpr", "71500"}}},
                     {"output2", candles}})
        .dump();
}

std::string CandleConsoleTest::refusal() {
    return json{{"rt_cd", "1"}, {"msg_cd", "EGW00201"}, {"msg1", "초당 거래건수를 초과하였습니다."}}.dump();
}

json CandleConsoleTest::periodCandle(const std::string& day, const std::string& close) {
    return {{"stck_bsop_date", day}, {"stck_clpr", close},   {"stck_oprc", "71900"},
            {"stck_hgpr", "72100"},  {"stck_lwpr", "71200"}, {"acml_vol", "14321456"},
            {"acml_tr_pbmn", "1023456789012"}, {"flng_cls_code", "00"}, {"prtt_rate", "0.00"},
            {"mod_yn", "N"}, {"prdy_vrss_sign", "5"}, {"prdy_vrss", "-400"}, {"revl_issu_reas", ""}};
}

std::string CandleConsoleTest::periodPage(const std::vector<std::string>& days, const std::string& close) {
    json candles = json::array();
    for (const auto& day : days) candles.push_back(periodCandle(day, close));
    return accepted({{"output2", candles}}).dump();
}

std::string CandleConsoleTest::minuteRow(const std::string& day, const std::string& time) {
    return day + "," + time + ",1023456789012,71500,71600,71700,71400,35210\n";
}

std::string CandleConsoleTest::minuteRows(const std::string& day, const std::vector<std::string>& times) {
    std::string rows;
    for (const auto& time : times) rows += minuteRow(day, time);
    return rows;
}

std::string CandleConsoleTest::periodRow(const std::string& day, const std::string& close, const std::string& volume,
                                         const std::string& amount) {
    return day + "," + close + ",71900,72100,71200," + volume + "," + amount + ",00,0.00,N,5,-400,\n";
}

void CandleConsoleTest::answerMinutes(const std::vector<std::string>& bodies) {
    broker.server().answerSequence(std::string(minutePath), answersOf(bodies));
}

void CandleConsoleTest::answerPeriods(const std::vector<std::string>& bodies) {
    broker.server().answerSequence(std::string(periodPath), answersOf(bodies));
}

void CandleConsoleTest::expectMinuteRequest(const RecordedRequest& request, const std::string& productNo,
                                            const std::string& time, bool more) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, minutePath);
    EXPECT_EQ(request.header("tr_id"), "FHKST03010200");
    // The first page's single blank arrives trimmed, or not at all.
    if (more) EXPECT_EQ(request.header("tr_cont"), "N");
    else EXPECT_EQ(request.header("tr_cont").value_or("").find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(request.query, (NameValues{{"FID_COND_MRKT_DIV_CODE", "J"},
                                         {"FID_ETC_CLS_CODE", ""},
                                         {"FID_INPUT_HOUR_1", time},
                                         {"FID_INPUT_ISCD", productNo},
                                         {"FID_PW_DATA_INCU_YN", "N"}}));
}

void CandleConsoleTest::expectPeriodRequest(const RecordedRequest& request, const std::string& productNo,
                                            const std::string& from, const std::string& to, std::string_view period) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, periodPath);
    EXPECT_EQ(request.header("tr_id"), "FHKST03010100");
    EXPECT_FALSE(request.header("tr_cont"));
    EXPECT_EQ(request.query, (NameValues{{"FID_COND_MRKT_DIV_CODE", "J"},
                                         {"FID_INPUT_DATE_1", from},
                                         {"FID_INPUT_DATE_2", to},
                                         {"FID_INPUT_ISCD", productNo},
                                         {"FID_ORG_ADJ_PRC", "0"},
                                         {"FID_PERIOD_DIV_CODE", std::string(period)}}));
}

CandleCollectorTest::CandleCollectorTest() {
    setClock("20240105", "103015");
    replaceClock([this] { return moment; });
    replacePause([this](std::chrono::nanoseconds length) { pauses.push_back(length); });
    replaceOutputSink([this](std::string_view line) { lines.emplace_back(line); });
}

CandleCollectorTest::~CandleCollectorTest() {
    made.reset();
    replaceOutputSink({});
    replacePause({});
    replaceClock({});
}

void CandleCollectorTest::setClock(const std::string& day, const std::string& time) {
    moment = *dateFrom(day, time);
}

VexoConsole& CandleCollectorTest::app() {
    if (!made) {
        made = std::make_unique<VexoConsole>();
        lines.clear();
    }
    return *made;
}

CandleConsoleTest::Lines CandleCollectorTest::takeLines() { return std::exchange(lines, {}); }

} // namespace vexo::testing
