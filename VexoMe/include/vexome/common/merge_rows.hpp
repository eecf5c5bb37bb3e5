#pragma once

// The usual way new rows go into a stored table: each new row replaces the stored rows of its
// key, and the table stays sorted by key.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vexo {

// The new rows in their order, then every stored row, in stored order, whose key is the key of
// no new row; the whole stable-sorted by key with `before` (std::greater<> puts the greatest key
// first, std::less<> the least).
//
// A stored table already sorted, whose top rows are the ones replaced, is updated in place
// instead of being moved row by row: that is what a fresh capture of the newest row does.
template <class Row, class KeyOf, class Before>
    requires std::convertible_to<std::invoke_result_t<KeyOf&, const Row&>, std::string_view>
std::vector<Row> mergeReplacingKeys(const std::vector<Row>& added, std::vector<Row>&& stored, KeyOf keyOf,
                                    Before before) {
    // A key made afresh for each call (a text joined from two fields) is kept as a text of its
    // own; a view of it would point into a temporary that is already gone.
    using KeyResult = std::invoke_result_t<KeyOf&, const Row&>;
    using Key =
        std::conditional_t<std::is_same_v<std::remove_cv_t<KeyResult>, std::string>, std::string, std::string_view>;
    const auto key = [&](const Row& row) -> Key { return Key(std::invoke(keyOf, row)); };
    std::unordered_set<Key> addedKeys;
    for (const Row& row : added) addedKeys.insert(key(row));

    std::size_t replaced = 0;
    bool replacedOnTop = true;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (!addedKeys.contains(key(stored[i]))) continue;
        ++replaced;
        replacedOnTop = replacedOnTop && i < added.size();
    }

    std::vector<Row> merged;
    if (replacedOnTop && replaced == added.size()) {
        merged = std::move(stored);
        std::copy(added.begin(), added.end(), merged.begin());
    } else {
        merged.reserve(added.size() + stored.size() - replaced);
        merged.insert(merged.end(), added.begin(), added.end());
        for (Row& row : stored)
            if (!addedKeys.contains(key(row))) merged.push_back(std::move(row));
    }

    const auto ordered = [&](const Row& a, const Row& b) { return before(key(a), key(b)); };
    if (std::is_sorted(merged.begin(), merged.end(), ordered)) return merged;
    // Sorting positions keeps the wide rows from moving on every pass.
    std::vector<std::uint32_t> order(merged.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return ordered(merged[a], merged[b]); });
    std::vector<Row> sorted;
    sorted.reserve(merged.size());
    for (std::uint32_t index : order) sorted.push_back(std::move(merged[index]));
    return sorted;
}

} // namespace vexo
