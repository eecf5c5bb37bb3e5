/*
 * Keeps the product catalogue in memory, grouped by item name, together with the short code of the
 * current product. loadShop parses the file into a new table and swaps it in under productsLock,
 * while the look-ups return copies that stay valid after a later load. The current code has its
 * own lock, shortCodeLock. The localized names should be loaded first, since loadShop uses them to
 * recognise a header line.
 */
#include "vexome/context/shop_context.hpp"

#include <algorithm>
#include <exception>

#include "vexome/common/csv_cells.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/path_parts.hpp"
#include "vexome/context/local_context.hpp"

namespace vexo {

namespace {

// The first cell of a header line written by the table writer, with or without localized names.
bool isHeaderStart(std::string_view cell) {
    return cell == "baseDate" || cell == LocalContext::shared().localizedName("baseDate");
}

} // namespace

void ShopContext::loadShop(const std::filesystem::path& url, bool loggable) {
    std::string text;
    std::error_code missing;
    // A missing file is passed over silently and the products stay as they are. symlink_status
    // does not follow links, so a link to nothing still counts as a file and goes on to the read.
    if (std::filesystem::symlink_status(url, missing).type() == std::filesystem::file_type::not_found) return;
    try {
        text = readWholeFile(url, tableFileLimit);
    } catch (const std::exception& error) {
        // There is a file, but not one to read (a device, a folder, too large): it is said so.
        printLine(errorText(error));
        return;
    }
    Products table;
    std::size_t rows = 0;
    try {
        CsvLines lines(text);
        std::string_view line;
        std::vector<std::string_view> cells;
        for (bool first = true; lines.next(line); first = false) {
            splitCsvCells(line, cells);
            // Only the first line can be a header; later lines are parsed as items.
            if (first && isHeaderStart(cells.front())) continue;
            Item item = Item::fromArray(cells, "");
            if (!isStorable(item)) {
                // One such row, written by an older version, must not empty the whole catalogue.
                const bool badCode = !isPathPart(item.shortCode, PathPart::productNo);
                const InvalidPathPartError error(badCode ? PathPart::productNo : PathPart::isin,
                                                 badCode ? item.shortCode : item.isinCode);
                printLine(url.filename().string() + ": " + error.text() + " - the row is skipped");
                continue;
            }
            std::string name = item.itemName;
            table[std::move(name)].push_back(std::move(item));
            ++rows;
        }
    } catch (const std::exception& error) {
        printLine(errorText(error));
        // An error thrown while parsing discards the new table whole and leaves the earlier
        // products in place.
        return;
    }
    const std::size_t keys = table.size();
    {
        std::lock_guard lock(productsLock);
        products.swap(table);
    }
    // The old table is released here, outside the lock.
    table.clear();
    if (loggable) printLine("load products " + std::to_string(rows) + " with " + std::to_string(keys) + " key");
}

bool ShopContext::isStorable(const Item& item) {
    // Short codes name the product folders of the data tree.
    return isPathPart(DomesticShop::catalogueShortCode(item.shortCode), PathPart::productNo) &&
           isPathPart(item.isinCode, PathPart::isin);
}

// Matches a case-sensitive part of the name; an empty similarName matches every product.
ShopContext::Products ShopContext::getProducts(std::string_view similarName) const {
    std::lock_guard lock(productsLock);
    Products found;
    for (const auto& [name, items] : products)
        if (name.find(similarName) != std::string::npos) found.emplace(name, items);
    return found;
}

// Tries items in name order, then in file order, and returns a copy of the first match. matches
// runs while productsLock is held, so it must not call a method here that takes that lock.
std::optional<ShopContext::Item> ShopContext::findProduct(const std::function<bool(const Item&)>& matches) const {
    std::lock_guard lock(productsLock);
    for (const auto& [name, items] : products) {
        auto found = std::find_if(items.begin(), items.end(), matches);
        if (found != items.end()) return *found;
    }
    return std::nullopt;
}

std::optional<ShopContext::Item> ShopContext::getProduct(ByIsin key) const {
    return findProduct([&](const Item& item) { return item.isinCode == key.isin; });
}

std::optional<ShopContext::Item> ShopContext::getProduct(ByShortCode key) const {
    return findProduct([&](const Item& item) { return item.shortCode == key.shortCode; });
}

std::vector<ShopContext::Item> ShopContext::getAllProducts() const {
    std::vector<Item> all;
    {
        std::lock_guard lock(productsLock);
        for (const auto& [name, items] : products) all.insert(all.end(), items.begin(), items.end());
    }
    // Sorting the copy needs no lock, and items with equal short codes keep their name order.
    std::stable_sort(all.begin(), all.end(),
                     [](const Item& a, const Item& b) { return a.shortCode < b.shortCode; });
    return all;
}

void ShopContext::setCurrent(const std::string& productNo) {
    {
        // Code that needs both locks must take productsLock first, as here, or two threads could
        // each wait for the other.
        std::lock_guard tableLock(productsLock);
        std::lock_guard codeLock(shortCodeLock);
        _currentShortCode = productNo;
    }
    // getProduct takes productsLock itself, so the block above must have ended. An unknown
    // productNo still becomes current and is printed with no name.
    auto product = getProduct(ByShortCode{productNo});
    printLine("current product " + productNo + " " + (product ? product->itemName : std::string()));
}

std::size_t ShopContext::productsCount() const {
    std::lock_guard lock(productsLock);
    // Counts distinct item names; several items can share one.
    return products.size();
}

std::optional<std::string> ShopContext::currentShortCode() const {
    std::lock_guard lock(shortCodeLock);
    return _currentShortCode;
}

void ShopContext::setCurrentShortCode(std::optional<std::string> shortCode) {
    std::lock_guard lock(shortCodeLock);
    _currentShortCode = std::move(shortCode);
}

void ShopContext::modifyCurrentShortCode(const std::function<void(std::optional<std::string>&)>& change) {
    std::optional<std::string> value;
    {
        std::lock_guard lock(shortCodeLock);
        value = _currentShortCode;
    }
    // change runs on a copy with the lock released, so it may itself call currentShortCode, and a
    // throw leaves the stored code as it was.
    change(value);
    std::lock_guard lock(shortCodeLock);
    _currentShortCode = std::move(value);
}

} // namespace vexo
