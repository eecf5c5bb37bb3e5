/*
 * Converts between Date, a count of microseconds since 1970, and calendar text or components,
 * mostly in Korean time. Formatting goes through fieldsAt, which splits an instant into
 * components, and then render. Strict parsers check digits and ranges in strictDate and build the
 * instant in instantOf, while the split and change functions accept looser components and let
 * instantOf normalise them. now reads a replaceable clock, whereas appTime uses the steady clock
 * and ignores it.
 */
#include "vexome/common/dates.hpp"
#include "vexome/common/pacing.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <utility>

namespace vexo {

namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

constexpr std::int64_t secondsPerDay = 86400;

// Proleptic Gregorian day numbers in 64 bits, so that normalising odd component values can
// never overflow the way std::chrono::year's 16-bit range would.
constexpr std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Years are counted from March, so the leap day falls at the end of a year. January and
    // February belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // belongs to era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March. January is month 10 in this count, so 1 January gives (153 * 10 + 2) / 5
    // = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. For that date the
    // sum is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

// Inverse of daysFromCivil: it finds the era, the year within it, and the March-based day and
// month in turn.
constexpr Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. The last term matters on the final day of an
    // era: for 146096 the sum is 146096 - 100 + 4 - 1 = 145999, which gives year 399, while 146000
    // would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February get back the year that the March-based count took from them.
    return {yoe + era * 400 + (m <= 2), m, d};
}

static_assert(daysFromCivil(1970, 1, 1) == 0);
static_assert(civilFromDays(daysFromCivil(2024, 2, 29)).day == 29);

struct Fields {
    std::int64_t year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int microsecond;
};

Fields fieldsAt(Date date, seconds offset) {
    std::int64_t micros = 0;
    // An instant near the end of the 64-bit range is held at that end when the offset would push
    // it over.
    if (__builtin_add_overflow(date.time_since_epoch().count(), offset.count() * 1'000'000, &micros))
        micros = offset.count() > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t microsPerDay = secondsPerDay * 1'000'000;
    std::int64_t days = micros / microsPerDay;
    std::int64_t inDay = micros % microsPerDay;
    // Instants before 1970 leave a negative remainder. At offset 0, -1 microsecond becomes day -1
    // with 86399999999 microseconds, that is 1969-12-31 23:59:59.999999.
    if (inDay < 0) {
        inDay += microsPerDay;
        --days;
    }
    const Civil civil = civilFromDays(days);
    const auto secondOfDay = static_cast<int>(inDay / 1'000'000);
    return {civil.year,        civil.month,     civil.day, secondOfDay / 3600, secondOfDay / 60 % 60,
            secondOfDay % 60, static_cast<int>(inDay % 1'000'000)};
}

Fields korean(Date date) { return fieldsAt(date, koreanOffset); }

template <class... Args>
std::string render(const char* format, Args... args) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length the full text would need, which can exceed the buffer, so the
    // copy is cut at the 63 characters that were stored.
    if (length < 0) return {};
    return std::string(buffer, static_cast<std::size_t>(length) < sizeof buffer ? static_cast<std::size_t>(length)
                                                                              : sizeof buffer - 1);
}

long long yearOf(const Fields& f) { return static_cast<long long>(f.year); }

// Keeps every representable instant well inside the microsecond range of Date.
constexpr std::int64_t maxSeconds = 9'000'000'000'000;

// The instant of the calendar components read at the given offset, normalising out-of-range
// values as a calendar does (month 13 is January of the next year, day 0 the last of the month
// before, hour 24 midnight of the next day).
std::optional<Date> instantOf(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                              std::int64_t minute, std::int64_t second, seconds offset) {
    // These bounds keep the products below within 64 bits: a billion days is 8.64e13 seconds.
    constexpr std::int64_t limit = 1'000'000'000;
    if (std::abs(year) > 300'000 || std::abs(month) > limit || std::abs(day) > limit || std::abs(hour) > limit ||
        std::abs(minute) > limit || std::abs(second) > limit)
        return std::nullopt;
    std::int64_t monthIndex = month - 1;
    std::int64_t yearShift = monthIndex / 12;
    monthIndex %= 12;
    // Month 0 has index -1, which becomes 11 with the year moved back by one: December of the year
    // before.
    if (monthIndex < 0) {
        monthIndex += 12;
        --yearShift;
    }
    const std::int64_t days = daysFromCivil(year + yearShift, monthIndex + 1, 1) + (day - 1);
    // The components are local time, so the offset is subtracted: midnight in Korea is 15:00 UTC
    // of the previous day.
    const std::int64_t total = days * secondsPerDay + hour * 3600 + minute * 60 + second - offset.count();
    if (total > maxSeconds || total < -maxSeconds) return std::nullopt;
    return Date(std::chrono::duration_cast<microseconds>(seconds(total)));
}

// "KST" and its zone name mean Korean time, "UTC" and "GMT" no offset; other names fall back to
// Korean time, the zone every caller means.
seconds offsetOfZone(std::string_view name) {
    if (name == "UTC" || name == "GMT" || name == "Etc/UTC" || name == "Etc/GMT") return seconds(0);
    return koreanOffset;
}

// An empty text passes, so callers check the length themselves.
bool isDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Expects digits only. Callers pass at most four of them, so the int cannot overflow.
int digitsValue(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// An integer as a number literal reads: an optional sign, then at least one digit.
std::optional<int> signedValue(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !isDigits(text)) return std::nullopt;
    const int value = digitsValue(text);
    return negative ? -value : value;
}

// The month must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
int daysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) return 29;
    return lengths[month - 1];
}

// Strict fixed-width digits: the date must exist and the time be a real time of day.
std::optional<Date> strictDate(std::string_view ymd, std::string_view hms, seconds offset) {
    if (ymd.size() != 8 || hms.size() != 6 || !isDigits(ymd) || !isDigits(hms)) return std::nullopt;
    const int year = digitsValue(ymd.substr(0, 4));
    const int month = digitsValue(ymd.substr(4, 2));
    const int day = digitsValue(ymd.substr(6, 2));
    const int hour = digitsValue(hms.substr(0, 2));
    const int minute = digitsValue(hms.substr(2, 2));
    const int second = digitsValue(hms.substr(4, 2));
    // The month is tested before daysInMonth is called, which relies on the order of this
    // condition.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return instantOf(year, month, day, hour, minute, second, offset);
}

// Set during static initialisation, so appTime counts from about the start of the program.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

} // namespace

namespace {

// A function-local static is built on first use, so a clock can be installed or read even while
// other statics are being initialised.
Clock& installedClock() {
    static Clock clock;
    return clock;
}

} // namespace

// Returns the clock that was installed before, so a caller can put it back afterwards.
Clock replaceClock(Clock clock) { return std::exchange(installedClock(), std::move(clock)); }

Date now() {
    // An empty Clock means the system time, floored to whole microseconds.
    if (const Clock& clock = installedClock()) return clock();
    return std::chrono::floor<microseconds>(std::chrono::system_clock::now());
}

std::string yyyyMM(Date date) {
    const Fields f = korean(date);
    return render("%04lld%02d", yearOf(f), f.month);
}

std::string yyyyMM01(Date date) { return yyyyMM(date) + "01"; }

std::string yyyyMMdd(Date date) {
    const Fields f = korean(date);
    return render("%04lld%02d%02d", yearOf(f), f.month, f.day);
}

std::string yyyyMMdd_HHmmss_forTime(Date date) {
    const Fields f = korean(date);
    return render("%04lld-%02d-%02d %02d:%02d:%02d", yearOf(f), f.month, f.day, f.hour, f.minute, f.second);
}

std::string yyyyMMdd_HHmmssSSSS_forFile(Date date) {
    const Fields f = korean(date);
    // Dividing by 100 leaves four digits of the fraction: 123456 microseconds print as 1234.
    return render("%04lld%02d%02d_%02d%02d%02d_%04d", yearOf(f), f.month, f.day, f.hour, f.minute, f.second,
                  f.microsecond / 100);
}

std::string HHmmss(Date date) {
    const Fields f = korean(date);
    return render("%02d%02d%02d", f.hour, f.minute, f.second);
}

std::string yyyyMMddHHmmss_UTC(Date date) {
    const Fields f = fieldsAt(date, seconds(0));
    return render("%04lld%02d%02d%02d%02d%02d", yearOf(f), f.month, f.day, f.hour, f.minute, f.second);
}

std::optional<Date> dateFrom(std::string_view yyyyMMdd, std::string_view HHmmss) {
    return strictDate(yyyyMMdd, HHmmss, koreanOffset);
}

// Reads a 12-hour time with an English or Korean marker. "2024.01.05 PM 03:30:00" is rebuilt as
// "20240105" and "153000" and handed to strictDate, which checks the digits this function does
// not.
std::optional<Date> krxDate(std::string_view text) {
    // "yyyy.MM.dd " then the marker, a blank and "hh:mm:ss".
    if (text.size() < 11 + 9) return std::nullopt;
    const std::string_view day = text.substr(0, 10);
    if (day[4] != '.' || day[7] != '.' || text[10] != ' ') return std::nullopt;
    std::string_view rest = text.substr(11);
    bool afternoon = false;
    bool marked = false;
    for (const auto& [marker, pm] : {std::pair<std::string_view, bool>{"AM", false}, {"PM", true},
                                     {"오전", false}, {"오후", true}}) {
        if (rest.starts_with(marker)) {
            rest.remove_prefix(marker.size());
            afternoon = pm;
            marked = true;
            break;
        }
    }
    if (!marked) return std::nullopt;
    // After the marker exactly " hh:mm:ss" must remain, so trailing text is rejected.
    if (rest.size() != 9 || rest[0] != ' ' || rest[3] != ':' || rest[6] != ':') return std::nullopt;
    const std::string_view hh = rest.substr(1, 2), mm = rest.substr(4, 2), ss = rest.substr(7, 2);
    if (!isDigits(hh)) return std::nullopt;
    const int hour12 = digitsValue(hh);
    if (hour12 < 1 || hour12 > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12 and 3
    // PM is 15.
    const int hour = hour12 % 12 + (afternoon ? 12 : 0);
    const std::string ymd = std::string(day.substr(0, 4)) + std::string(day.substr(5, 2)) + std::string(day.substr(8, 2));
    const std::string hms = render("%02d", hour) + std::string(mm) + std::string(ss);
    return strictDate(ymd, hms, koreanOffset);
}

std::optional<Date> modelDate(std::string_view text) {
    if (text.size() != 15 || text[8] != ' ') return std::nullopt;
    return strictDate(text.substr(0, 8), text.substr(9), koreanOffset);
}

std::optional<Date> yyyyMMddHHmmss_UTC_toDate(std::string_view text) {
    if (text.size() != 14) return std::nullopt;
    return strictDate(text.substr(0, 8), text.substr(8), seconds(0));
}

std::optional<Date> yyyyMMdd_toDate(std::string_view text) {
    const auto parts = split_yyyyMMdd(text);
    if (!parts) return std::nullopt;
    // Date{} is the epoch, 09:00 in Korea, and changeDay keeps the time of day. The result is
    // therefore 09:00 Korean time on the given day, not midnight.
    Date date{};
    changeDay(date, parts->year, parts->month, parts->day, "KST");
    return date;
}

// Looser than strictDate: the day may go up to 31 in every month, and signedValue lets a part
// carry a sign, so "+5" reads as 5.
std::optional<YearMonthDay> split_yyyyMMdd(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    const auto year = signedValue(text.substr(0, 4));
    const auto month = signedValue(text.substr(4, 2));
    const auto day = signedValue(text.substr(6, 2));
    if (!year || !month || !day) return std::nullopt;
    if (*year < 0 || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
    return YearMonthDay{*year, *month, *day};
}

std::optional<HourMinuteSecond> split_HHmmss(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    const auto hour = signedValue(text.substr(0, 2));
    const auto minute = signedValue(text.substr(2, 2));
    const auto second = signedValue(text.substr(4, 2));
    if (!hour || !minute || !second) return std::nullopt;
    // Hour 24 is accepted here and in split_HH; instantOf reads it as running into the next day.
    if (*hour < 0 || *hour > 24 || *minute < 0 || *minute > 59 || *second < 0 || *second > 59) return std::nullopt;
    return HourMinuteSecond{*hour, *minute, *second};
}

std::optional<int> split_HH(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    const auto hour = signedValue(text);
    if (!hour || *hour < 0 || *hour > 24) return std::nullopt;
    return hour;
}

std::optional<YearMonthDay> yyyyMMdd_split(Date date) {
    const Fields f = korean(date);
    if (f.year < std::numeric_limits<int>::min() || f.year > std::numeric_limits<int>::max()) return std::nullopt;
    return YearMonthDay{static_cast<int>(f.year), f.month, f.day};
}

std::optional<HourMinuteSecond> HHmmss_split(Date date) {
    const Fields f = korean(date);
    return HourMinuteSecond{f.hour, f.minute, f.second};
}

bool isBeforeMarketOpenning(Date date) {
    const auto time = HHmmss_split(date);
    // With the hour compared against 10, 09:59:59 still counts as before and 10:00:00 does not.
    return !time || time->hour < 10;
}

// The components always come from Korean time; the zone only says how the changed components
// are read back.
std::optional<Date> changing(Date date, std::optional<int> hour, std::optional<int> minute,
                             std::optional<int> second, std::string_view timeZone) {
    const Fields f = korean(date);
    // Missing components keep their Korean value. instantOf works in whole seconds, so the
    // fraction of a second is dropped even when nothing is changed.
    return instantOf(f.year, f.month, f.day, hour.value_or(f.hour), minute.value_or(f.minute),
                     second.value_or(f.second), offsetOfZone(timeZone));
}

void change(Date& date, int hour, int minute, int second, std::string_view timeZone) {
    // Wrapped, or the call would pick the (year, month, day) overload.
    if (const auto changed = changing(date, std::optional<int>(hour), std::optional<int>(minute),
                                      std::optional<int>(second), timeZone))
        date = *changed;
}

std::optional<Date> changingDay(Date date, int year, int month, int day, std::string_view timeZone) {
    const Fields f = korean(date);
    // Only the day is replaced. With "UTC", 09:30 read from the Korean clock becomes 09:30 UTC on
    // the new day.
    return instantOf(year, month, day, f.hour, f.minute, f.second, offsetOfZone(timeZone));
}

void changeDay(Date& date, int year, int month, int day, std::string_view timeZone) {
    if (const auto changed = changingDay(date, year, month, day, timeZone)) date = *changed;
}

double timeIntervalSince1970(Date date) { return static_cast<double>(date.time_since_epoch().count()) / 1e6; }

Date dateFromTimeIntervalSince1970(double seconds) {
    // NaN passes neither limit test below, and converting it to an integer is undefined, so it
    // gives the epoch.
    if (std::isnan(seconds)) return Date{};
    // Rounding keeps a product that lands just below a whole microsecond from losing one in the
    // conversion.
    const double micros = std::round(seconds * 1e6);
    // Clamped well inside the 64-bit range so that the conversion is always defined.
    constexpr double limit = 9.2e18;
    if (micros >= limit) return Date(microseconds(static_cast<std::int64_t>(limit)));
    if (micros <= -limit) return Date(microseconds(static_cast<std::int64_t>(-limit)));
    return Date(microseconds(static_cast<std::int64_t>(micros)));
}

double timeIntervalSince2020(Date date) { return timeIntervalSince1970(date) - epoch2020; }

Date dateFromTimeIntervalSince2020(double seconds) { return dateFromTimeIntervalSince1970(epoch2020 + seconds); }

double appTime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

} // namespace vexo
