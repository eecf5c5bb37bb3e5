/*
 * Handles the "candle" commands that build, check, count and read the stores of minute candles,
 * and leaves the storage work to candle_store. onDB picks a handler by the second word and passes
 * it the remaining words, which the handler checks before any store call. Product numbers go
 * through requirePathPart first, since they become parts of paths. The public functions at the end
 * hand their arguments straight to candle_store and print nothing themselves.
 */
#include <algorithm>
#include <cstdio>

#include "candle_minute_files.hpp"
#include "candle_store.hpp"
#include "collector_pauses.hpp"
#include "console.hpp"
#include "text_helpers.hpp"
#include "vexome/common/dates.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/common/path_parts.hpp"
#include "vexome/common/text.hpp"

namespace vexo {

namespace {

// Copies the words from `first` on. The clamp keeps the start iterator in range: with 2 words and
// a `first` of 3, min gives 2 and the copy is empty.
VexoConsole::Arguments from(const VexoConsole::Arguments& args, std::size_t first) {
    return VexoConsole::Arguments(args.begin() + static_cast<std::ptrdiff_t>(std::min(first, args.size())), args.end());
}

// The word at that place when it passes the test.
std::optional<std::string> wordIf(const VexoConsole::Arguments& args, std::size_t index, bool (*test)(std::string_view)) {
    // A missing word and a word that fails the test both give nullopt, so the caller cannot tell
    // them apart.
    if (index < args.size() && test(args[index])) return args[index];
    return std::nullopt;
}

// A checked pair: productNo has passed requirePathPart and year has passed isYear, so the callers
// use both without another test.
struct ProductYear {
    std::string productNo;
    std::string year;
};

// The product number and year of "validate" and "count"; prints what is missing. Both commands
// name the missing year with the same text.
std::optional<ProductYear> productAndYear(const VexoConsole::Arguments& args, std::string_view missingProduct) {
    if (args.empty()) {
        printLine(missingProduct);
        return std::nullopt;
    }
    // The size is tested first, so args[1] is read only when it exists.
    if (args.size() < 2 || !isYear(args[1])) {
        printLine("Missing year on validate");
        return std::nullopt;
    }
    // A product number that is no plain path component leaves by an exception, not by nullopt.
    return ProductYear{requirePathPart(args[0], PathPart::productNo), args[1]};
}

// `start` has to come from appTime() too, as the result is the plain difference of two readings.
std::string elapsedSince(double start) { return shortestText(appTime() - start); }

} // namespace

// For "candle count 123456 2024" the count handler gets "123456 2024". A second word that is no
// command is taken as the product number of a select, so that branch keeps it by copying from 1
// instead of 2: "candle 123456 20240102" selects that day.
void VexoConsole::onDB(const Arguments& args) {
    // A bare "candle build" has two words and stops here, so the empty checks in the handlers
    // matter only when they are called from elsewhere.
    if (args.size() < 3) {
        printLine("Missing options");
        return;
    }
    if (args[0] != "candle") {
        printLine("Missing candle or something");
        return;
    }
    if (args[1] == "build") onCandleDB_Build(from(args, 2));
    else if (args[1] == "validate") onCandleDB_Validate(from(args, 2));
    else if (args[1] == "count") onCandleDB_Count(from(args, 2));
    else onCandleDB_Select(from(args, 1));
}

// The first word is a product number, "all" or "resume". The last two leave productNo empty, so
// the files are collected without naming a product.
void VexoConsole::onCandleDB_Build(const Arguments& args) {
    if (args.empty()) return;
    const std::string& target = args[0];
    const bool resume = target == "resume";
    std::optional<std::string> productNo;
    if (target != "all" && !resume) productNo = requirePathPart(target, PathPart::productNo);
    // The filters are found by their place: word 1 is tried only as a year, word 2 only as a month
    // and word 3 only as a day.
    const auto year = wordIf(args, 1, isYear);
    const CandleFileGroups groups =
        candle_store::collectMinuteFiles(productNo, year, wordIf(args, 2, isMonth), wordIf(args, 3, isDay));
    if (groups.empty()) {
        // "resume" has no product number either, so it is reported as "all" here.
        printLine("No candle files of productNo: " + productNo.value_or("all"));
        return;
    }
    std::size_t total = 0;
    for (const auto& [product, files] : groups) total += files.size();
    printLine("Building total candle files... " + std::to_string(total));

    // Counts products, while `total` counts files. A product skipped by "resume" has already taken
    // its number: of 3 products with the first skipped, the next line reads 2/3.
    std::size_t step = 0;
    for (const auto& [product, files] : groups) {
        printLine("Building candle db for productNo: " + product + ", csv: " + std::to_string(files.size()) +
                  ", step: " + std::to_string(++step) + "/" + std::to_string(groups.size()));
        // Without a year there is nothing to tell a finished product by: everything is built.
        if (resume && year && candle_store::storeExists(product, *year)) {
            printLine("Skipping to build candle db for productNo: " + product + " by resume");
            // Leaves before the pause, so skipped products cost no waiting time.
            continue;
        }
        const double start = appTime();
        // The flags are removeOldDB and trimAfterMarket, in the order of buildCandleMinuteDB
        // below. A false result prints no success line and the loop goes on with the next product.
        if (candle_store::build(product, files, false, true))
            printLine("Success candle db with elapsed time: " + elapsedSince(start));
        pauseFor(bulkStepPause);
    }
}

// Passes true for trimAfterMarket, the same value as the build command. When the check returns
// false, no line is printed here.
void VexoConsole::onCandleDB_Validate(const Arguments& args) {
    const auto target = productAndYear(args, "Missing productNo on validate");
    if (!target) return;
    const double start = appTime();
    if (candle_store::validate(target->productNo, target->year, true))
        printLine("Success validate candle db with elapsed time: " + elapsedSince(start));
}

void VexoConsole::onCandleDB_Count(const Arguments& args) {
    const auto target = productAndYear(args, "Missing productNo on count");
    if (!target) return;
    const std::int64_t items = candle_store::count(target->productNo, target->year);
    printLine("Total db item count: " + std::to_string(items) + " for productNo: " + target->productNo +
              ", year: " + target->year);
}

// Prints how many candles of a day, or of one hour of it, were selected; the candles themselves
// are not printed.
void VexoConsole::onCandleDB_Select(const Arguments& args) {
    if (args.empty()) {
        printLine("Missing productNo on select");
        return;
    }
    // A missing date and one that cannot be read both end as nullopt and share one message.
    const auto date = args.size() > 1 ? digitsYearMonthDay(args[1]) : std::nullopt;
    if (!date) {
        printLine("Missing yyyyMMdd on select");
        return;
    }
    const std::string& productNo = requirePathPart(args[0], PathPart::productNo);
    // Without an hour, or with a word that gives none, the whole day is selected. The printed line
    // then has no hour, which shows what was counted.
    const std::optional<int> hour = args.size() > 2 ? digitsHour(args[2]) : std::nullopt;
    const auto rows = candle_store::select(productNo, date->year, date->month, date->day, hour);
    std::string line = "Total selected db item count: " + std::to_string(rows.size()) + " for product: " + productNo +
                       ", at: " + args[1];
    if (hour) {
        // Hour 9 becomes " 09". The buffer has room for the blank, any int and the closing zero.
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, " %02d", *hour);
        line += suffix;
    }
    printLine(line);
}

VexoConsole::CandleFileGroups VexoConsole::collectCandleMinuteFiles(const std::optional<std::string>& productNo,
                                                                    const std::optional<std::string>& year,
                                                                    const std::optional<std::string>& month,
                                                                    const std::optional<std::string>& day) {
    return candle_store::collectMinuteFiles(productNo, year, month, day);
}

bool VexoConsole::buildCandleMinuteDB(const std::string& productNo, const std::vector<std::filesystem::path>& csvFiles,
                                      bool removeOldDB, bool trimAfterMarket) {
    return candle_store::build(productNo, csvFiles, removeOldDB, trimAfterMarket);
}

// The destination comes first and the source second. Both are paths, so swapped arguments would
// still compile.
bool VexoConsole::buildCandleMinuteDB(const std::filesystem::path& to, const std::filesystem::path& from,
                                      bool trimAfterMarket) {
    return candle_store::importFile(to, from, trimAfterMarket);
}

std::filesystem::path VexoConsole::candleMinuteDBPath(const std::string& productNo, const std::string& year) {
    return candle_store::storePath(productNo, year);
}

// The same test lets "resume" skip a product. It is asked by product and year, so it tells nothing
// about single months or days.
bool VexoConsole::isCandleMinuteDBExisted(const std::string& productNo, const std::string& year) {
    return candle_store::storeExists(productNo, year);
}

// Here the caller chooses trimAfterMarket, which the command fixes to true.
bool VexoConsole::validateCandleMinuteDB(const std::string& productNo, const std::string& year, bool trimAfterMarket) {
    return candle_store::validate(productNo, year, trimAfterMarket);
}

std::int64_t VexoConsole::countCandleMinunteDB(const std::string& productNo, const std::string& year) {
    return candle_store::count(productNo, year);
}

// Takes the day as numbers and does not check them here, while the select command gets them from a
// yyyyMMdd word it has checked.
std::vector<MinutePriceResult::OutputPrice> VexoConsole::selectCandleMinuteDB(const std::string& productNo, int year,
                                                                              int month, int day,
                                                                              std::optional<int> hour) {
    return candle_store::select(productNo, year, month, day, hour);
}

} // namespace vexo
