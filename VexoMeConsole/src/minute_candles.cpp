#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "candle_collection.hpp"
#include "candle_validation.hpp"
#include "collector_pauses.hpp"
#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "minute_page_limit.hpp"
#include "product_runner.hpp"
#include "vexo_context.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/context/local_context.hpp"
#include "vexome/quotations/minute_price.hpp"

namespace vexo {

namespace {

using Candle = MinutePriceResult::OutputPrice;

std::optional<HourMinuteSecond> sixDigitTime(std::string_view text) {
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return split_HHmmss(text);
}

std::size_t& installedPageLimit() {
    static std::size_t limit = defaultMinutePageLimit;
    return limit;
}

// Where the page after one ending with `last` ends: a minute before `last`, on its day. Nothing
// when the paging is over: the page reached 09:00:00, the candle's time cannot be read (the
// same page would come again), the next time would not be earlier on the same day (a repeated
// page, or a candle at 00:00 with no earlier minute that day), which would page for ever, or the
// candle lies on another day while `dayMayMove` is false: one business day is collected, and a
// broker that moves the day on every page would lead the search back for ever.
std::optional<Date> nextSearchTime(const Candle& last, Date asked, bool dayMayMove) {
    Date next = asked;
    if (last.stockBusinessDate != yyyyMMdd(asked)) {
        if (!dayMayMove) return std::nullopt;
        if (auto day = split_yyyyMMdd(last.stockBusinessDate)) {
            printLine("next: " + last.stockBusinessDate);
            changeDay(next, day->year, day->month, day->day, "KST");
        }
    }
    const std::optional<HourMinuteSecond> time = sixDigitTime(last.stockConclusionTime);
    if (!time) return std::nullopt;
    printLine("next: " + last.stockConclusionTime + " / " + std::to_string(time->hour) + " " +
              std::to_string(time->minute) + " " + std::to_string(time->second));
    if (time->hour == 9 && time->minute == 0 && time->second == 0) return std::nullopt;
    const std::string day = yyyyMMdd(next);
    change(next, time->hour, time->minute - 1, time->second, "KST");
    if (next >= asked || yyyyMMdd(next) != day) return std::nullopt;
    return next;
}

// The minute file of today for the product passes the check, so that "candle all resume" can
// leave it alone.
bool hasCompleteFileOfToday(const std::string& productNo) {
    try {
        return isPassing(validateCandleMinute(candleFileUrl(productNo, CandleFilePeriod::min, yyyyMMdd(now()))));
    } catch (const std::exception&) {
        // A product number that cannot name a file: the collection reports it.
        return false;
    }
}

} // namespace

std::size_t minutePageLimit() { return installedPageLimit(); }

std::size_t replaceMinutePageLimit(std::size_t limit) {
    return std::exchange(installedPageLimit(), limit == 0 ? defaultMinutePageLimit : limit);
}

bool VexoConsole::getCandle(const std::string& productNo) {
    if (!mayCollect(currentCandleShortCode, productNo)) return false;
    CandleCollectionGuard guard(currentCandleShortCode, productNo);

    std::vector<Candle> candles;
    try {
        Date searchTime = now();
        bool more = false;
        // Before the opening the broker answers for the last business day: the search moves there once.
        bool dayMayMove = true;
        for (std::size_t pages = 1;; ++pages) {
            printLine("minute price " + productNo + " from " + yyyyMMdd_HHmmss_forTime(searchTime) + " " +
                      (more ? "true" : "false"));
            MinutePriceResult page = loggedInAccount().getMinutePrice(productNo, searchTime, more);
            // A refusal mid-way must not pass for the day's end and replace a full file by a part.
            requireAccepted(page.answer);
            if (!page.output2 || page.output2->empty()) break;
            candles.insert(candles.end(), page.output2->begin(), page.output2->end());
            const std::optional<Date> next = nextSearchTime(candles.back(), searchTime, dayMayMove);
            if (!next) break;
            if (pages >= minutePageLimit()) {
                printLine("minute price stopped after " + std::to_string(pages) + " pages");
                break;
            }
            if (yyyyMMdd(*next) != yyyyMMdd(searchTime)) dayMayMove = false;
            pauseFor(brokerPagePause);
            searchTime = *next;
            more = true;
        }
    } catch (const std::exception& error) {
        printLine(errorText(error));
        return false;
    }
    printLine("minute price finished");
    pauseFor(brokerPagePause);

    std::stable_sort(candles.begin(), candles.end(),
                     [](const Candle& a, const Candle& b) { return a.stockFullDate() > b.stockFullDate(); });
    // The file is named by the newest candle's day and holds that day only.
    if (!candles.empty()) {
        const std::string day = candles.front().stockBusinessDate;
        std::erase_if(candles, [&](const Candle& candle) { return candle.stockBusinessDate != day; });
    }
    return storeCandles<Candle>(candles, productNo, CandleFilePeriod::min, [&](const auto& rows, const auto& file) {
        writeCsv(rows, file, false, localization, &LocalContext::shared());
    });
}

void VexoConsole::onCandle(const Arguments& args) {
    if (auto productNo = chosenProductNo(*this, args)) getCandle(*productNo);
}

void VexoConsole::onCancleAll(const Arguments& args) {
    VexoContext& context = VexoContext::shared();
    context.setResuming(isResumeWord(args));
    forEveryProduct(*this, [&](const Item& product) {
        if (endsOnHoliday(*this)) return;
        if (context.isResuming() && hasCompleteFileOfToday(product.shortCode)) return;
        printLine(doneLine(getCandle(product.shortCode), product.shortCode));
    });
}

} // namespace vexo
