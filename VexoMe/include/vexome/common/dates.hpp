#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace vexo {

// An instant, to the microsecond.
using Date = std::chrono::sys_time<std::chrono::microseconds>;

Date now();

// Korea keeps UTC+9 all year (no daylight saving since 1988), so Korean time is a fixed offset.
// Every rendering and parser below that speaks of Korean time uses it, whatever zone the
// machine is set to, and the Gregorian calendar.
inline constexpr std::chrono::seconds koreanOffset{9 * 3600};

// 2020-01-01 00:00:00 Korean time, in seconds since 1970: the epoch of candle keys.
inline constexpr double epoch2020 = 1577804400.0;

// Renderings in Korean time.
std::string yyyyMM(Date date);
std::string yyyyMM01(Date date);
std::string yyyyMMdd(Date date);
std::string yyyyMMdd_HHmmss_forTime(Date date);      // "yyyy-MM-dd HH:mm:ss"
std::string yyyyMMdd_HHmmssSSSS_forFile(Date date);  // "yyyyMMdd_HHmmss_SSSS"
std::string HHmmss(Date date);
// Rendering in UTC.
std::string yyyyMMddHHmmss_UTC(Date date);

// Parsers; nothing when the text does not match its pattern exactly.
std::optional<Date> dateFrom(std::string_view yyyyMMdd, std::string_view HHmmss); // Korean time
std::optional<Date> krxDate(std::string_view text);   // "yyyy.MM.dd a hh:mm:ss", AM/PM or 오전/오후
std::optional<Date> modelDate(std::string_view text); // "yyyyMMdd HHmmss", Korean time
std::optional<Date> yyyyMMddHHmmss_UTC_toDate(std::string_view text);
// The Korean day given (normalised, so 20240230 is 2024-03-01) at 09:00:00 Korean time, the time
// of day that 1970-01-01 00:00:00 UTC has in Korea.
std::optional<Date> yyyyMMdd_toDate(std::string_view text);

// Splitters of digit texts (a leading sign accepted in each part).
struct YearMonthDay {
    int year;
    int month;
    int day;
    bool operator==(const YearMonthDay&) const = default;
};
struct HourMinuteSecond {
    int hour;
    int minute;
    int second;
    bool operator==(const HourMinuteSecond&) const = default;
};
std::optional<YearMonthDay> split_yyyyMMdd(std::string_view text);   // exactly 8 bytes, day 1..31
std::optional<HourMinuteSecond> split_HHmmss(std::string_view text); // exactly 6 bytes, hour 0..24
std::optional<int> split_HH(std::string_view text);                  // exactly 2 bytes, 0..24

// Calendar components of the date in Korean time.
std::optional<YearMonthDay> yyyyMMdd_split(Date date);
std::optional<HourMinuteSecond> HHmmss_split(Date date);
// True before 10 o'clock Korean time.
bool isBeforeMarketOpenning(Date date);

// The same Korean day with the time of day replaced (each part given replaces that part;
// fractions of a second are dropped); the time-zone name must be "KST" (or "UTC").
std::optional<Date> changing(Date date, std::optional<int> hour, std::optional<int> minute,
                             std::optional<int> second, std::string_view timeZone = "KST");
void change(Date& date, int hour, int minute, int second, std::string_view timeZone = "KST");
// The same time of day on another day; out-of-range values roll over (day 31 of a 30-day month
// is the first of the next month).
std::optional<Date> changingDay(Date date, int year, int month, int day, std::string_view timeZone = "KST");
void changeDay(Date& date, int year, int month, int day, std::string_view timeZone = "KST");

double timeIntervalSince2020(Date date);
Date dateFromTimeIntervalSince2020(double seconds);
double timeIntervalSince1970(Date date);
Date dateFromTimeIntervalSince1970(double seconds);

// Seconds since the process started, to measure elapsed time.
double appTime();

} // namespace vexo
