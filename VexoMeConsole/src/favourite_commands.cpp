/*
 * Keeps the account's pages of favourites and the table of local names for CSV columns. The
 * favourite commands return silently without a login; a change is made in the account first, then
 * saved with the profile, and only then reported as done. An added or replaced favourite also
 * becomes the current product. The localize commands add missing column names to their table and
 * switch the flag that the CSV writers receive.
 */
#include <climits>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "text_helpers.hpp"
#include "vexome/broker/domestic_balance.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/text.hpp"
#include "vexome/context/local_context.hpp"
#include "vexome/market/index_requests.hpp"
#include "vexome/market/short_selling.hpp"
#include "vexome/quotations/capture_price.hpp"
#include "vexome/quotations/current_price.hpp"
#include "vexome/quotations/investor_volume.hpp"
#include "vexome/quotations/minute_price.hpp"
#include "vexome/quotations/period_price.hpp"
#include "vexome/quotations/volume_rank.hpp"

namespace vexo {

namespace {

// Every column name of the CSV tables the console writes.
template <class... Rows>
std::set<std::string> columnNames() {
    // The fold below runs the lambda once for each row type. The set keeps a name shared by
    // several types once and gives the names back in sorted order.
    std::set<std::string> names;
    (
        [&] {
            for (std::string& name : Rows::symbols()) names.insert(std::move(name));
        }(),
        ...);
    return names;
}

} // namespace

void VexoConsole::printLoveTab(const std::string& page, const std::vector<VexoProfile::Love>& loves) {
    printLine("Page: " + page);
    for (const VexoProfile::Love& love : loves) printLine("  " + love.isin + " " + love.name);
}

void VexoConsole::onLoves() {
    if (!account) return;
    // The groups come sorted by name, byte by byte, which is code-point order for UTF-8.
    for (const auto& [page, loves] : account->getLoves()) printLoveTab(page, loves);
}

// The number of words picks the action: none prints the usage, one lists that page, two add or
// replace. "tech.2 ISIN" replaces the entry at index 2 of the page "tech", and "tech ISIN" adds to
// that page.
void VexoConsole::onLove(const Arguments& args) {
    if (!account) return;
    if (args.empty()) {
        printLine("Invalid love");
        printLine("love ");
        return;
    }
    if (args.size() == 1) {
        // A page that is not found prints nothing.
        if (auto loves = account->getLoves(args[0])) printLoveTab(args[0], *loves);
        return;
    }
    if (args.size() > 2) return;

    const std::string& isin = args[1];
    // Empty pieces are dropped, so "." leaves no page name and is refused below, while "tech."
    // leaves one piece and adds to "tech".
    const std::vector<std::string> target = nonEmptyPieces(args[0], '.');
    if (target.empty()) {
        printLine("Invalid love page: " + args[0]);
        return;
    }
    const std::string& page = target[0];
    if (target.size() == 2) {
        auto loves = account->getLoves(page);
        if (!loves) return;
        auto position = decimalInteger(target[1]);
        // Compared as a 64-bit number, so a value too large for int never reaches the cast below.
        // With 3 favourites, 2 passes and 3 returns silently; a negative position goes on to
        // setLove.
        if (!position || *position >= static_cast<std::int64_t>(loves->size())) return;
        // Looked up before the change: the stored entry takes its name from the product, and an
        // unknown isin changes nothing.
        auto product = getProduct(ByIsin{isin});
        if (!product) {
            printLine("No product about isin: " + isin);
            return;
        }
        // Below the range of an index it is as invalid as -1.
        const int index = *position < INT_MIN ? -1 : static_cast<int>(*position);
        if (!account->setLove({isin, product->itemName}, index, page)) {
            printLine("Invalid index: " + std::to_string(*position) + " for " + page);
            return;
        }
        // The account already holds the change here. A failed save only holds back the success
        // line and leaves the current product as it was.
        if (!savedFavourites()) return;
        printLine("Success " + product->itemName);
        setCurrent(product->shortCode);
        return;
    }
    // Without an index the favourite is added, and the page does not have to be looked up first as
    // it is for a replacement.
    auto product = getProduct(ByIsin{isin});
    if (!product) {
        printLine("No product about isin: " + isin);
        return;
    }
    if (!account->addLove({isin, product->itemName}, page)) {
        printLine("Invalid love: not UTF-8 text");
        return;
    }
    if (!savedFavourites()) return;
    printLine("Success " + product->itemName);
    setCurrent(product->shortCode);
}

// Needs a login, because account is used without a test; the callers return early when there is
// none. It prints the failure itself, so they need no message of their own.
bool VexoConsole::savedFavourites() {
    if (account->saveProfile()) return true;
    printLine("Failed: the favourites could not be saved to profile.json; the change holds until the console ends");
    return false;
}

// The words come as page and isin, while removeLove takes the isin first. When nothing was
// removed, nothing is saved or printed.
void VexoConsole::onHate(const Arguments& args) {
    if (!account) return;
    if (args.size() < 2) {
        printLine("Invalid hate");
        return;
    }
    if (auto removed = account->removeLove(args[1], args[0])) {
        // A removal reported as done is kept, like an addition.
        if (savedFavourites()) printLine("Success " + removed->name);
    }
}

void VexoConsole::onLocalizeNames() {
    // A row type has to be in this list for its columns to reach the table. The result is sorted,
    // so new names are added in that order.
    const std::set<std::string> names =
        columnNames<DomesticShop::ProductResponse::Item, Domestic::BalanceResult::OutputStock,
                    Domestic::BalanceResult::OutputAmount, MinutePriceResult::OutputPrice,
                    PeriodPriceResult::OutputPrice, VolumeRankResult::OutputDetail, CurrentPriceResult::OutputDetail,
                    CapturePrice, InvestorVolumeResult::OutputDetail, DomesticExtra::IndexPriceResult::Output,
                    DomesticExtra::IndexPortfolioResult::Output, DomesticExtra::AllIndicesResult::Block,
                    DomesticExtra::ShortSellingBalanceResult::OutBlock>();

    const auto path = workingFileUrl(localizedNamesFile);
    std::vector<LocalName> rows;
    // A missing table starts empty and is created; one that exists but cannot be read is
    // reported and left exactly as it is.
    std::error_code missing;
    if (std::filesystem::exists(path, missing)) rows = readCsv<LocalName>(path, true, &LocalContext::shared());
    std::set<std::string> known;
    for (const LocalName& row : rows) known.insert(row.fieldName);
    std::size_t added = 0;
    for (const std::string& name : names) {
        if (known.contains(name)) continue;
        // Goes to the end with an empty local name, so the rows already read keep their place and
        // text.
        rows.push_back({name, ""});
        ++added;
    }
    // Without a new name the file is not written at all. A table of 10 rows that gains 2 is
    // written whole and reported as total 12, new 2.
    if (added > 0) writeCsv(rows, path, false, localization, &LocalContext::shared());
    printLine("Success " + path.filename().string() + " total: " + std::to_string(rows.size()) +
              ", new: " + std::to_string(added));
}

// Takes exactly "on" or "off"; another word leaves the flag as it was. The flag is set in memory
// and not saved here.
void VexoConsole::onLocalizeOnOff(const Arguments& args) {
    if (args.size() != 1) {
        printLine("Missing on/off option");
        return;
    }
    if (args[0] == "on") {
        localization = true;
    } else if (args[0] == "off") {
        localization = false;
    } else {
        printLine("Invalid on/off option");
        return;
    }
    printLine(std::string("Localization ") + (localization ? "on" : "off"));
}

} // namespace vexo
