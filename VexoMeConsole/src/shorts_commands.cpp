/*
 * Fetches short-selling balances from the broker for a date range and merges the rows into month
 * files, for one chosen product or for every product. A resumed bulk run first takes a start date
 * from the newest month file found for the product and hands it to getShorts. Without such a date
 * getShorts goes back 365 days from now.
 */
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "collector_pauses.hpp"
#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "month_files.hpp"
#include "product_runner.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/common/path_parts.hpp"
#include "vexome/context/local_context.hpp"
#include "vexome/market/short_selling.hpp"

namespace vexo {

namespace {

using Balance = DomesticExtra::ShortSellingBalanceResult::OutBlock;

// The default range reaches this far back; a resumed collection looks no further for files.
constexpr std::chrono::seconds shortsYear{31'536'000};
// No longer than the shortest month: a 29-day step from March 1st would land in January.
constexpr std::chrono::seconds monthProbeStep{28 * 86'400};
constexpr std::chrono::seconds oneDay{86'400};

} // namespace

bool VexoConsole::getShorts(const std::string& productNo, std::optional<Date> startAt) {
    // The number becomes part of the month files' paths below, so it is checked before it is used
    // for anything.
    requirePathPart(productNo, PathPart::productNo);
    const std::optional<Item> product = getProduct(ByShortCode{productNo});
    if (!product) {
        printLine("Invalid product " + productNo);
        return false;
    }
    const Date end = now();
    const Date start = startAt.value_or(end - shortsYear);
    printLine("Getting " + product->isinCode + ", " + yyyyMMdd(start) + " ~ " + yyyyMMdd(end));
    DomesticExtra::ShortSellingBalanceResult answer =
        VexoAccount::getShortSellingBalance(product->isinCode, start, end);
    // An answer without a block writes nothing and still counts as success; false is returned only
    // for an unknown product.
    if (answer.outBlock) {
        printLine("Total block: " + std::to_string(answer.outBlock->size()) + " productNo: " + productNo);
        mergeIntoMonthFiles(
            *answer.outBlock, [&](const std::string& monthDay) { return shortsFileUrl(productNo, monthDay); },
            localization);
    }
    pauseFor(bulkStepPause);
    return true;
}

std::optional<Date> VexoConsole::getShortsLastDate(const std::string& productNo) {
    const Date moment = now();
    const Date limit = moment - shortsYear;
    // Only the newest month file found is read: its first row is its newest day.
    std::string probed;
    // Walks back from now, so the first file found is the newest. With 28-day steps inside 365
    // days the cursor takes at most 14 values, the last one 364 days back.
    for (Date cursor = moment; limit < cursor; cursor -= monthProbeStep) {
        const std::string monthDay = yyyyMM01(cursor);
        // Steps shorter than most months land twice in one; its file is looked for once.
        if (monthDay == probed) continue;
        probed = monthDay;
        const auto path = shortsFileUrl(productNo, monthDay);
        if (!isFileExists(path)) continue;
        // The fallback when a file exists but yields no usable newest day: collection restarts at
        // the first day of that file's month, so that no day of it is skipped.
        const auto wholeMonth = [&] { return dateFrom(monthDay, "000000"); };
        std::vector<Balance> stored;
        try {
            stored = readCsv<Balance>(path, true, &LocalContext::shared());
        } catch (const std::exception&) {
            return wholeMonth();
        }
        if (stored.empty()) return wholeMonth();
        const std::optional<YearMonthDay> newest = split_yyyyMMdd(stored.front().stockBusinessDate);
        if (!newest) return wholeMonth();
        const std::optional<Date> sameTime = changingDay(cursor, newest->year, newest->month, newest->day, "KST");
        if (!sameTime) return wholeMonth();
        // The newest stored day is already in the file, so collection goes on with the next one: a
        // first row of 20240315 gives March 16th.
        return *sameTime + oneDay;
    }
    return std::nullopt;
}

void VexoConsole::onShorts(const Arguments& args) {
    if (const std::optional<std::string> productNo = chosenProductNo(*this, args)) getShorts(*productNo, std::nullopt);
}

void VexoConsole::onShortsAll(const Arguments& args) {
    const bool resuming = isResumeWord(args);
    forEveryProduct(*this, [&](const Item& product) {
        // A product without a month file in reach gives no date, and getShorts then uses its
        // default range, as in a run that does not resume.
        const std::optional<Date> startAt = resuming ? getShortsLastDate(product.shortCode) : std::nullopt;
        printLine(std::string("DONE ") + (getShorts(product.shortCode, startAt) ? "true" : "false"));
    });
}

} // namespace vexo
