#pragma once

// Data files of damaged stores through which LMDB's cursor steps for ever, every item it hands
// out lying inside the file. Both have nine pages of 4096 bytes, in the layout of a
// little-endian build; LMDB takes the page size from the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "vexome/common/bytes.hpp"

namespace vexo::testing {

inline constexpr std::size_t endlessStorePageSize = 4096;
inline constexpr std::size_t endlessStoreSize = 9 * endlessStorePageSize;

// A table that counts no item, whose leaf page and whose one key's page of values both claim
// more nodes than a page holds. The bytes that are not zero, by offset.
inline std::string endlessStoreOfNoItems() {
    static constexpr std::pair<std::size_t, unsigned char> bytes[] = {
        {10, 8},     {16, 222},   {17, 192},   {18, 239},   {19, 190},   {20, 1},     {41, 16},   {4106, 8},
        {4112, 222}, {4113, 192}, {4114, 239}, {4115, 190}, {4116, 1},   {4137, 16},  {4224, 2},  {4232, 8},
        {4240, 1},   {8202, 2},   {8208, 196}, {8209, 15},  {12232, 6},  {12234, 4},  {12280, 5}, {20490, 110}};
    std::string file(endlessStoreSize, '\0');
    for (const auto& [at, value] : bytes) file[at] = static_cast<char>(value);
    return file;
}

// A well-formed table of one item under `key` (4 bytes), whose values live in a table of their
// own; that table's one page holds values of no bytes and claims more of them than a page holds.
inline std::string endlessStoreOfOneKey(const Bytes& key) {
    std::string file(endlessStoreSize, '\0');
    const auto put = [&](std::size_t at, std::uint64_t value, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) file[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    };
    constexpr std::uint16_t leaf = 0x02, meta = 0x08, fixedSizeLeaf = 0x20; // page flags
    constexpr std::uint16_t valuesInATable = 0x02, severalValues = 0x04;      // node flags
    constexpr std::uint16_t sortedValues = 0x04;                             // table flags
    constexpr std::size_t tableRecordSize = 48;
    constexpr std::size_t pageHeader = 16;
    // A table's record: flags at 4, depth at 6, leaf pages at 16, entries at 32, root page at 40.
    const auto table = [&](std::size_t at, std::uint16_t flags, std::uint64_t root) {
        put(at + 4, flags, 2);
        put(at + 6, 1, 2);
        put(at + 16, 1, 8);
        put(at + 32, 1, 8);
        put(at + 40, root, 8);
    };
    // Both meta pages: magic, version, the free pages' table (its first field is the page
    // size), the main table, the last page and the transaction.
    for (std::size_t page : {0, 1}) {
        const std::size_t at = page * endlessStorePageSize;
        put(at, page, 8);
        put(at + 10, meta, 2);
        put(at + pageHeader, 0xBEEFC0DE, 4);
        put(at + pageHeader + 4, 1, 4);
        put(at + pageHeader + 24, endlessStorePageSize, 4);
        table(at + pageHeader + 72, sortedValues, 2);
        put(at + pageHeader + 120, 8, 8);
        put(at + pageHeader + 128, 1, 8);
    }
    // Page 2, the main table's leaf: one node at the page's end, its key, then a table's record
    // for the values of the key, rooted at page 5.
    const std::size_t leafPage = 2 * endlessStorePageSize;
    const std::size_t nodeSize = 8 + 4 + tableRecordSize;
    const std::size_t node = endlessStorePageSize - nodeSize;
    put(leafPage, 2, 8);
    put(leafPage + 10, leaf, 2);
    put(leafPage + 12, pageHeader + 2, 2);
    put(leafPage + 14, node, 2);
    put(leafPage + pageHeader, node, 2);
    put(leafPage + node, tableRecordSize, 2);
    put(leafPage + node + 4, valuesInATable | severalValues, 2);
    put(leafPage + node + 6, key.size(), 2);
    for (std::size_t i = 0; i < key.size(); ++i) file[leafPage + node + 8 + i] = static_cast<char>(key[i]);
    table(leafPage + node + 8 + key.size(), 0, 5);
    // Page 5: fixed-size values, its node index ending before the header does.
    const std::size_t valuesPage = 5 * endlessStorePageSize;
    put(valuesPage, 5, 8);
    put(valuesPage + 10, leaf | fixedSizeLeaf, 2);
    return file;
}

} // namespace vexo::testing
