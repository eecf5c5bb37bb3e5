#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db_fixture.hpp"
#include "support/endless_stores.hpp"
#include "vexome/quotations/candle_data.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string corrupted = "general(-30796, \"MDB_CORRUPTED: Located page was wrong type\")";
const std::string noStore = "general(-30793, \"MDB_INVALID: File is not an LMDB file\")";
const std::string otherVersion = "general(-30794, \"MDB_VERSION_MISMATCH: Database environment version mismatch\")";

std::uint16_t halfAt(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The store's one item is the last node of its last page, so its value ends with the file.
// Its size becomes 244 bytes, under the key limit, so that the value runs past the file's end.
void stretchTheLastValue(const fs::path& dataFile) {
    std::string bytes = fileText(dataFile);
    // A leaf node: data size in two 16-bit halves, flags, key size (4), the key, the value.
    for (std::size_t node = bytes.size() - 4096; node + 12 < bytes.size(); node += 2) {
        if (halfAt(bytes, node + 2) != 0 || halfAt(bytes, node + 6) != 4 || node + 12 + halfAt(bytes, node) != bytes.size())
            continue;
        bytes[node] = static_cast<char>(244);
        bytes[node + 1] = 0;
        writeText(dataFile, bytes);
        return;
    }
    FAIL() << "no node ends the file";
}

// The key of the candle of 2024-01-02 at 09:00:00.
Bytes firstCandleKey() {
    MinutePriceResult::OutputPrice row;
    row.stockBusinessDate = "20240102";
    row.stockConclusionTime = "090000";
    return keyOfCandleData(row).value();
}

class DbDamageTest : public CandleDbTest {
protected:
    // One stored candle of 2024-01-02.
    fs::path builtStore() {
        writeMinutes("005930", "20240102", {{"090000"}});
        db("candle build 005930");
        return store("005930", "2024");
    }
};

// LMDB's cursor would step through these stores for ever: every command that walks one ends
// promptly with the one line of a damaged store.
TEST_F(DbDamageTest, AWalkThatWouldNeverEndIsRefused) {
    writeMinutes("005930", "20240102", {{"090000"}});
    const std::string oneKey = endlessStoreOfOneKey(firstCandleKey());
    struct Case {
        const char* what;
        std::string file;
        const char* words;
        Lines printed;
    };
    const Case cases[] = {
        {"a table of no items, a day's select", endlessStoreOfNoItems(), "candle 005930 20240102",
         {corrupted, "Total selected db item count: 0 for product: 005930, at: 20240102"}},
        {"a key's values, the select of a day of no item", oneKey, "candle 005930 20240103",
         {corrupted, "Total selected db item count: 0 for product: 005930, at: 20240103"}},
        {"a key's values, the key looked up", oneKey, "candle validate 005930 2024",
         {"Collecting candle csv for 005930 at 2024 .....", "Total candle db items: 1, productNo: 005930, year: 2024",
          corrupted}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("data-db");
        fs::create_directories(store("005930", "2024"));
        writeText(store("005930", "2024") / "data.mdb", c.file);
        EXPECT_EQ(db(c.words, {.timeout = std::chrono::seconds(10)}), c.printed);
    }
}

// A damaged item is refused before a byte of it is read: the walk fails with one line, and a
// build moves the store aside and makes it anew.
TEST_F(DbDamageTest, AnItemRunningPastTheFilesEndIsRefused) {
    const fs::path damaged = builtStore();
    stretchTheLastValue(damaged / "data.mdb");
    struct Case {
        const char* words;
        Lines printed;
    };
    const Case cases[] = {
        {"candle 005930 20240102", {corrupted, "Total selected db item count: 0 for product: 005930, at: 20240102"}},
        {"candle validate 005930 2024",
         {"Collecting candle csv for 005930 at 2024 .....", "Total candle db items: 1, productNo: 005930, year: 2024",
          corrupted}},
        // Counting reads no item.
        {"candle count 005930 2024", {"Total db item count: 1 for productNo: 005930, year: 2024"}},
    };
    for (const auto& c : cases) EXPECT_EQ(db(c.words), c.printed) << c.words;
}

TEST_F(DbDamageTest, ABuildMovesARefusedStoreAsideAndMakesItAnew) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const std::string& refusal;
    };
    const Case cases[] = {
        {"an item past the file's end", stretchTheLastValue, corrupted},
        {"a table whose walk would never end", [](const fs::path& file) { writeText(file, endlessStoreOfNoItems()); },
         corrupted},
        {"a key whose values would never end",
         [](const fs::path& file) { writeText(file, endlessStoreOfOneKey(firstCandleKey())); }, corrupted},
        {"no store at all", [](const fs::path& file) { writeText(file, std::string(8192, 'x')); }, noStore},
        {"one meta page left", [](const fs::path& file) { fs::resize_file(file, 4096); }, noStore},
        {"a store of another version",
         [](const fs::path& file) {
             // Each meta page: a 16-byte page header, the magic, then the version.
             std::string bytes = fileText(file);
             bytes[16 + 4] = bytes[4096 + 16 + 4] = 99;
             writeText(file, bytes);
         },
         otherVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("data-db");
        const fs::path damaged = builtStore();
        c.damage(damaged / "data.mdb");
        const std::string before = fileText(damaged / "data.mdb");
        // A resumed build of the year still takes it for a store.
        EXPECT_EQ(db("candle build resume 2024").back(), "Skipping to build candle db for productNo: 005930 by resume");
        const Lines built = db("candle build 005930");
        ASSERT_EQ(built.size(), 5u);
        EXPECT_EQ(built[3], "Moved the damaged candle db aside to " + damaged.string() + ".bad by " + c.refusal +
                                "; building it anew");
        EXPECT_TRUE(built[4].starts_with("Success candle db with elapsed time: ")) << built[4];
        EXPECT_EQ(fileText(fs::path(damaged.string() + ".bad") / "data.mdb"), before);
        EXPECT_EQ(db("candle count 005930 2024"), (Lines{"Total db item count: 1 for productNo: 005930, year: 2024"}));
    }
}

TEST_F(DbDamageTest, MovingAsideNeverOverwrites) {
    const fs::path damaged = builtStore();
    writeText(damaged / "data.mdb", std::string(8192, 'x'));
    // Taken names, an empty folder among them: a rename would replace that one silently.
    fs::create_directories(damaged.string() + ".bad");
    writeText(damaged.string() + ".bad1", "kept");
    const Lines built = db("candle build 005930");
    ASSERT_GE(built.size(), 4u);
    EXPECT_EQ(built[3], "Moved the damaged candle db aside to " + damaged.string() + ".bad2 by " + noStore +
                            "; building it anew");
    EXPECT_TRUE(fs::is_empty(damaged.string() + ".bad"));
    EXPECT_EQ(fileText(damaged.string() + ".bad1"), "kept");
    EXPECT_EQ(fileText(fs::path(damaged.string() + ".bad2") / "data.mdb"), std::string(8192, 'x'));
}

// A store folder linked elsewhere is never followed, by any command; a link above it is the user's.
TEST_F(DbDamageTest, ALinkedStoreFolderIsRefusedByEveryCommand) {
    writeMinutes("005930", "20240102", {{"090000"}});
    const fs::path outside = directory.path() / "outside";
    fs::create_directories(outside);
    fs::create_directories(store("005930", "2024").parent_path());
    fs::create_directory_symlink(outside, store("005930", "2024"));
    const std::string refused = "fileError(\"open\", \"" + fs::canonical(directory.path()).string() +
                                "/data-db/005930/min/candle-2024.db1\", \"The folder is a symbolic link; it is not followed.\")";
    const Lines building{"Building total candle files... 1", "Building candle db for productNo: 005930, csv: 1, step: 1/1",
                         refused, "Stopped by error"};
    struct Case {
        const char* words;
        Lines printed;
    };
    const Case cases[] = {
        {"candle build 005930", building},
        {"candle build all", building},
        {"candle build resume 2024", building},
        {"candle count 005930 2024", {refused, "Total db item count: 0 for productNo: 005930, year: 2024"}},
        {"candle validate 005930 2024", {"Collecting candle csv for 005930 at 2024 .....", refused}},
        {"candle 005930 20240102", {refused, "Total selected db item count: 0 for product: 005930, at: 20240102"}},
    };
    for (const auto& c : cases) {
        const Lines printed = db(c.words);
        const bool builds = std::string_view(c.words).starts_with("candle build");
        EXPECT_EQ(builds ? Lines(printed.begin() + 1, printed.end()) : printed, c.printed) << c.words;
    }
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::is_symlink(store("005930", "2024")));

    // Linked above the store, the tree is the user's choice.
    fs::remove(store("005930", "2024"));
    fs::remove_all("data-db");
    fs::create_directory_symlink(outside, "data-db");
    EXPECT_TRUE(db("candle build 005930").back().starts_with("Success candle db with elapsed time: "));
    EXPECT_TRUE(fs::exists(outside / "005930/min/candle-2024.db1/data.mdb"));
}

} // namespace
} // namespace vexo::testing
