#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "vexome/market/index_requests.hpp"

namespace vexo {

// The exchange's indices, from the index list file. Keyed by index name in ascending byte
// order, so blocks with equal full codes come out of getAllIndices in name order.
class IndexContext {
public:
    using Block = DomesticExtra::AllIndicesResult::Block;

    IndexContext() = default;
    virtual ~IndexContext() = default;
    IndexContext(const IndexContext&) = delete;
    IndexContext& operator=(const IndexContext&) = delete;

    // Replaces the list by the rows of an index list file (header checked: plain or localized
    // field names). Never throws: every failure prints the error and leaves the list as it was.
    // A row whose codes cannot name a file is skipped with one line.
    // With `loggable` prints "load indices <rows> with <names> key".
    void loadIndex(const std::filesystem::path& url, bool loggable);

    // Whether the list can hold the block: both codes must be valid path parts, since they name
    // the index's portfolio file. Blocks that fail are left out of a written list.
    static bool isStorable(const Block& block);

    // Every block, stably sorted by full code (as text); a copy.
    std::vector<Block> getAllIndices() const;

    // The number of distinct index names.
    virtual std::size_t indicesCount() const;

protected:
    mutable std::mutex indicesLock;

private:
    std::map<std::string, std::vector<Block>> indices;
};

} // namespace vexo
