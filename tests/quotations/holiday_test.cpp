/*
 * Checks how a day is judged a holiday from the broker's calendar rows, and how those rows are
 * decoded, stored as CSV and requested. The rule looks for the first row with exactly the given
 * date text and reads only its business day flag; without such a row it reports that there is no
 * data. The free function and the answer's method must agree. The query tests run against scripted
 * local servers for the mock and the real host.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quotation_fixture.hpp"
#include "sample_answers.hpp"
#include "vexome/quotations/holiday.hpp"

namespace {

using namespace vexo;
using namespace vexo::testing;
using Day = HolidyResult::OutputDetail;

constexpr std::string_view holidayPath = "/uapi/domestic-stock/v1/quotations/chk-holiday";

// The weekday is always Monday, whatever the date, because the rule does not look at it. The
// initialiser is positional, so it depends on the field order that the CSV test lists.
Day day(const char* date, YesNo business, YesNo trading = YesNo::no) {
    return Day{date, WeekdayDivision::monday, business, trading, YesNo::no, YesNo::no};
}

struct HolidayCase {
    const char* title;
    std::vector<Day> rows;
    const char* date;
    std::optional<bool> expected; // nothing: noData
};

class HolidayRule : public ::testing::TestWithParam<HolidayCase> {};

TEST_P(HolidayRule, DecidesByTheFirstRowOfTheDay) {
    const auto& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(isHoliday(c.rows, c.date), *c.expected) << c.title;
        // Puts the same rows into an answer so that the method is held to the same expectation as
        // the free function.
        HolidyResult answer{{"0", "", ""}, c.rows};
        EXPECT_EQ(answer.isHoliday(c.date), *c.expected) << c.title;
    } else {
        EXPECT_EQ(generalErrorOf([&] { isHoliday(c.rows, c.date); }), GeneralError::Case::noData) << c.title;
    }
}

// Only an explicit yes on the business flag opens a day; no and undefined both count as a holiday,
// even when trading is open. With two rows for 20240102, yes and then no, the first decides and
// the result is false. Dates are compared as text, so "2024-01-01" does not find "20240101".
INSTANTIATE_TEST_SUITE_P(
    Table, HolidayRule,
    ::testing::Values(HolidayCase{"closed day", {day("20240101", YesNo::no)}, "20240101", true},
                    HolidayCase{"business day", {day("20240102", YesNo::yes)}, "20240102", false},
                    HolidayCase{"undefined flag", {day("20240102", YesNo::undefined)}, "20240102", true},
                    HolidayCase{"trading alone does not open the day", {day("20240102", YesNo::no, YesNo::yes)},
                                "20240102", true},
                    HolidayCase{"first of two rows wins",
                                {day("20240101", YesNo::no), day("20240102", YesNo::yes), day("20240102", YesNo::no)},
                                "20240102", false},
                    HolidayCase{"day missing", {day("20240101", YesNo::no)}, "20240103", std::nullopt},
                    HolidayCase{"text compared exactly", {day("20240101", YesNo::no)}, "2024-01-01", std::nullopt},
                    HolidayCase{"empty list", {}, "20240101", std::nullopt}));

TEST(HolidayAnswer, WithoutListHasNoData) {
    // An answer without a list still decodes; the error comes only when a day is asked for, and it
    // is the same one as for an empty list.
    HolidyResult answer = decodeJson<HolidyResult>(std::string_view(envelope().dump()));
    EXPECT_FALSE(answer.output);
    EXPECT_EQ(generalErrorOf([&] { answer.isHoliday("20240101"); }), GeneralError::Case::noData);
}

TEST(HolidayAnswer, StrictDecoding) {
    json answer = envelope({{"output", {holidayRow("20240106", "07", "N"), holidayRow("20240108", "02", "Y")}}});
    HolidyResult decoded = decodeJson<HolidyResult>(answer);
    ASSERT_TRUE(decoded.output);
    EXPECT_EQ((*decoded.output)[0].weekday, WeekdayDivision::saturday);
    EXPECT_TRUE(decoded.isHoliday("20240106"));
    EXPECT_FALSE(decoded.isHoliday("20240108"));

    // Weekday codes need their leading zero, and unlike the flags in a CSV row, an empty weekday
    // is refused.
    for (const char* weekday : {"08", "1", ""}) {
        json spoiled = answer;
        // Only the second row is spoiled, which shows that one bad row fails the whole list.
        spoiled["output"][1]["wday_dvsn_cd"] = weekday;
        EXPECT_THROW(decodeJson<HolidyResult>(spoiled), DecodingError) << weekday;
    }
    json badFlag = answer;
    badFlag["output"][0]["sttl_day_yn"] = "n";
    EXPECT_THROW(decodeJson<HolidyResult>(badFlag), DecodingError);
    json missing = answer;
    missing["output"][0].erase("opnd_yn");
    EXPECT_THROW(decodeJson<HolidyResult>(missing), DecodingError);
}

TEST(HolidayRow, CsvForm) {
    Day saturday = fromRow<Day>(std::vector<std::string>{"20240106", "07", "N", "N", "N", "N"}, "20240106,07,N,N,N,N");
    EXPECT_EQ(saturday.weekday, WeekdayDivision::saturday);
    EXPECT_TRUE(isHoliday(std::vector<Day>{saturday}, "20240106"));

    // Empty flag cells are read as undefined and written back as empty cells, so the row keeps its
    // text.
    Day undefined = fromRow<Day>(std::vector<std::string>{"20240107", "01", "", "Y", "", ""}, "");
    EXPECT_EQ(undefined.businessDayOpened, YesNo::undefined);
    std::string row;
    // Adds to the end of the given string and writes no line break.
    appendRow(undefined, row);
    EXPECT_EQ(row, "20240107,01,,Y,,");

    expectRowLengthRefused<Day>(5, 6);
    expectRowLengthRefused<Day>(7, 6);
    EXPECT_THROW(fromRow<Day>(std::vector<std::string>{"20240106", "7", "N", "N", "N", "N"}, ""), DecodingError);
    EXPECT_THROW(fromRow<Day>(std::vector<std::string>{"20240106", "07", "x", "N", "N", "N"}, ""), DecodingError);

    // The names are compared exactly as spelled and in cell order.
    EXPECT_EQ(Day::symbols(), (std::vector<std::string>{"baseDate", "weekday", "businessDayOpened",
                                                        "tradingDayOpened", "peningDay", "settlementDay"}));
    EXPECT_TRUE(Day::localizedSymbols().empty());
}

class HolidayQuery : public QuotationServers {};

TEST_F(HolidayQuery, AsksForTheFirstPageFromTheBaseDate) {
    for (bool isMock : {false, true}) {
        // The answer carries continuation keys, yet only one request is expected below, so they do
        // not trigger a second page.
        server(isMock).answer(std::string(holidayPath),
                              jsonAnswer(envelope({{"output", {holidayRow("20240101", "02", "N")}},
                                                   {"ctx_area_fk", "20240101"}, {"ctx_area_nk", "20240131"}})
                                             .dump()));
        // The date is passed on exactly as written, without padding. The lookup below has to use
        // the text of the answered row instead.
        HolidyResult result = account(isMock)->getHolyday("2024-1-1");
        EXPECT_TRUE(result.isHoliday("20240101"));

        RecordedRequest request = onlyRequest(server(isMock));
        EXPECT_EQ(request.path, holidayPath);
        expectBrokerHeaders(request, "CTCA0903R");
        EXPECT_EQ(request.header("custtype"), "P");
        // A single space in both continuation fields asks for the first page.
        EXPECT_EQ(request.query, (NameValues{{"BASS_DT", "2024-1-1"}, {"CTX_AREA_FK", " "}, {"CTX_AREA_NK", " "}}));
        EXPECT_FALSE(request.queryItem("CANO")) << "the account number is not sent";
    }
}

TEST_F(HolidayQuery, NeedsALogin) {
    expectRefusedWithoutLogin([](VexoAccount& account) { account.getHolyday("20240101"); });
}

} // namespace
