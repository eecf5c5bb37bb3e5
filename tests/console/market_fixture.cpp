/*
 * Builds the JSON texts that the fake broker and portal answer with, and prepares the state the
 * console tests start from. MarketTest writes the catalogue and a default answer for prices,
 * investors and rankings, which a test replaces by calling answer again for the same path.
 * InProcessMarketTest adds a login and an open calendar day, and creates the console only on first
 * use, so a test can still change files and the clock before that.
 */
#include "market_fixture.hpp"

#include <utility>

#include "quotations/quotation_fixture.hpp"
#include "quotations/sample_answers.hpp"

namespace vexo::testing {

Date koreanTime(std::string_view yyyyMMdd, std::string_view HHmmss) {
    std::optional<Date> date = dateFrom(yyyyMMdd, HHmmss);
    EXPECT_TRUE(date) << yyyyMMdd << " " << HHmmss;
    // A wrong date marks the test as failed but does not stop it, so a default Date is returned in
    // place of reading an empty optional.
    return date.value_or(Date{});
}

std::string brokerAnswer(const json& outputs) { return envelope(outputs).dump(); }

// Carries no output at all, unlike an investorAnswer without days, whose output is an empty list.
std::string brokerRefusal(std::string_view code, std::string_view message) {
    return json{{"rt_cd", "1"}, {"msg_cd", code}, {"msg1", message}}.dump();
}

std::string currentPriceAnswer(std::string_view price) {
    // Only the price is changed; the other fields keep the values of the sample.
    json detail = currentPriceDetail();
    detail["stck_prpr"] = price;
    return brokerAnswer({{"output", detail}});
}

std::string investorAnswer(const std::vector<std::string>& days) {
    // Made an array explicitly, because a default json value would stay null when there are no
    // days.
    json rows = json::array();
    for (const auto& day : days) rows.push_back(investorRow(day));
    return brokerAnswer({{"output", rows}});
}

// Each day needs at least six characters, or substr throws. The slashes and thousands separators
// are there for the program to remove: 20310302 is sent as 2031/03/02.
std::string shortsAnswer(const std::vector<std::string>& days) {
    json rows = json::array();
    for (const auto& day : days)
        rows.push_back({{"RPT_DUTY_OCCR_DD", day.substr(0, 4) + "/" + day.substr(4, 2) + "/" + day.substr(6)},
                        {"BAL_QTY", "1,234"}, {"LIST_SHRS", "5,969,782,550"}, {"BAL_AMT", "88,456,000"},
                        {"MKTCAP", "427,432,430,580,000"}, {"BAL_RTO", "0.02"}});
    return json{{"OutBlock_1", rows}, {"CURRENT_DATETIME", "2031.03.14 PM 05:10:00"}}.dump();
}

MarketTest::MarketTest() {
    writeCatalogue();
    answer(pricePath, currentPriceAnswer());
    answer(investorPath, investorAnswer({"20310314", "20310313"}));
    answer(volumeRankPath, brokerAnswer({{"output", json::array({volumeRankRow("1", "삼성전자", "005930"),
                                                                  volumeRankRow("2", "SK하이닉스", "000660")})}}));
}

void MarketTest::answer(std::string_view path, std::string body) {
    broker.server().answer(std::string(path), jsonAnswer(std::move(body)));
}

void MarketTest::answerSequence(std::string_view path, const std::vector<std::string>& bodies) {
    std::vector<ScriptedAnswer> answers;
    for (const auto& body : bodies) answers.push_back(jsonAnswer(body));
    broker.server().answerSequence(std::string(path), std::move(answers));
}

// Writes the whole file anew, so the calendar knows just this one day. The same flag fills all
// four day columns.
void MarketTest::calendarDay(const std::string& day, bool open) {
    const std::string yes = open ? "Y" : "N";
    writeText("data/holiday.csv", "baseDate,weekday,businessDayOpened,tradingDayOpened,peningDay,settlementDay\n" +
                                      day + ",06," + yes + "," + yes + "," + yes + "," + yes + "\n");
}

InProcessMarketTest::InProcessMarketTest() {
    // Good for every moment a test moves the clock to.
    storeLogin(true, moment + std::chrono::hours(24 * 365));
    calendarDay(yyyyMMdd(moment), true);
}

// The lines printed while the console is being created are dropped here, so the first takeLines of
// a test returns only what its commands printed.
VexoConsole& InProcessMarketTest::app() {
    if (!made) {
        made = std::make_unique<VexoConsole>();
        takeLines();
    }
    return *made;
}

void InProcessMarketTest::perform(VexoCommand command, const VexoConsole::Arguments& args) {
    app().run(command, args, std::string(commandText(command)));
}

std::vector<std::string> InProcessMarketTest::takeLines() { return printed.taken(); }

} // namespace vexo::testing
