/*
 * Exercises the store through its public calls: items go in and come out between a begin and a
 * commit or rollback, and each result is checked by reading the store back, by its count or by the
 * error thrown. One key can hold several values, kept sorted, and a walk function returns true to
 * go on and false to stop. The later tests fill a store, damage its data file byte by byte, then
 * open it again and expect an error code, not a short walk that looks complete.
 */
#include "vexomeme/vexo_db.hpp"

#include <gtest/gtest.h>
#include <lmdb.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vexome/common/files.hpp"
#include "vexomeme/c_string.hpp"
#include "vexo_db_fixture.hpp"

namespace vexo::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using DataItem = VexoDB::DataItem;
using Item = VexoDB::Item;

// The size counts bytes, terminator included: an empty text has 1, and the two Hangul syllables
// take three UTF-8 bytes each, so 6 + 1 = 7.
TEST(CStringCopy, NulTerminatedWithItsSize) {
    const CString text("abc");
    EXPECT_EQ(text.size(), 4);
    EXPECT_STREQ(text.cstring(), "abc");
    EXPECT_EQ(CString("").size(), 1);
    EXPECT_EQ(CString("삼성").size(), 7);
}

TEST_F(VexoDBTest, CountsEveryValueOfEveryKeyFromTheFirstBegin) {
    VexoDB db(store);
    EXPECT_EQ(db.count(), 0);
    db.begin();
    db.insertData({{1}, {20}});
    db.insertData({{1}, {10}});
    db.insertData({{1}, {10}}); // the same value again adds nothing
    db.insertData({{2}, {10}});
    EXPECT_EQ(db.count(), 0); // measured at begin
    db.commit();
    // No begin lies between the commit and this check, so commit itself has to refresh the count.
    // It counts pairs, not keys: two under key 1 and one under key 2.
    EXPECT_EQ(db.count(), 3);

    std::vector<Bytes> values;
    db.begin();
    EXPECT_EQ(db.count(), 3);
    db.selectData(Bytes{1}, [&](const DataItem& item) {
        EXPECT_EQ(item.key, Bytes{1});
        values.push_back(item.value);
        return true;
    });
    db.rollback();
    EXPECT_EQ(values, (std::vector<Bytes>{{10}, {20}}));
}

TEST_F(VexoDBTest, WalksInKeyOrderAndStopWhenAsked) {
    // The items go in out of order. Keys compare byte by byte and a prefix sorts before its
    // extensions, so {1} comes before {1, 0} and that before {2}; the values of one key rise as
    // well.
    put({{{2}, {1}}, {{1, 0}, {1}}, {{1}, {2}}, {{1}, {1}}});
    EXPECT_EQ(everything(), (std::vector<DataItem>{{{1}, {1}}, {{1}, {2}}, {{1, 0}, {1}}, {{2}, {1}}}));

    VexoDB db(store);
    db.begin();
    int calls = 0;
    db.selectData([&](const DataItem&) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
    calls = 0;
    db.selectData(Bytes{1}, [&](const DataItem&) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
    db.selectData(Bytes{9}, [&](const DataItem&) { return ++calls > 0; });
    EXPECT_EQ(calls, 1); // a missing key calls nothing
    db.selectData(nullptr);
    db.selectData(Bytes{1}, nullptr);
    db.rollback();
}

TEST_F(VexoDBTest, TextItemsCarryTheirNul) {
    VexoDB db(store);
    db.begin();
    db.insert(Item{"abc", "삼성"});
    db.removeData(Bytes{'a', 'b', 'c'}); // three bytes: not the stored key
    std::vector<DataItem> raw;
    db.selectData([&](const DataItem& item) {
        raw.push_back(item);
        return true;
    });
    std::vector<Item> texts;
    // The text is looked up with its NUL, as the four bytes that insert stored, and the texts
    // handed back have lost it again.
    db.select("abc", [&](const Item& item) {
        texts.push_back(item);
        return true;
    });
    db.commit();
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].key, (Bytes{'a', 'b', 'c', 0}));
    EXPECT_EQ(raw[0].value.size(), 7u);
    EXPECT_EQ(texts, (std::vector<Item>{{"abc", "삼성"}}));
}

TEST_F(VexoDBTest, TextsReadBackUpToTheFirstNulAndAsUtf8) {
    // Raw bytes, because the text insert would append a NUL of its own. The first value reads as
    // "ab", the key 'm' is read whole, and the stray 0xFF becomes U+FFFD, the three bytes EF BF
    // BD.
    put({{{'k', 0}, {'a', 'b', 0, 'c'}}, {{'m'}, {'x', 0xFF, 'y'}}});
    VexoDB db(store);
    db.begin();
    std::vector<Item> texts;
    db.select([&](const Item& item) {
        texts.push_back(item);
        return true;
    });
    db.rollback();
    // No NUL at all: the text ends with the item.
    EXPECT_EQ(texts, (std::vector<Item>{{"k", "ab"}, {"m", "x\xEF\xBF\xBDy"}}));
}

TEST_F(VexoDBTest, BatchInsertStopsAtAnExistingKey) {
    // Key "c" is present with another value. insertData would add a second value beside it, while
    // the text insert refuses the key itself.
    put({{{'c', 0}, {'0', 0}}});
    VexoDB db(store);
    db.begin();
    const std::vector<Item> batch{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}};
    std::vector<std::int64_t> asked;
    const VexoDBError error = thrown([&] {
        // The limit of 10 exceeds the four items of the batch. Were the producer asked past "d",
        // at() would throw std::out_of_range, which thrown does not catch.
        db.insert([&](std::int64_t index) -> std::optional<Item> {
            asked.push_back(index);
            return batch.at(static_cast<std::size_t>(index));
        }, 10);
    });
    EXPECT_EQ(error.code(), MDB_KEYEXIST);
    EXPECT_EQ(error.code(), -30799);
    EXPECT_EQ(error.message(), mdb_strerror(MDB_KEYEXIST));
    EXPECT_EQ(asked, (std::vector<std::int64_t>{0, 1, 2}));
    // The refusal undoes nothing: "a" and "b" went in before it and stay in the open transaction,
    // so the commit leaves them and the old "c".
    db.commit();
    EXPECT_EQ(db.count(), 3);

    // At most `count` items; a producer that runs dry ends the batch early.
    db.begin();
    // This producer never runs dry, so the limit alone ends it after x0 and x1. The next one gives
    // y and then nothing: 3 + 2 + 1 = 6.
    db.insert([&](std::int64_t index) -> std::optional<Item> { return Item{"x" + std::to_string(index), "v"}; }, 2);
    db.insert([&](std::int64_t index) -> std::optional<Item> {
        if (index > 0) return std::nullopt;
        return Item{"y", "v"};
    }, 5);
    db.commit();
    EXPECT_EQ(db.count(), 6);
}

TEST_F(VexoDBTest, ByteStringBatchIsNotOffered) {
    VexoDB db(store);
    db.begin();
    bool asked = false;
    const VexoDBError error = thrown([&] {
        db.insertData([&](std::int64_t) -> std::optional<DataItem> {
            asked = true;
            return DataItem{{1}, {1}};
        }, 1);
    });
    EXPECT_EQ(error.code(), -99);
    EXPECT_EQ(error.message(), "unimplemented");
    EXPECT_EQ(error.text(), "general(-99, \"unimplemented\")");
    EXPECT_FALSE(asked);
    db.commit();
    EXPECT_EQ(db.count(), 0);
}

TEST_F(VexoDBTest, DeletesByKeyAndByValue) {
    put({{{1}, {1}}, {{1}, {2}}, {{1}, {3}}, {{1}, {4}}, {{2}, {1}}, {{3}, {1}}, {{3}, {2}}});
    VexoDB db(store);
    db.begin();
    db.removeData(Bytes{9}); // missing: no error
    db.removeData(Bytes{2});
    // Every second value goes; the walk meets each value once.
    std::vector<Bytes> met;
    // True deletes the value and goes on; false keeps it and ends the walk. The function answers
    // true for 1, 2 and 3 and false for 4, so 4 is met but survives.
    db.removeData(Bytes{1}, [&](const DataItem& item) {
        met.push_back(item.value);
        return item.value[0] % 2 == 1 || item.value[0] == 2;
    });
    db.removeData(Bytes{3}, nullptr); // no function: every value of that key
    db.removeData(Bytes{8}, nullptr);
    db.commit();
    EXPECT_EQ(met, (std::vector<Bytes>{{1}, {2}, {3}, {4}}));
    EXPECT_EQ(everything(), (std::vector<DataItem>{{{1}, {4}}}));

    // A stop keeps that value and the ones after it.
    put({{{5}, {1}}, {{5}, {2}}});
    db.begin();
    db.removeData(Bytes{5}, [](const DataItem&) { return false; });
    db.remove("gone", [](const Item&) { return true; });
    db.remove("gone");
    db.commit();
    // Left are value 4 of key 1 and both values of key 5: the walk stopped at the first of them,
    // and removing absent text keys is no error.
    EXPECT_EQ(db.count(), 3);
}

TEST_F(VexoDBTest, RollbackAndReleaseWithoutCommitChangeNothing) {
    put({{{1}, {1}}});
    {
        VexoDB db(store);
        db.begin();
        db.insertData({{2}, {2}});
        db.removeData(Bytes{1});
        db.rollback();
        EXPECT_EQ(db.count(), 1); // measured inside the transaction, before it ended
    }
    {
        VexoDB db(store);
        db.begin();
        // Neither commit nor rollback follows: the object goes out of scope with its transaction
        // open, and this item must be lost with it.
        db.insertData({{3}, {3}});
    }
    EXPECT_EQ(everything(), (std::vector<DataItem>{{{1}, {1}}}));
}

TEST_F(VexoDBTest, LmdbRefusalsCarryTheirCodeAndText) {
    VexoDB db(store);
    db.begin();
    // One byte above LMDB's default key limit of 511. The limit binds values too, because a table
    // that holds several values per key sorts them as it sorts keys.
    const Bytes big(512, 7);
    struct Case {
        const char* what;
        std::function<void()> call;
        int code;
    };
    const Case cases[] = {
        {"value over 511 bytes", [&] { db.insertData({{1}, big}); }, MDB_BAD_VALSIZE},
        {"key over 511 bytes", [&] { db.insertData({big, {1}}); }, MDB_BAD_VALSIZE},
        {"empty key", [&] { db.insertData({{}, {1}}); }, MDB_BAD_VALSIZE},
        {"select of an empty key", [&] { db.selectData(Bytes{}, nullptr); }, MDB_BAD_VALSIZE},
    };
    // The calls share one transaction and each expects its own refusal, so an earlier one must
    // leave the transaction able to answer the next. The null function of the last case does not
    // spare the key its check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const VexoDBError error = thrown(c.call);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), mdb_strerror(c.code));
    }
    db.rollback();
}

TEST_F(VexoDBTest, MissingDirectoryIsTheSystemsMissingFile) {
    const VexoDBError error = thrown([&] { VexoDB db(directory.path() / "none"); });
    EXPECT_EQ(error.code(), ENOENT);
    EXPECT_EQ(error.text(), "general(2, \"No such file or directory\")");
}

TEST_F(VexoDBTest, CallsOutsideATransactionAreRefused) {
    put({{{1}, {1}}});
    VexoDB db(store);
    const Item text{"a", "b"};
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"commit", [&] { db.commit(); }},
        {"rollback", [&] { db.rollback(); }},
        {"insert", [&] { db.insert(text); }},
        {"insertData", [&] { db.insertData({{1}, {2}}); }},
        {"insert from", [&] { db.insert([&](std::int64_t) -> std::optional<Item> { return text; }, 1); }},
        {"remove", [&] { db.remove("a"); }},
        {"removeData", [&] { db.removeData(Bytes{1}); }},
        {"remove into", [&] { db.remove("a", nullptr); }},
        {"removeData into", [&] { db.removeData(Bytes{1}, nullptr); }},
        {"select", [&] { db.select("a", nullptr); }},
        {"selectData", [&] { db.selectData(Bytes{1}, nullptr); }},
        {"select all", [&] { db.select(nullptr); }},
        {"selectData all", [&] { db.selectData(nullptr); }},
    };
    for (const auto& [what, call] : calls) {
        SCOPED_TRACE(what);
        const VexoDBError error = thrown(call);
        EXPECT_EQ(error.code(), EINVAL);
        EXPECT_EQ(error.message(), mdb_strerror(EINVAL));
    }
    // A begin inside a transaction would wait for itself.
    db.begin();
    // The refused begin must leave the open transaction as it was, since the insert and the commit
    // after it have to succeed.
    EXPECT_EQ(thrown([&] { db.begin(); }).code(), EINVAL);
    db.insertData({{1}, {2}});
    db.commit();
    EXPECT_EQ(thrown([&] { db.commit(); }).code(), EINVAL);
    EXPECT_EQ(everything().size(), 2u);
}

TEST_F(VexoDBTest, KeysBeyondThirtyTwoBitLengthsAreRefused) {
    // Address space only: the pages are never touched.
    const std::size_t size = (std::size_t{1} << 32) + 1;
    // Cut to 32 bits, the length 2^32 + 1 would become 1, a valid key length, and the calls would
    // work on some one-byte key instead of failing.
    void* space = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (space == MAP_FAILED) GTEST_SKIP() << "no address space for the key";
    const VexoDB::KeyBytes key(static_cast<const std::uint8_t*>(space), size);
    VexoDB db(store);
    db.begin();
    for (const auto& call : std::vector<std::function<void()>>{[&] { db.removeData(key); },
                                                               [&] { db.removeData(key, nullptr); },
                                                               [&] { db.selectData(key, nullptr); }}) {
        const VexoDBError error = thrown(call);
        EXPECT_EQ(error.code(), EINVAL);
        EXPECT_EQ(error.message(), mdb_strerror(EINVAL));
    }
    db.rollback();
    munmap(space, size);
}

TEST_F(VexoDBTest, AFailingWalkFunctionStopsTheWalkAndLeavesTheStoreUsable) {
    put({{{1}, {1}}, {{1}, {2}}, {{2}, {1}}});
    VexoDB db(store);
    db.begin();
    int calls = 0;
    const auto failing = [&](const DataItem&) -> bool {
        ++calls;
        throw std::runtime_error("walk failed");
    };
    EXPECT_THROW(db.selectData(failing), std::runtime_error);
    EXPECT_THROW(db.selectData(Bytes{1}, failing), std::runtime_error);
    EXPECT_THROW(db.removeData(Bytes{1}, failing), std::runtime_error);
    EXPECT_THROW(db.insert([](std::int64_t) -> std::optional<Item> { throw std::runtime_error("no item"); }, 3),
                 std::runtime_error);
    // One call for each of the three walks; the batch insert has a function of its own. The failed
    // conditional delete removed nothing either, so the final count is 3 + 1 = 4.
    EXPECT_EQ(calls, 3);
    db.insertData({{3}, {1}});
    db.commit();
    EXPECT_EQ(db.count(), 4);
}

// Points the last child of every branch page of the store's file at a page beyond its end, as a
// damaged file would: a walk then fails on its way to that child.
void cutLastBranches(const std::filesystem::path& store) {
    const std::filesystem::path file = store / "data.mdb";
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    // LMDB pages are the machine's pages; the node layout below is that of a little-endian build.
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Copies the bytes out, since an offset into a char buffer need not be aligned for a 16-bit
    // read.
    const auto u16 = [&](std::size_t at) {
        std::uint16_t value;
        std::memcpy(&value, bytes.data() + at, 2);
        return value;
    };
    int cut = 0;
    // Pages 0 and 1 are LMDB's meta pages, which hold no nodes.
    for (std::size_t page = 2 * pageSize; page + pageSize <= bytes.size(); page += pageSize) {
        constexpr std::uint16_t branch = 0x01, meta = 0x08;
        // The page header takes 16 bytes and the array of node pointers follows it. The field at
        // offset 12 is where that array ends, so 16 means a page without nodes.
        const std::uint16_t flags = u16(page + 10), lower = u16(page + 12);
        if (!(flags & branch) || (flags & meta) || lower <= 16) continue;
        // Each pointer is a two-byte node offset from the start of the page. With three children
        // the array ends at 22, so the last pointer lies at page + 20.
        const std::size_t last = page + u16(page + 16 + (lower - 16) - 2);
        const std::uint16_t far = 0x7FFF;
        std::memcpy(bytes.data() + last + 2, &far, 2); // the child's page number, bits 16 to 47
        std::memcpy(bytes.data() + last + 4, &far, 2);
        ++cut;
    }
    ASSERT_GT(cut, 0) << "no branch page";
    // The temporary stream closes at the end of this statement, so the damaged bytes are written
    // out before the caller opens the store.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(VexoDBTest, AWalkThatFailsBeforeItsEndIsReported) {
    const auto value = [](int i) { return Bytes(28, static_cast<std::uint8_t>(i)); };
    struct Case {
        const char* what;
        std::function<Bytes(int)> key; // of the i-th of 3,000 items
        std::function<void(VexoDB&, const VexoDB::DataItemCallback&)> walk;
    };
    // 3,000 items of this size overflow a single page, so LMDB has to build the branch pages that
    // cutLastBranches needs.
    const Case cases[] = {
        {"every item", [](int i) { return Bytes{0, 0, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)}; },
         [](VexoDB& db, const VexoDB::DataItemCallback& into) { db.selectData(into); }},
        {"the values of one key", [](int) { return Bytes{1, 2, 3, 4}; },
         [](VexoDB& db, const VexoDB::DataItemCallback& into) { db.selectData(Bytes{1, 2, 3, 4}, into); }},
        {"a conditional delete", [](int) { return Bytes{1, 2, 3, 4}; },
         [](VexoDB& db, const VexoDB::DataItemCallback& into) { db.removeData(Bytes{1, 2, 3, 4}, into); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(store);
        std::filesystem::create_directories(store);
        std::vector<DataItem> items;
        for (int i = 0; i < 3000; ++i) {
            // Under a single key an equal value would add nothing, so all values must differ. The
            // low byte of i fills the value and the high byte replaces the first: 700 gives a 2
            // followed by 188s.
            Bytes distinct = value(i);
            distinct[0] = static_cast<std::uint8_t>(i >> 8);
            items.push_back({c.key(i), distinct});
        }
        put(items);
        cutLastBranches(store);
        VexoDB db(store);
        db.begin();
        int met = 0;
        const VexoDBError error = thrown([&] {
            c.walk(db, [&](const DataItem&) {
                ++met;
                return true;
            });
        });
        // This code must not be taken for the end of the table, or the walk would look complete
        // with items missing. The bounds on met show that the children before the cut one are
        // still read.
        EXPECT_EQ(error.code(), MDB_PAGE_NOTFOUND);
        EXPECT_GT(met, 0);
        EXPECT_LT(met, 3000);
        db.rollback();
    }
}

// LMDB maps far more than the file holds: damage that points past the file's end must come back
// as an error, not as a bus error.
TEST_F(VexoDBTest, AStoreReadingPastItsFilesEndIsCorrupted) {
    const Bytes marked{'M', 'A', 'R', 'K'};
    const std::filesystem::path dataFile = store / "data.mdb";
    const auto fileBytes = [&] { return readWholeFile(dataFile); };
    const auto rewrite = [&](const std::string& bytes) { ASSERT_TRUE(writeWholeFile(dataFile, bytes)); };
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::function<void(VexoDB&)> read;
    };
    const auto walkAll = [](VexoDB& db) { db.selectData([](const DataItem&) { return true; }); };
    const Case cases[] = {
        {"a file cut to half its pages",
         [&] { std::filesystem::resize_file(dataFile, std::filesystem::file_size(dataFile) / 2); },
         [](VexoDB& db) { db.begin(); }},
        {"a value's size of gigabytes, looked up",
         [&] {
             // A leaf node: data size in two 16-bit halves, flags, key size, then the key.
             std::string bytes = fileBytes();
             const auto key = bytes.find("MARK");
             ASSERT_NE(key, std::string::npos);
             ASSERT_EQ(bytes[key - 8], 28);
             // The top byte of the 32-bit data size, whose lowest byte, at key - 8, was just
             // checked to be 28. The size goes from 0x0000001C to 0x7F00001C, over two billion
             // bytes.
             bytes[key - 5] = 0x7F;
             rewrite(bytes);
         },
         [&](VexoDB& db) {
             db.begin();
             db.selectData(marked, [](const DataItem&) { return true; });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(store);
        std::filesystem::create_directories(store);
        std::vector<DataItem> items{{marked, Bytes(28, 0xAB)}};
        for (int i = 0; i < 3000; ++i)
            items.push_back({Bytes{0, 0, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)}, Bytes(28, 1)});
        put(items);
        c.damage();
        // The constructor runs outside thrown: opening the damaged store has to succeed, and the
        // error must come from the read.
        VexoDB db(store);
        EXPECT_EQ(thrown([&] { c.read(db); }).code(), MDB_CORRUPTED);
    }
    // The walk of every item meets the damaged value as well.
    VexoDB db(store);
    // The last case's store is still in place. Its marked key sorts behind 3,000 keys that begin
    // with 0, so the walk passes those before it meets the damage.
    db.begin();
    EXPECT_EQ(thrown([&] { walkAll(db); }).code(), MDB_CORRUPTED);
}

// A value whose size is under the key limit but whose bytes run past the file's end: every walk
// refuses it before a byte of it is read.
TEST_F(VexoDBTest, AValueRunningPastTheFilesEndIsRefusedBeforeItIsRead) {
    const Bytes key{'M', 'A', 'R', 'K'};
    const std::filesystem::path dataFile = store / "data.mdb";
    const auto none = [](const DataItem&) { return true; };
    struct Case {
        const char* what;
        std::function<void(VexoDB&)> walk;
    };
    const Case cases[] = {
        {"every item", [&](VexoDB& db) { db.selectData(none); }},
        {"the values of its key", [&](VexoDB& db) { db.selectData(key, none); }},
        {"a conditional delete", [&](VexoDB& db) { db.removeData(key, none); }},
        {"as text", [&](VexoDB& db) { db.select([](const Item&) { return true; }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(store);
        std::filesystem::create_directories(store);
        put({{key, Bytes(28, 0xAB)}});
        // The one item is the last node of the last page: its value ends with the file. A leaf
        // node: data size in two 16-bit halves, flags, key size, then the key.
        std::string bytes = readWholeFile(dataFile);
        const auto at = bytes.rfind("MARK");
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(at + 4 + 28, bytes.size());
        // The lowest byte of the data size goes from 28 to 244. The value starts 28 bytes before
        // the end of the file, so it now runs 216 bytes past it, yet stays under 511, where a
        // check of the size alone would accept it.
        bytes[at - 8] = static_cast<char>(244);
        ASSERT_TRUE(writeWholeFile(dataFile, bytes));
        VexoDB db(store);
        db.begin();
        EXPECT_EQ(thrown([&] { c.walk(db); }).code(), MDB_CORRUPTED);
        db.rollback();
    }
}

TEST_F(VexoDBTest, AStoreReopensEveryTime) {
    put({{{1}, {1}}});
    for (int round = 0; round < 200; ++round) {
        // Other mappings come and go between the opens, as in a long build.
        std::vector<std::uint8_t> noise(static_cast<std::size_t>(round % 7 + 1) << 20, 1);
        // The noise of 1 to 7 MiB is declared first, so it is still allocated for as long as this
        // store is open.
        VexoDB db(store);
        db.begin();
        ASSERT_EQ(db.count(), 1) << round;
        db.rollback();
    }
}

TEST(VexoDBClock, UptimeMovesForward) {
    const double first = VexoDB::appTime();
    EXPECT_GT(first, 0.0);
    // Equality is allowed, as two readings this close together may fall on the same clock step.
    EXPECT_GE(VexoDB::appTime(), first);
}

} // namespace
} // namespace vexo::testing
