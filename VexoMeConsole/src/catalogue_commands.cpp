/*
 * Handles the console commands that refresh and query the product catalogue, the index list and
 * the holiday calendar. The two update handlers follow one path: ask for the rows, drop those
 * whose key field cannot be stored, then write the CSV file, a step they skip when no row remains.
 * The look-up and holiday handlers write no file themselves and answer from getProducts and
 * checkHoliday.
 */
#include <chrono>
#include <string>

#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "text_helpers.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/context/local_context.hpp"

namespace vexo {

namespace {

// Today and the six days before it: the portal's newest list is at most a long weekend old.
constexpr int earlierDaysTried = 6;
constexpr std::int64_t itemNameWidth = 20;

// Leaves out the rows the table's loader would refuse, with one line saying how many; false when
// none is left.
template <class Row>
bool leaveOutUnstorable(std::vector<Row>& rows, bool (*isStorable)(const Row&), std::string_view what) {
    // Erases in place, so the caller's vector afterwards holds exactly the rows to write and its
    // size is the stored count. An empty vector prints nothing and gives false.
    const std::size_t leftOut = std::erase_if(rows, [&](const Row& row) { return !isStorable(row); });
    if (leftOut > 0)
        printLine("left out " + std::to_string(leftOut) + (leftOut == 1 ? " row" : " rows") + " whose " +
                  std::string(what) + " cannot name a file");
    return !rows.empty();
}

} // namespace

void VexoConsole::onUpdateShop() {
    if (!shop) {
        printLine("Invalid shop instance");
        return;
    }
    Date baseDate = now();
    printLine("try to get shop at date " + yyyyMMdd(baseDate));
    std::vector<VexoShop::Item> products = shop->getAllProduct(baseDate);
    // Runs at most six times after the first request, seven requests in all, and stops at the
    // first day with any product. When only the third day back has products, four requests are
    // made.
    for (int attempt = 0; products.empty() && attempt < earlierDaysTried; ++attempt) {
        baseDate -= std::chrono::seconds(86400);
        printLine("try to get shop at date " + yyyyMMdd(baseDate));
        products = shop->getAllProduct(baseDate);
    }
    const auto path = workingFileUrl(shopProductsFile);
    if (products.empty()) {
        printLine("No products for the last " + std::to_string(earlierDaysTried + 1) + " days; " +
                  path.filename().string() + " is kept as it was");
        return;
    }
    if (!leaveOutUnstorable(products, &ShopContext::isStorable, "product number or ISIN")) {
        printLine(path.filename().string() + " is kept as it was");
        return;
    }
    writeCsv(products, path, false, localization, &LocalContext::shared());
    printLine("wrote " + path.filename().string() + " with " + std::to_string(products.size()));
}

void VexoConsole::onLook(const Arguments& args) {
    if (args.empty()) {
        printLine("No target name");
        return;
    }
    const std::string& name = args.front();
    const Products groups = getProducts(name);
    if (groups.empty()) {
        printLine("No products like " + name);
        return;
    }
    // Only the first item of a group is printed, so no group may be empty. setCurrent runs once
    // per group: with several matches, the last group's product is the last one set.
    for (const auto& [itemName, items] : groups) {
        const Item& product = items.front();
        printLine("\t ISIN:  " + product.isinCode);
        printLine("\t 상품명:  " + maxSpace(itemName, itemNameWidth));
        printLine("\t 단축코드:  " + product.shortCode);
        printLine("\t 시장구분:  " + product.marketCategory + " \t 기준일자:  " + product.baseDate);
        setCurrent(product.shortCode);
    }
}

void VexoConsole::onUpdateIndex() {
    DomesticExtra::AllIndicesResult answer = VexoAccount::getAllIndices();
    if (!answer.block.empty() && leaveOutUnstorable(answer.block, &IndexContext::isStorable, "index code"))
        writeCsv(answer.block, indexProductsFileUrl(), false, localization, &LocalContext::shared());
    // Counts after the filter: 30 rows with 2 left out print "DONE 28", and "DONE 0" means no file
    // was written.
    printLine("DONE " + std::to_string(answer.block.size()));
}

void VexoConsole::onHoliday(const Arguments& args) {
    const Date today = now();
    Date day = today;
    // Anything but one readable yyyyMMdd word asks about today, without a word about it.
    if (args.size() == 1 && args.front().size() == 8) {
        if (auto parts = split_yyyyMMdd(args.front())) {
            if (auto changed = changingDay(today, parts->year, parts->month, parts->day, "KST")) day = *changed;
        }
    }
    // Compares the day texts, not the instants, so typing today's own date is also answered as
    // "today".
    const std::string label = yyyyMMdd(day) == yyyyMMdd(today) ? std::string("today") : yyyyMMdd(day);
    const bool holiday = checkHoliday(day);
    printLine("DONE " + label + (holiday ? " is holiday" : " is business day"));
}

} // namespace vexo
