// Walks of a damaged store end: no walk hands out more items than the table holds, nor an item
// out of the table's order; a well-formed store's walks hand out every item.

#include <gtest/gtest.h>
#include <lmdb.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/endless_stores.hpp"
#include "vexo_db_fixture.hpp"
#include "vexome/common/files.hpp"

namespace vexo::testing {
namespace {

using DataItem = VexoDB::DataItem;
using Walk = std::function<void(VexoDB&, const VexoDB::DataItemCallback&)>;

class VexoDBWalkTest : public VexoDBTest {
protected:
    void emptyStoreFolder() {
        std::filesystem::remove_all(store);
        std::filesystem::create_directories(store);
    }
    void makeStore(const std::vector<DataItem>& items) {
        emptyStoreFolder();
        put(items);
    }
    std::filesystem::path dataFile() const { return store / "data.mdb"; }
    void makeStoreOfFile(const std::string& content) {
        emptyStoreFolder();
        ASSERT_TRUE(writeWholeFile(dataFile(), content));
    }
};

const Bytes theKey{1, 2, 3, 4};

const Walk everyItem = [](VexoDB& db, const VexoDB::DataItemCallback& into) { db.selectData(into); };
const Walk valuesOfTheKey = [](VexoDB& db, const VexoDB::DataItemCallback& into) { db.selectData(theKey, into); };
const Walk deletingTheKeysValues = [](VexoDB& db, const VexoDB::DataItemCallback& into) {
    db.removeData(theKey, into);
};

Bytes fourBytes(int i) {
    return {static_cast<std::uint8_t>(i >> 24), static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 8),
            static_cast<std::uint8_t>(i)};
}
Bytes value(int i) {
    Bytes bytes = fourBytes(i);
    bytes.resize(28, 0xAB);
    return bytes;
}
Bytes theKeyFor(int) { return theKey; }
// Twenty bytes alike in the first sixteen: they differ only past the first eight.
Bytes alikeAtTheHead(int i) {
    Bytes bytes(16, 0x55);
    const Bytes last = fourBytes(i);
    bytes.insert(bytes.end(), last.begin(), last.end());
    return bytes;
}
// `count` items, the i-th with the key and the value made of i.
std::vector<DataItem> items(int count, Bytes (*keyOf)(int), Bytes (*valueOf)(int)) {
    std::vector<DataItem> made;
    for (int i = 0; i < count; ++i) made.push_back({keyOf(i), valueOf(i)});
    return made;
}
// Items of distinct keys, or of `theKey` with distinct values.
std::vector<DataItem> keys(int count) { return items(count, fourBytes, value); }
std::vector<DataItem> valuesOfOneKey(int count) { return items(count, theKeyFor, value); }
std::vector<DataItem> keysAlikeAtTheHead(int count) { return items(count, alikeAtTheHead, value); }
std::vector<DataItem> valuesAlikeAtTheHead(int count) { return items(count, theKeyFor, alikeAtTheHead); }
// Runs of 0x00, 0x01 and 0xFF of 1 to 20 bytes: shorter ones are prefixes of longer ones.
std::vector<Bytes> prefixesOfOneAnother() {
    std::vector<Bytes> texts;
    for (std::size_t size = 1; size <= 20; ++size)
        for (std::uint8_t byte : {0x00, 0x01, 0xFF}) texts.push_back(Bytes(size, byte));
    return texts;
}

std::uint16_t halfAt(const std::string& bytes, std::size_t at) {
    std::uint16_t half;
    std::memcpy(&half, bytes.data() + at, 2);
    return half;
}

// LMDB makes its pages the machine's pages; the layout below is that of a little-endian build.
std::size_t pageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

// Both meta pages record this many items in the main table: a page header, then in the meta
// the magic, version, address and map size, the free pages' table and the main one, whose
// entry count lies 32 bytes in.
void recordTableCount(const std::filesystem::path& file, std::uint64_t count) {
    std::string bytes = readWholeFile(file);
    for (std::size_t meta : {std::size_t{0}, pageSize()})
        std::memcpy(bytes.data() + meta + 16 + 24 + 48 + 32, &count, 8);
    ASSERT_TRUE(writeWholeFile(file, bytes));
}

// Swaps the first and the last node of the one page (or page inside a node) of three nodes with
// these flags, whether or not LMDB left its mark of a written page, so that its items fall.
void reverseThreeNodes(const std::filesystem::path& file, std::uint16_t flags) {
    std::string bytes = readWholeFile(file);
    constexpr std::uint16_t threeNodes = 16 + 3 * 2, written = 0x10;
    std::vector<std::size_t> found;
    for (std::size_t at = 2 * pageSize(); at + 22 <= bytes.size(); at += 2)
        if ((halfAt(bytes, at + 10) & ~written) == flags && halfAt(bytes, at + 12) == threeNodes) found.push_back(at);
    ASSERT_EQ(found.size(), 1u) << "pages of three nodes with flags " << flags;
    std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(found[0] + 16),
                     bytes.begin() + static_cast<std::ptrdiff_t>(found[0] + 18),
                     bytes.begin() + static_cast<std::ptrdiff_t>(found[0] + 20));
    ASSERT_TRUE(writeWholeFile(file, bytes));
}

TEST_F(VexoDBWalkTest, AWalkHandsOutNoMoreItemsThanTheTableCounts) {
    struct Case {
        const char* what;
        std::vector<DataItem> stored;
        Walk walk;
    };
    const Case cases[] = {
        {"every item", keys(10), everyItem},
        {"the values of one key", valuesOfOneKey(10), valuesOfTheKey},
        {"a conditional delete", valuesOfOneKey(10), deletingTheKeysValues},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeStore(c.stored);
        recordTableCount(dataFile(), 4);
        VexoDB db(store);
        db.begin();
        ASSERT_EQ(db.count(), 4);
        std::size_t met = 0;
        const VexoDBError error = thrown([&] {
            c.walk(db, [&](const DataItem&) {
                ++met;
                return true;
            });
        });
        EXPECT_EQ(error.code(), MDB_CORRUPTED);
        EXPECT_EQ(met, 4u);
        db.rollback();
    }
}

TEST_F(VexoDBWalkTest, AWalkWhoseItemsStopRisingIsCorrupted) {
    constexpr std::uint16_t leafPage = 0x02, valuesInTheNode = 0x42;
    struct Case {
        const char* what;
        std::vector<DataItem> stored;
        std::uint16_t reversed;
        Walk walk;
    };
    const Case cases[] = {
        {"every item", keys(3), leafPage, everyItem},
        {"every item, keys alike in their first bytes", keysAlikeAtTheHead(3), leafPage, everyItem},
        {"the values of one key", valuesOfOneKey(3), valuesInTheNode, valuesOfTheKey},
        {"the values of one key, alike in their first bytes", valuesAlikeAtTheHead(3), valuesInTheNode, valuesOfTheKey},
        {"a conditional delete", valuesOfOneKey(3), valuesInTheNode, deletingTheKeysValues},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeStore(c.stored);
        reverseThreeNodes(dataFile(), c.reversed);
        VexoDB db(store);
        db.begin();
        std::vector<Bytes> met;
        const VexoDBError error = thrown([&] {
            c.walk(db, [&](const DataItem& item) {
                met.push_back(item.value);
                return true;
            });
        });
        EXPECT_EQ(error.code(), MDB_CORRUPTED);
        EXPECT_EQ(met, std::vector<Bytes>{c.stored.back().value});
        db.rollback();
    }
}

// A regression stops at a cap of items handed out instead of stepping for ever.
TEST_F(VexoDBWalkTest, AStoreWhoseCursorStepsForEverIsCorrupted) {
    struct Case {
        const char* what;
        std::string file;
        Walk walk;
        std::size_t met;
    };
    const Case cases[] = {
        {"no item, every item", endlessStoreOfNoItems(), everyItem, 0},
        {"a key's values, every item", endlessStoreOfOneKey(theKey), everyItem, 1},
        {"a key's values, the values of that key", endlessStoreOfOneKey(theKey), valuesOfTheKey, 1},
    };
    constexpr std::size_t cap = 100000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(makeStoreOfFile(c.file));
        VexoDB db(store);
        db.begin();
        std::size_t met = 0;
        const VexoDBError error = thrown([&] { c.walk(db, [&](const DataItem&) { return ++met < cap; }); });
        EXPECT_EQ(error.code(), MDB_CORRUPTED);
        EXPECT_EQ(met, c.met);
        db.rollback();
    }
}

TEST_F(VexoDBWalkTest, AWellFormedStoresWalkHandsOutEveryItemOnce) {
    const auto nothing = [](VexoDB&) {};
    const DataItem lastKey{{0xFF, 0xFF, 0xFF, 0xFF}, value(1)};
    const DataItem lastValue{theKey, Bytes(28, 0xFF)};
    const auto adding = [](std::vector<DataItem> items) {
        return [items](VexoDB& db) {
            for (const auto& item : items) db.insertData(item);
        };
    };
    std::vector<DataItem> moreKeys, moreValues;
    for (int i = 0; i < 10; ++i) {
        moreKeys.push_back({{0xF0, static_cast<std::uint8_t>(i)}, value(i)});
        moreValues.push_back({theKey, Bytes(28, static_cast<std::uint8_t>(0xE0 + i))});
    }
    // A function that adds one item above every other the first time it is called.
    const auto addingOnce = [](const Walk& walk, DataItem added) -> Walk {
        return [walk, added](VexoDB& db, const VexoDB::DataItemCallback& into) {
            bool first = true;
            walk(db, [&](const DataItem& item) {
                if (first) db.insertData(added);
                first = false;
                return into(item);
            });
        };
    };
    // Keys of two to eight bytes whose first and last bytes run across their range, the bytes
    // between falling as the first rises.
    std::vector<DataItem> spreadKeys;
    for (std::size_t size = 2; size <= 8; ++size)
        for (int first = 0; first < 256; first += 51)
            for (int last = 0; last < 256; last += 51) {
                Bytes key(size, static_cast<std::uint8_t>(255 - first));
                key.front() = static_cast<std::uint8_t>(first);
                key.back() = static_cast<std::uint8_t>(last);
                spreadKeys.push_back({key, value(last)});
            }
    std::vector<DataItem> prefixKeys, prefixValues;
    for (const Bytes& text : prefixesOfOneAnother()) {
        prefixKeys.push_back({text, value(1)});
        prefixValues.push_back({theKey, text});
    }
    std::vector<DataItem> valuesAndOtherKeys = valuesOfOneKey(3000);
    valuesAndOtherKeys.push_back({{0}, value(0)});
    valuesAndOtherKeys.push_back({{9}, value(9)});
    struct Case {
        const char* what;
        std::vector<DataItem> stored;
        std::function<void(VexoDB&)> before; // in the walk's transaction
        Walk walk;
        std::size_t met;
        std::int64_t left; // items after the commit
    };
    const Case cases[] = {
        {"every item of many pages", keys(3000), nothing, everyItem, 3000, 3000},
        {"the values of one key over many pages", valuesAndOtherKeys, nothing, valuesOfTheKey, 3000, 3002},
        {"a conditional delete of every value", valuesAndOtherKeys, nothing, deletingTheKeysValues, 3000, 2},
        {"every item, some added before the walk", keys(3000), adding(moreKeys), everyItem, 3010, 3010},
        {"the values of one key, some added before the walk", valuesOfOneKey(3000), adding(moreValues),
         valuesOfTheKey, 3010, 3010},
        {"a conditional delete, some added before the walk", valuesOfOneKey(3000), adding(moreValues),
         deletingTheKeysValues, 3010, 0},
        {"every item, one added by the walk's function", keys(3000), nothing, addingOnce(everyItem, lastKey), 3001,
         3001},
        {"the values of one key, one added by the walk's function", valuesOfOneKey(3000), nothing,
         addingOnce(valuesOfTheKey, lastValue), 3001, 3001},
        {"one value of one key", valuesOfOneKey(1), nothing, valuesOfTheKey, 1, 1},
        {"every item, keys that are prefixes of one another", prefixKeys, nothing, everyItem, 60, 60},
        {"every item, keys of bytes across their range", spreadKeys, nothing, everyItem, 252, 252},
        {"the values of one key, prefixes of one another", prefixValues, nothing, valuesOfTheKey, 60, 60},
        {"every item, keys alike in their first bytes", keysAlikeAtTheHead(300), nothing, everyItem, 300, 300},
        {"the values of one key, alike in their first bytes", valuesAlikeAtTheHead(300), nothing, valuesOfTheKey, 300,
         300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeStore(c.stored);
        VexoDB db(store);
        db.begin();
        c.before(db);
        std::size_t met = 0;
        EXPECT_NO_THROW(c.walk(db, [&](const DataItem&) {
            ++met;
            return true;
        }));
        EXPECT_EQ(met, c.met);
        db.commit();
        EXPECT_EQ(db.count(), c.left);
    }
}

} // namespace
} // namespace vexo::testing
