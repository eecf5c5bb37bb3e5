/*
 * Checks rendering, parsing, splitting and changing of dates in Korean time, nine hours ahead of
 * UTC. Instants are built from UTC components by plain chrono arithmetic in utc(), so an error in
 * the Korean offset shows up as a difference. Many cases sit around 15:00 UTC, where the Korean
 * day turns. The parsers differ in strictness on purpose-built input: some refuse a day that does
 * not exist, some roll it over and the splitters hand it back as it is. One fixture switches the
 * zone of the whole process to show that results do not follow it.
 */
#include "vexome/common/dates.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using vexo::Date;
using Part = std::optional<int>;

// An instant from its UTC components.
Date utc(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0, int micro = 0) {
    // No zone conversion takes place, so a Korean time is written nine hours earlier: utc(2023,
    // 12, 31, 15) is midnight of 2024-01-01 in Korea. The date itself should be a real one, as
    // year, month and day are not checked here.
    return Date(sys_days(year(y) / month(m) / day(d))) + hours(h) + minutes(mi) + seconds(s) + microseconds(micro);
}

// The 2020 epoch: 2020-01-01 00:00:00 in Korea.
const Date epoch2020 = utc(2019, 12, 31, 15);

TEST(DatesRender, EpochOf2020) {
    EXPECT_EQ(vexo::yyyyMMdd(epoch2020), "20200101");
    EXPECT_EQ(vexo::yyyyMMddHHmmss_UTC(epoch2020), "20191231150000");
    EXPECT_EQ(vexo::yyyyMM(epoch2020), "202001");
    EXPECT_EQ(vexo::yyyyMM01(epoch2020), "20200101");
    EXPECT_EQ(vexo::yyyyMMdd_HHmmss_forTime(epoch2020), "2020-01-01 00:00:00");
    EXPECT_EQ(vexo::HHmmss(epoch2020), "000000");
    // The 2020 time scale starts at Korean midnight, nine hours before 2020 begins in UTC. Taking
    // the UTC new year as zero would shift each stored interval by 32,400 seconds.
    EXPECT_EQ(vexo::timeIntervalSince2020(epoch2020), 0.0);
    EXPECT_EQ(vexo::dateFromTimeIntervalSince2020(0), epoch2020);
}

// One instant with its expected Korean renderings. The first of the month follows the Korean month
// too: 2024-02-29 15:00 UTC is already March in Korea, so month01 is 20240301.
struct KoreanDayCase {
    const char* what;
    Date instant;
    const char* day;
    const char* time;
    const char* month01;
};

// The Korean day runs from 15:00 UTC of the day before to 14:59:59 UTC.
TEST(DatesRender, KoreanDayBoundaries) {
    // The case before 1970 has a negative count. Shifted to Korea it is 53,999 seconds before the
    // epoch, and the day must be rounded down to December 31; cutting toward zero would give
    // January 1.
    const KoreanDayCase cases[] = {
        {"last second of a Korean day", utc(2024, 2, 29, 14, 59, 59), "20240229", "235959", "20240201"},
        {"first second of the next Korean day", utc(2024, 2, 29, 15), "20240301", "000000", "20240301"},
        {"Korean new year's eve, last microsecond", utc(2023, 12, 31, 14, 59, 59, 999999), "20231231", "235959",
         "20231201"},
        {"Korean new year", utc(2023, 12, 31, 15), "20240101", "000000", "20240101"},
        {"UTC midnight is 9 in the morning", utc(2024, 6, 15), "20240615", "090000", "20240601"},
        {"before 1970", utc(1969, 12, 31, 0, 0, 1), "19691231", "090001", "19691201"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vexo::yyyyMMdd(c.instant), c.day);
        EXPECT_EQ(vexo::HHmmss(c.instant), c.time);
        EXPECT_EQ(vexo::yyyyMM01(c.instant), c.month01);
    }
}

TEST(DatesRender, FileStampHasFourTruncatedFractionDigits) {
    // The fraction has a tenth of a millisecond as its last digit: 123456 microseconds give 1234.
    // The length 20 is 8 for the date, 6 for the time, 4 for the fraction and two underscores.
    const std::string stamp = vexo::yyyyMMdd_HHmmssSSSS_forFile(utc(2024, 5, 6, 1, 2, 3, 123456));
    EXPECT_EQ(stamp, "20240506_100203_1234");
    ASSERT_EQ(stamp.size(), 20u);
    // No rounding up into the next second.
    EXPECT_EQ(vexo::yyyyMMdd_HHmmssSSSS_forFile(utc(2024, 5, 6, 1, 2, 3, 999999)), "20240506_100203_9999");
    // A fraction below one step still fills four digits, so stamps keep a constant width and sort
    // by time as text.
    EXPECT_EQ(vexo::yyyyMMdd_HHmmssSSSS_forFile(utc(2024, 5, 6, 1, 2, 3, 99)), "20240506_100203_0000");
}

TEST(DatesRender, UtcRenderingIgnoresKoreanDay) {
    // In Korea this instant is already 08:59:59 on March 1, so a rendering that used the Korean
    // offset would differ in both day and hour.
    EXPECT_EQ(vexo::yyyyMMddHHmmss_UTC(utc(2024, 2, 29, 23, 59, 59)), "20240229235959");
}

// Renderings must not follow the process's zone, even when it changes while running.
class DatesUnderZone : public ::testing::Test {
protected:
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    void useZone(const char* zone) {
        if (!saved_ && std::getenv("TZ")) saved_ = std::getenv("TZ");
        setenv("TZ", zone, 1);
        // Setting the variable does not by itself make the C library take up the new zone; tzset
        // does so at once. Without it, code that depends on local time could go on using the old
        // zone and the test would miss it.
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(DatesUnderZone, RenderingsAreTheSameInEveryZone) {
    // This is the last second of July 1 in Korea. The same instant is 10:59:59 in New York and
    // already July 2 in Kiritimati, so a function that followed the process's zone would give
    // another hour or day.
    const Date late = utc(2024, 7, 1, 14, 59, 59);
    for (const char* zone : {"UTC", "America/New_York", "Asia/Seoul", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        useZone(zone);
        EXPECT_EQ(vexo::yyyyMMdd_HHmmss_forTime(late), "2024-07-01 23:59:59");
        EXPECT_EQ(vexo::yyyyMMddHHmmss_UTC(late), "20240701145959");
        EXPECT_EQ(vexo::dateFrom("20240701", "235959"), late);
        EXPECT_EQ(vexo::yyyyMMdd_toDate("20240701"), utc(2024, 7, 1));
        EXPECT_EQ(vexo::changing(late, Part(0), Part(0), Part(0)), utc(2024, 6, 30, 15));
    }
}

TEST(DatesParse, DateFromKoreanDigits) {
    EXPECT_EQ(vexo::dateFrom("20240101", "093000"), utc(2024, 1, 1, 0, 30));
    EXPECT_EQ(vexo::dateFrom("20240101", "000000"), utc(2023, 12, 31, 15));
    EXPECT_EQ(vexo::dateFrom("20240229", "235959"), utc(2024, 2, 29, 14, 59, 59));
}

TEST(DatesParse, DateFromRejectsWhatIsNotAStrictDateAndTime) {
    // The signed entries have the right lengths, 8 and 6, so a length check alone would let them
    // through to a number parser that accepts signs. split_yyyyMMdd and split_HHmmss do take a
    // plus sign, so their result cannot stand in for this check.
    const std::pair<const char*, const char*> cases[] = {
        {"2024011", "0930000"},  // the right total length split wrongly
        {"20240230", "000000"},  // no such day
        {"20230229", "000000"},  // not a leap year
        {"20241301", "000000"},  // month 13
        {"20240100", "000000"},  // day 0
        {"20240101", "240000"},  // hour 24
        {"20240101", "126000"},  // minute 60
        {"20240101", "120060"},  // second 60
        {"2024010a", "000000"},  // not a digit
        {"+2024010", "000000"},  // sign
        {"20240101", "-10000"},  // sign
        {"20240101", "00000"},   // short time
        {"", ""},
    };
    for (const auto& [day, time] : cases) {
        SCOPED_TRACE(std::string(day) + " " + time);
        EXPECT_EQ(vexo::dateFrom(day, time), std::nullopt);
    }
}

TEST(DatesParse, ModelDate) {
    EXPECT_EQ(vexo::modelDate("20240101 093000"), utc(2024, 1, 1, 0, 30));
    // Several of these are 15 characters long like a valid text, but have two spaces, an
    // underscore or a leading space. Length is not enough: the single space must stand between
    // eight and six digits.
    for (const char* text : {"20240101093000", "20240101  93000", "20240101 0930001", "20240132 093000",
                             "20240101_093000", " 20240101 09300"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vexo::modelDate(text), std::nullopt);
    }
}

TEST(DatesParse, UtcDigitsRoundTrip) {
    // These digits are read as UTC, without the nine-hour shift of dateFrom. The two rejected
    // texts have 13 digits instead of 14, and hour 25.
    EXPECT_EQ(vexo::yyyyMMddHHmmss_UTC_toDate("20191231150000"), epoch2020);
    const Date instant = utc(2031, 10, 5, 23, 7, 9);
    EXPECT_EQ(vexo::yyyyMMddHHmmss_UTC_toDate(vexo::yyyyMMddHHmmss_UTC(instant)), instant);
    EXPECT_EQ(vexo::yyyyMMddHHmmss_UTC_toDate("2019123115000"), std::nullopt);
    EXPECT_EQ(vexo::yyyyMMddHHmmss_UTC_toDate("20191231250000"), std::nullopt);
}

TEST(DatesParse, KrxTimeStampsUseTheTwelveHourClock) {
    // The marker may be Latin or Korean with the same meaning. PM 03:04:05 is 15:04:05 in Korea
    // and so 06:04:05 UTC; AM 03:04:05 falls on the day before in UTC. Hour 12 counts as 0 before
    // noon and as 12 after it.
    const std::pair<const char*, Date> cases[] = {
        {"2024.01.02 PM 03:04:05", utc(2024, 1, 2, 6, 4, 5)},
        {"2024.01.02 오후 03:04:05", utc(2024, 1, 2, 6, 4, 5)},
        {"2024.01.02 AM 03:04:05", utc(2024, 1, 1, 18, 4, 5)},
        {"2024.01.02 오전 03:04:05", utc(2024, 1, 1, 18, 4, 5)},
        {"2024.01.02 AM 12:00:00", utc(2024, 1, 1, 15)},  // midnight
        {"2024.01.02 PM 12:00:00", utc(2024, 1, 2, 3)},   // noon
        {"2024.01.02 PM 11:59:59", utc(2024, 1, 2, 14, 59, 59)},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vexo::krxDate(text), expected);
    }
}

TEST(DatesParse, KrxRejectsOtherShapes) {
    // Hours must lie between 1 and 12, so 13 and 00 fail even with a marker. Each part needs two
    // digits and a trailing space is not trimmed. February 30 is refused here, though
    // yyyyMMdd_toDate rolls it over.
    for (const char* text : {"2024.01.02 PM 13:04:05", "2024.01.02 PM 00:04:05", "2024.01.02 XX 03:04:05",
                             "2024-01-02 PM 03:04:05", "2024.01.02 PM 3:04:05", "2024.01.02 PM 03:04:5",
                             "2024.02.30 AM 01:00:00", "2024.01.02 PM03:04:05", "2024.01.02 PM 03:04:05 ", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vexo::krxDate(text), std::nullopt);
    }
}

TEST(DatesParse, KoreanDayAtNineNormalisesOddDays) {
    EXPECT_EQ(vexo::yyyyMMdd_toDate("20240101"), utc(2024, 1, 1));
    // February 2024 has 29 days, so day 30 becomes March 1. In 2023 it has 28, so day 31 lies
    // three days past the end and becomes March 3. An excess day rolls over, but month 13 gives no
    // date at all.
    const auto leapOverflow = vexo::yyyyMMdd_toDate("20240230");
    // The result is dereferenced right below, so an empty one has to stop the test here.
    ASSERT_TRUE(leapOverflow);
    EXPECT_EQ(vexo::yyyyMMdd_HHmmss_forTime(*leapOverflow), "2024-03-01 09:00:00");
    EXPECT_EQ(vexo::yyyyMMdd(*vexo::yyyyMMdd_toDate("20230231")), "20230303");
    EXPECT_EQ(vexo::yyyyMMdd(*vexo::yyyyMMdd_toDate("20240931")), "20241001");
    EXPECT_EQ(vexo::yyyyMMdd_toDate("20241301"), std::nullopt);
    EXPECT_EQ(vexo::yyyyMMdd_toDate("2024-1-1"), std::nullopt);
}

TEST(DatesSplit, DayDigits) {
    using vexo::YearMonthDay;
    // The month must be 1 to 12 and the day 1 to 31, but the length of the month is not
    // considered, so February 30 comes back as given. Callers that need a real date must check
    // further. A plus sign passes as part of a number, a minus sign or a space does not.
    const std::pair<const char*, std::optional<YearMonthDay>> cases[] = {
        {"20240230", YearMonthDay{2024, 2, 30}},  // any day up to 31 is taken
        {"20240131", YearMonthDay{2024, 1, 31}},
        {"00000101", YearMonthDay{0, 1, 1}},
        {"2024+1+1", YearMonthDay{2024, 1, 1}},
        {"20241301", std::nullopt},
        {"20240001", std::nullopt},
        {"20240100", std::nullopt},
        {"20240132", std::nullopt},
        {"2024011", std::nullopt},
        {"202401011", std::nullopt},
        {"2024-1-1", std::nullopt},
        {"-0010101", std::nullopt},
        {"2024 101", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vexo::split_yyyyMMdd(text), expected);
    }
}

TEST(DatesSplit, TimeDigits) {
    using vexo::HourMinuteSecond;
    // Hour 24 is accepted here, while dateFrom refuses it. Minutes and seconds end at 59, and each
    // two-character piece may start with a plus sign, so +1+2+3 reads as 1, 2 and 3.
    const std::pair<const char*, std::optional<HourMinuteSecond>> cases[] = {
        {"240000", HourMinuteSecond{24, 0, 0}},
        {"235959", HourMinuteSecond{23, 59, 59}},
        {"+1+2+3", HourMinuteSecond{1, 2, 3}},
        {"236000", std::nullopt},
        {"235960", std::nullopt},
        {"250000", std::nullopt},
        {"-10000", std::nullopt},
        {"12345", std::nullopt},
        {"1234567", std::nullopt},
        {"12:345", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vexo::split_HHmmss(text), expected);
    }
}

TEST(DatesSplit, HourDigits) {
    // Exactly two characters are needed, with values from 0 to 24 inclusive. The plus sign counts
    // as one of the two, so +9 passes where a bare 9 is too short.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"00", 0}, {"24", 24}, {"+9", 9}, {"25", std::nullopt}, {"-1", std::nullopt},
        {"9", std::nullopt}, {"090", std::nullopt}, {"a1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vexo::split_HH(text), expected);
    }
}

TEST(DatesComponents, AreKoreanCalendarComponents) {
    const Date late = utc(2024, 2, 29, 14, 59, 59);
    EXPECT_EQ(vexo::yyyyMMdd_split(late), (vexo::YearMonthDay{2024, 2, 29}));
    EXPECT_EQ(vexo::HHmmss_split(late), (vexo::HourMinuteSecond{23, 59, 59}));
    // One more second crosses Korean midnight, and the day goes to March 1 because 2024 is a leap
    // year. In UTC the date is still February 29.
    EXPECT_EQ(vexo::yyyyMMdd_split(late + seconds(1)), (vexo::YearMonthDay{2024, 3, 1}));
}

TEST(DatesComponents, BeforeMarketOpening) {
    // The answer turns to false exactly at 10:00:00 Korean time and starts again as true at
    // midnight, even though that midnight still belongs to the previous day in UTC.
    EXPECT_TRUE(vexo::isBeforeMarketOpenning(utc(2024, 3, 4, 0, 59, 59)));   // 09:59:59
    EXPECT_FALSE(vexo::isBeforeMarketOpenning(utc(2024, 3, 4, 1)));          // 10:00:00
    EXPECT_TRUE(vexo::isBeforeMarketOpenning(utc(2024, 3, 3, 15)));          // 00:00:00
    EXPECT_FALSE(vexo::isBeforeMarketOpenning(utc(2024, 3, 4, 14, 59, 59))); // 23:59:59
}

// 2024-03-01 00:10:20.5 in Korea, still 2024-02-29 in UTC: a change must keep the Korean day.
const Date justAfterKoreanMidnight = utc(2024, 2, 29, 15, 10, 20, 500000);

TEST(DatesChange, TimeOfDayOnTheSameKoreanDay) {
    // Starting from the UTC date would put 15:30 on February 29. The Korean date is March 1, so
    // the result is 06:30 UTC on March 1.
    EXPECT_EQ(vexo::changing(justAfterKoreanMidnight, Part(15), Part(30), Part(0)), utc(2024, 3, 1, 6, 30));
    // Parts not given are kept; the fraction of a second is dropped.
    EXPECT_EQ(vexo::changing(justAfterKoreanMidnight, 9, std::nullopt, std::nullopt), utc(2024, 3, 1, 0, 10, 20));
    EXPECT_EQ(vexo::changing(justAfterKoreanMidnight, std::nullopt, std::nullopt, std::nullopt),
              utc(2024, 2, 29, 15, 10, 20));
    // Hour 24 is midnight at the end of the day.
    EXPECT_EQ(vexo::changing(justAfterKoreanMidnight, Part(24), Part(0), Part(0)), utc(2024, 3, 1, 15));
    // Naming the Korean zone gives the same instant as leaving the zone out.
    EXPECT_EQ(vexo::changing(justAfterKoreanMidnight, Part(15), Part(30), Part(0), "Asia/Seoul"),
              utc(2024, 3, 1, 6, 30));
}

TEST(DatesChange, NamedUtcZoneReadsTheChangedComponentsAtZeroOffset) {
    // The components are still taken from the Korean calendar, March 1 at 00:10:20, and only then
    // is hour 1 set and the result read as UTC. Taking them in UTC would have given February 29.
    EXPECT_EQ(vexo::changing(justAfterKoreanMidnight, 1, std::nullopt, std::nullopt, "UTC"),
              utc(2024, 3, 1, 1, 10, 20));
}

TEST(DatesChange, InPlace) {
    Date date = justAfterKoreanMidnight;
    vexo::change(date, 15, 30, 0);
    EXPECT_EQ(vexo::yyyyMMdd_HHmmss_forTime(date), "2024-03-01 15:30:00");
    // Changing the day keeps the Korean time of day set just before, so the two calls can be
    // combined to set a full date and time.
    vexo::changeDay(date, 2024, 12, 25);
    EXPECT_EQ(vexo::yyyyMMdd_HHmmss_forTime(date), "2024-12-25 15:30:00");
}

TEST(DatesChange, DayRollsOverLikeACalendar) {
    const Date morning = utc(2024, 1, 31, 1, 20, 30); // 10:20:30 in Korea
    // Months roll over as well as days: month 13 is January of the next year and month 0 is
    // December of the year before. Day 0 is the last day of the previous month, so January 0 of
    // 2024 gives 2023-12-31. The time stays 10:20:30 throughout.
    const std::tuple<int, int, int, const char*> cases[] = {
        {2024, 4, 31, "2024-05-01 10:20:30"},
        {2023, 2, 29, "2023-03-01 10:20:30"},
        {2024, 2, 30, "2024-03-01 10:20:30"},
        {2024, 13, 1, "2025-01-01 10:20:30"},
        {2024, 1, 0, "2023-12-31 10:20:30"},
        {2024, 0, 15, "2023-12-15 10:20:30"},
    };
    for (const auto& [y, m, d, expected] : cases) {
        SCOPED_TRACE(expected);
        const auto changed = vexo::changingDay(morning, y, m, d);
        ASSERT_TRUE(changed);
        EXPECT_EQ(vexo::yyyyMMdd_HHmmss_forTime(*changed), expected);
    }
}

TEST(DatesChange, ImpossibleResultLeavesTheDateAlone) {
    const Date morning = utc(2024, 1, 31, 1, 20, 30);
    // A year of one million is far beyond the 32,767 that std::chrono::year can hold. changingDay
    // answers with nullopt, while changeDay shows the failure only by leaving its argument as it
    // was.
    EXPECT_EQ(vexo::changingDay(morning, 1'000'000, 1, 1), std::nullopt);
    Date date = morning;
    vexo::changeDay(date, 1'000'000, 1, 1);
    EXPECT_EQ(date, morning);
}

TEST(DatesEpoch, SecondsSince1970And2020) {
    // The fractions are halves and quarters, which a double holds exactly, so comparing with == is
    // sound here. A value such as 0.1 would need a tolerance.
    EXPECT_EQ(vexo::dateFromTimeIntervalSince1970(1.5), Date(microseconds(1'500'000)));
    EXPECT_EQ(vexo::timeIntervalSince1970(Date(microseconds(-2'500'000))), -2.5);
    EXPECT_EQ(vexo::timeIntervalSince2020(epoch2020 + hours(1)), 3600.0);
    EXPECT_EQ(vexo::dateFromTimeIntervalSince2020(-60.25), epoch2020 - microseconds(60'250'000));
    EXPECT_EQ(vexo::timeIntervalSince1970(Date{}), 0.0);
}

TEST(DatesEpoch, AppTimeNeverGoesBack) {
    // The reading depends on the clock, so only the order is checked. Two calls in a row may
    // return the same value, hence greater or equal and not strictly greater.
    const double first = vexo::appTime();
    const double second = vexo::appTime();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, first);
}

} // namespace
