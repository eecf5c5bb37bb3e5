#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/market/shop_client.hpp"

namespace vexo {

// The catalogue of listed products and the current product. Meant to be inherited: the console
// is itself the catalogue.
//
// The table is keyed by item name in ascending byte order, so every walk over it (the look-ups
// by ISIN and short code, the groups of getProducts, the rows of getAllProducts with equal short
// codes) follows that order. When both locks are needed, productsLock is taken first.
class ShopContext {
public:
    using Item = DomesticShop::ProductResponse::Item;
    using Products = std::map<std::string, std::vector<Item>>;

    // The two ways of finding one product: getProduct({.isin = text}), getProduct({.shortCode = text}).
    struct ByIsin {
        std::string_view isin;
    };
    struct ByShortCode {
        std::string_view shortCode;
    };

    ShopContext() = default;
    virtual ~ShopContext() = default;
    ShopContext(const ShopContext&) = delete;
    ShopContext& operator=(const ShopContext&) = delete;

    // Replaces the table by the rows of a catalogue file. Never throws: a missing file is
    // ignored silently; one that cannot be read (not a regular file, over the table size cap)
    // or a row that cannot be decoded prints the error; each leaves the table as it was. A row whose short code or ISIN cannot name a file of the data tree is skipped with
    // one line. With `loggable` prints "load products <rows> with <names> key".
    void loadShop(const std::filesystem::path& url, bool loggable);

    // Whether the catalogue can hold the row: its short code, as the loader takes it, and its
    // ISIN must each be a valid path part. Rows that fail are left out of a written catalogue.
    static bool isStorable(const Item& item);

    // The groups whose item name contains the text (case-sensitive); possibly none.
    Products getProducts(std::string_view similarName) const;
    // The first product with that ISIN or short code.
    std::optional<Item> getProduct(ByIsin key) const;
    std::optional<Item> getProduct(ByShortCode key) const;
    // Every product row, stably sorted by short code (as text); a copy.
    std::vector<Item> getAllProducts() const;

    // Makes the product current, known or not, and prints "current product <code> <name>".
    void setCurrent(const std::string& productNo);

    // The number of distinct item names.
    virtual std::size_t productsCount() const;

    virtual std::optional<std::string> currentShortCode() const;
    virtual void setCurrentShortCode(std::optional<std::string> shortCode);
    // Reads under the lock, changes the copy outside it, writes back under the lock.
    virtual void modifyCurrentShortCode(const std::function<void(std::optional<std::string>&)>& change);

protected:
    mutable std::mutex productsLock;
    mutable std::mutex shortCodeLock;

private:
    std::optional<Item> findProduct(const std::function<bool(const Item&)>& matches) const;

    Products products;
    std::optional<std::string> _currentShortCode;
};

} // namespace vexo
