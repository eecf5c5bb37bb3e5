/*
 * Keeps the index rows of a CSV table in memory, grouped by product name. loadIndex builds a new
 * table on the side and swaps it in under indicesLock, so readers see the old rows or the new
 * ones, not a mixture. getAllIndices hands out sorted copies.
 */
#include "vexome/context/index_context.hpp"

#include <algorithm>
#include <exception>

#include "vexome/common/csv_table.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/path_parts.hpp"
#include "vexome/context/local_context.hpp"

namespace vexo {

void IndexContext::loadIndex(const std::filesystem::path& url, bool loggable) {
    std::map<std::string, std::vector<Block>> table;
    std::size_t rows = 0;
    try {
        for (auto& block : readCsv<Block>(url, true, &LocalContext::shared())) {
            if (!isStorable(block)) {
                // isStorable has failed, so if the first code is good the second is the bad one.
                const bool badFirst = !isPathPart(block.index1Code, PathPart::indexCode);
                const InvalidPathPartError error(PathPart::indexCode, badFirst ? block.index1Code : block.index2Code);
                printLine(url.filename().string() + ": " + error.text() + " - the row is skipped");
                continue;
            }
            // The name is copied first because the block, with its own productName, is moved into
            // the table.
            std::string name = block.productName;
            table[std::move(name)].push_back(std::move(block));
            ++rows;
        }
    } catch (const std::exception& error) {
        printLine(errorText(error));
        // A failed read leaves the indices of the last good load in place.
        return;
    }
    const std::size_t keys = table.size();
    {
        std::lock_guard lock(indicesLock);
        indices.swap(table);
    }
    table.clear();
    if (loggable) printLine("load indices " + std::to_string(rows) + " with " + std::to_string(keys) + " key");
}

bool IndexContext::isStorable(const Block& block) {
    return isPathPart(block.index1Code, PathPart::indexCode) && isPathPart(block.index2Code, PathPart::indexCode);
}

std::vector<IndexContext::Block> IndexContext::getAllIndices() const {
    std::vector<Block> all;
    {
        std::lock_guard lock(indicesLock);
        for (const auto& [name, blocks] : indices) all.insert(all.end(), blocks.begin(), blocks.end());
    }
    // Works on the copy, outside the lock; blocks with equal codes keep their product-name order.
    std::stable_sort(all.begin(), all.end(),
                     [](const Block& a, const Block& b) { return a.indexFullCode() < b.indexFullCode(); });
    return all;
}

std::size_t IndexContext::indicesCount() const {
    std::lock_guard lock(indicesLock);
    // Counts product names, not blocks.
    return indices.size();
}

} // namespace vexo
