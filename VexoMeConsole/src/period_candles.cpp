/*
 * Collects daily and weekly candles page by page, going back in time, and merges them into a
 * product's candle file. The commands at the end choose a count and, for a resumed bulk run, a
 * start day, and hand both to getCandle. That method gathers pages until it has enough rows, sorts
 * them and stores them in one go. getLatestDateFromCandle reads the newest stored day back, which
 * lets a bulk run with "resume" skip products that are up to date.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "candle_collection.hpp"
#include "collector_pauses.hpp"
#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "product_runner.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/merge_rows.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/quotations/period_price.hpp"

namespace vexo {

namespace {

using Candle = PeriodPriceResult::OutputPrice;
using std::chrono::seconds;

constexpr seconds oneDay{86'400};
constexpr std::int64_t weeklyCandles = 52;
// Empty windows are searched up to this request; later ones end the collection.
constexpr int lastEmptyWindowRequest = 5;

// 99 periods of each kind; months of 28 days, years of 365.
constexpr seconds windowLength(PeriodDivision period) {
    // Lengths are calendar time: a daily window spans 99 days, weekends included, and so holds
    // fewer than 99 trading days. With 28-day months the monthly window is 2772 days, about 91
    // real months.
    switch (period) {
    case PeriodDivision::daily: return oneDay * 99;
    case PeriodDivision::weekly: return oneDay * 7 * 99;
    case PeriodDivision::monthly: return oneDay * 28 * 99;
    case PeriodDivision::yearly: return oneDay * 365 * 99;
    }
    return oneDay * 99;
}

// Daily and weekly candles have a file each; monthly and yearly ones none, so that they can
// never be merged into another period's file.
std::optional<CandleFilePeriod> filePeriod(PeriodDivision period) {
    if (period == PeriodDivision::daily) return CandleFilePeriod::day;
    if (period == PeriodDivision::weekly) return CandleFilePeriod::week;
    return std::nullopt;
}

// A fetched candle replaces the stored one of its day, so a candle stored while trading still went
// on is corrected by a later run.
std::vector<Candle> mergedCandles(const std::vector<Candle>& fetched, std::vector<Candle>&& stored) {
    return mergeReplacingKeys(fetched, std::move(stored), &Candle::stockBusinessDate, std::greater<>());
}

void collectOne(VexoConsole& console, PeriodDivision period, std::int64_t count, const VexoConsole::Arguments& args) {
    if (auto productNo = chosenProductNo(console, args))
        printLine(doneLine(console.getCandle(*productNo, period, count, std::nullopt), *productNo));
}

void collectAll(VexoConsole& console, PeriodDivision period, const VexoConsole::Arguments& args) {
    // Compared as written: "RESUME" does not resume here.
    const bool resuming = args.size() == 1 && args.front() == "resume";
    forEveryProduct(console, [&](const ShopContext::Item& product) {
        const std::string& productNo = product.shortCode;
        std::optional<Date> latest;
        if (resuming) {
            try {
                latest = VexoConsole::getLatestDateFromCandle(productNo, period);
            } catch (const std::exception&) {
                // No usable file: collect from scratch.
            }
        }
        const Date today = now();
        // Compared as day texts, since both values are moments. A newest candle without trades
        // does not count as today here: getLatestDateFromCandle has already moved it back one day.
        if (latest && yyyyMMdd(*latest) == yyyyMMdd(today)) {
            printLine("DONE skipped " + productNo);
            return;
        }
        std::int64_t count = period == PeriodDivision::weekly ? weeklyCandles : VexoConsole::maxCandleDay;
        // The gap is rounded up to whole days: 2.6 days since the latest candle ask for 3. Weekly
        // runs keep their 52 candles, resumed or not.
        if (period != PeriodDivision::weekly && latest) {
            const double days = std::chrono::duration<double>(today - *latest).count() / double(oneDay.count());
            count = static_cast<std::int64_t>(std::ceil(days));
        }
        printLine(doneLine(console.getCandle(productNo, period, count, latest), productNo));
    });
}

// "all" first makes it the bulk command with the words after it.
void collectOneOrAll(VexoConsole& console, PeriodDivision period, std::int64_t count,
                     const VexoConsole::Arguments& args) {
    // "all resume" reaches collectAll as the single word "resume"; any other first word is taken
    // as a product number.
    if (!args.empty() && args.front() == "all")
        collectAll(console, period, VexoConsole::Arguments(args.begin() + 1, args.end()));
    else
        collectOne(console, period, count, args);
}

} // namespace

// Gives false when the period has no file, when mayCollect refuses, or when a request fails. In
// the last case the pages gathered so far are dropped, because storing comes only after the loop.
bool VexoConsole::getCandle(const std::string& productNo, PeriodDivision period, std::int64_t count,
                            std::optional<Date> startDate) {
    const std::string kind(description(period));
    const std::optional<CandleFilePeriod> stored = filePeriod(period);
    if (!stored) {
        printLine("No candle file for " + kind + " candles");
        return false;
    }
    if (!mayCollect(currentCandleShortCode, productNo)) return false;
    // Taken after mayCollect has looked at the same field, and held until the method returns, so
    // storing is covered too.
    CandleCollectionGuard guard(currentCandleShortCode, productNo);

    const seconds window = windowLength(period);
    std::vector<Candle> candles;
    try {
        Date end = now();
        // A given start day shapes only the first window; each move further back sets a start one
        // full window before the new end.
        Date start = startDate ? *startDate : end - window;
        for (int request = 1;; ++request) {
            printLine(kind + " price " + productNo + " from " + yyyyMMdd_HHmmss_forTime(start) + " to " +
                      yyyyMMdd_HHmmss_forTime(end));
            PeriodPriceResult answer = loggedInAccount().getPeriodPrice(productNo, start, end, period);
            requireAccepted(answer.answer);
            // Rows without a complete object are left out, so a window holding nothing but such
            // rows counts as empty.
            std::vector<Candle> kept;
            if (answer.output2)
                for (const auto& row : *answer.output2)
                    if (auto complete = row.validObject()) kept.push_back(std::move(*complete));
            if (kept.empty()) {
                // The number counts every request, not just the empty ones: an empty third window
                // is followed by a fourth, while an empty sixth ends the loop at once. Candles
                // gathered before that are still stored.
                if (request >= lastEmptyWindowRequest) break;
                // Nothing traded in this window: the one before it, at once.
                end = start - oneDay;
                start = end - window;
                continue;
            }
            candles.insert(candles.end(), kept.begin(), kept.end());
            // Checked after the whole page is added, so the result may exceed the count; nothing
            // is cut off.
            if (static_cast<std::int64_t>(candles.size()) >= count) break;
            // The last row is taken as the oldest of the page: 20230815 there makes 14 August the
            // new end, so that day is not asked for twice.
            if (auto day = split_yyyyMMdd(kept.back().stockBusinessDate)) {
                printLine("next: " + kept.back().stockBusinessDate);
                changeDay(end, day->year, day->month, day->day - 1, "KST");
                start = end - window;
            }
            pauseFor(brokerPagePause);
        }
    } catch (const std::exception& error) {
        printLine(errorText(error));
        return false;
    }
    printLine(kind + " price finished");
    // A pause follows the last page too, which keeps the next product of a bulk run at the same
    // distance from this one.
    pauseFor(brokerPagePause);

    // mergedCandles puts rows in order only against stored ones. A first file is written as given,
    // and getLatestDateFromCandle relies on the newest row standing first.
    std::stable_sort(candles.begin(), candles.end(),
                     [](const Candle& a, const Candle& b) { return a.stockBusinessDate > b.stockBusinessDate; });
    return storeCandles<Candle>(candles, productNo, *stored,
                                [](const auto& rows, const auto& file) { mergeCsv(rows, file, mergedCandles); });
}

std::optional<Date> VexoConsole::getLatestDateFromCandle(const std::string& productNo, PeriodDivision period) {
    const std::optional<CandleFilePeriod> filed = filePeriod(period);
    if (!filed) return std::nullopt;
    // Only the newest row: a damaged row further down must not hide that today is collected.
    std::vector<Candle> stored;
    try {
        stored = readCsvTop<Candle>(candleFileUrl(productNo, *filed, ""), true, 1);
    } catch (const GeneralError& error) {
        // A header without rows.
        if (error.which() == GeneralError::Case::cannotReadFileLine) return std::nullopt;
        // Other failures go to the caller; collectAll answers them by collecting from scratch.
        throw;
    }
    if (stored.empty()) return std::nullopt;
    const Candle& newest = stored.front();
    // A newest row of 20230802 with both totals "0" gives 20230801, so a resumed run fetches 2
    // August again.
    std::optional<Date> date = yyyyMMdd_toDate(newest.stockBusinessDate);
    // A period without trades is not taken as collected.
    if (date && newest.accumulatedVolume == "0" && newest.accumulatedTradingAmount == "0") *date -= oneDay;
    return date;
}

void VexoConsole::onCandleDay(const Arguments& args) {
    collectOneOrAll(*this, PeriodDivision::daily, maxCandleDay, args);
}

void VexoConsole::onCandleWeek(const Arguments& args) {
    collectOneOrAll(*this, PeriodDivision::weekly, weeklyCandles, args);
}

void VexoConsole::onCandleDayAll(const Arguments& args) { collectAll(*this, PeriodDivision::daily, args); }

void VexoConsole::onCandleWeekAll(const Arguments& args) { collectAll(*this, PeriodDivision::weekly, args); }

} // namespace vexo
