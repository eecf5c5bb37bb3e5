/*
 * Checks the text helpers by calling them directly: reading a decimal integer, padding and
 * grouping table cells, taking the day out of a file name, and testing year, month and day words.
 * Most tests compare results with tables or short lists of words, including the values just inside
 * and just outside each range. The locale test alone changes state of the whole process, and it
 * sets that back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

#include "text_helpers.hpp"

namespace vexo {
namespace {

std::string blanks(std::size_t count) { return std::string(count, ' '); }

TEST(DecimalInteger, ReadsSignedDigitsOnlyWithinSixtyFourBits) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> value;
    };
    // Both ends of the 64-bit range are read and the next number beyond each gives no value. The
    // lowest number has no positive counterpart in 64 bits, so reading the digits as a positive
    // number and negating it would lose that case.
    const Case cases[] = {
        {"-8282", -8282},
        {"99", 99},
        {"+100", 100},
        {"0012", 12},
        {"0", 0},
        {"-0", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1,000", std::nullopt},
        {"1.5", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"4a", std::nullopt},
        {"１２", std::nullopt}, // full-width digits are not ASCII digits
    };
    for (const auto& c : cases) EXPECT_EQ(decimalInteger(c.text), c.value) << "'" << c.text << "'";
}

TEST(MaxSpace, PadsTextCellsByDisplayColumns) {
    EXPECT_EQ(maxSpace("ABC", 20), "ABC" + blanks(17));
    // Each Hangul syllable takes two columns: four of them fill 8, and 12 blanks make up 20.
    EXPECT_EQ(maxSpace("삼성전자", 20), "삼성전자" + blanks(12));
    const std::string longName(25, 'x');
    // Text wider than its cell is neither cut nor padded.
    EXPECT_EQ(maxSpace(longName, 20), longName);
    EXPECT_EQ(maxSpace("", 5), blanks(5));
    EXPECT_EQ(maxSpace("", 0), "");
    EXPECT_EQ(maxSpace("", -3), "");
    // A base letter with a combining mark is two scalars: 1 + 2 columns.
    EXPECT_EQ(displayWidth("e\u0301"), 3);
    EXPECT_EQ(maxSpace("e\u0301", 5), "e\u0301" + blanks(2));
    // A scalar beyond the basic plane is one scalar as well.
    EXPECT_EQ(displayWidth("\U0001F600a"), 3);
    // Two letters and four syllables take 10 columns, already more than 6.
    EXPECT_EQ(maxSpace("SK하이닉스", 6), "SK하이닉스");
}

TEST(MaxSpace, GroupsNumberCellsWhenTheyFit) {
    struct Case {
        std::string text;
        std::int64_t width;
        std::string expected;
    };
    // The grouped form of 1234567 takes nine columns, yet at width 10 the digits come back
    // ungrouped and without padding; at 12 they are grouped and padded. The lowest 64-bit number
    // takes 26 columns with its sign and six commas, leaving 14 blanks of 40. Text that is no
    // plain integer comes back unchanged and unpadded, even when empty, unlike in the form with
    // two arguments.
    const Case cases[] = {
        {"1234567", 15, "1,234,567" + blanks(6)},
        {"1234567", 12, "1,234,567" + blanks(3)},
        {"1234567", 10, "1234567"},
        {"71000", 10, "71,000" + blanks(4)},
        {"-500", 10, "-500" + blanks(6)},
        {"+0012", 5, "12" + blanks(3)},
        {"-1234", 10, "-1,234" + blanks(4)},
        {"-9223372036854775808", 40, "-9,223,372,036,854,775,808" + std::string(14, ' ')},
        {"12.5", 10, "12.5"},
        {"1,234", 10, "1,234"},
        {" 12", 10, " 12"},
        {"word", 10, "word"},
        {"-", 10, "-"},
        {"", 10, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(maxSpace(c.text, c.width, 3), c.expected) << c.text << " in " << c.width;
    // A third argument of 4 gives the same cell as 3; it does not make groups of four.
    EXPECT_EQ(maxSpace("1234567", 15, 4), maxSpace("1234567", 15, 3));
}

// Groups of three digits parted by dots, as some machine locales write numbers.
struct DotGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // The string holds one character of value 3, not the digit "3". The last group size repeats,
    // so 1234567 would be written 1.234.567 under this locale.
    std::string do_grouping() const override { return "\3"; }
};

TEST(MaxSpace, GroupingIgnoresTheMachineLocale) {
    // A locale whose thousands separator is not ",": the machine's own where it has one, else
    // one made here (which reaches the C++ locale only, not the C library's).
    std::optional<std::locale> other;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
        // The constructor throws for a locale the machine does not have, and the loop then tries
        // the next name.
        try {
            other = std::locale(name);
            break;
        } catch (const std::runtime_error&) {
        }
    }
    // The locale takes over the facet and deletes it with its last copy, so nothing here has to
    // free it.
    if (!other) other = std::locale(std::locale::classic(), new DotGrouping);
    const std::locale previous = std::locale::global(*other);
    // An unnamed locale, such as the one made above, calls itself "*", which setlocale could not
    // look up.
    if (other->name() != "*") std::setlocale(LC_ALL, other->name().c_str());
    EXPECT_EQ(maxSpace("1234567", 12, 3), "1,234,567" + blanks(3));
    EXPECT_EQ(groupedDigits(-1000), "-1,000");
    // Both locales are process-wide and would leak into later tests. The EXPECT checks above do
    // not leave the test on a failure, so these two lines are still reached.
    std::setlocale(LC_ALL, "C");
    std::locale::global(previous);
}

TEST(ParseCandleDate, TakesTheDayOutOfAMinuteFileName) {
    EXPECT_EQ(parseCandleDate("candle-20230801.csv"), "20230801");
    // A matching name with nothing between the dash and the extension gives an empty day, which
    // differs from no value: that stands for a name of another form. Extra dots in front and
    // before the extension are tolerated, but case, prefix and ending must match.
    EXPECT_EQ(parseCandleDate("candle-.csv"), "");
    EXPECT_EQ(parseCandleDate(".candle-20230801..csv"), "20230801");
    for (const char* other : {"candle-20230801.csv.bak", "Candle-20230801.csv", "candle-20230801.CSV",
                              "prices-20230801.csv", "candle-20230801", ""})
        EXPECT_EQ(parseCandleDate(other), std::nullopt) << other;
}

TEST(CalendarWords, TestYearMonthAndDayRanges) {
    // The value counts, not the number of characters: "02023" and "+2023" are the year 2023, while
    // "999" and "10000" fall just outside 1000 to 9999.
    for (const char* year : {"2023", "+2023", "02023", "1000", "9999"}) EXPECT_TRUE(isYear(year)) << year;
    for (const char* notYear : {"999", "10000", "20x3", "", "-2023"}) EXPECT_FALSE(isYear(notYear)) << notYear;
    for (const char* month : {"1", "01", "12"}) EXPECT_TRUE(isMonth(month)) << month;
    for (const char* notMonth : {"0", "00", "13", "1.0"}) EXPECT_FALSE(isMonth(notMonth)) << notMonth;
    for (const char* day : {"1", "31", "031"}) EXPECT_TRUE(isDay(day)) << day;
    for (const char* notDay : {"0", "32", " 3"}) EXPECT_FALSE(isDay(notDay)) << notDay;
}

} // namespace
} // namespace vexo
