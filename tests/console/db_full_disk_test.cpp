#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "db_fixture.hpp"
#include "support/mount_namespace.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string diskFull = "general(28, \"No space left on device\")";

// The stores on a small tmpfs of their own, mounted over data-db in a private mount namespace:
// the minute files stay on the ordinary disk, the stores run out of room.
class DbFullDiskTest : public CandleDbTest {
protected:
    void SetUp() override {
        fs::create_directories("data-db");
        disk = std::make_unique<MountNamespace>(tmpfsOver(directory.path() / "data-db", 256 * 1024));
        if (!disk->unavailable().empty()) GTEST_SKIP() << disk->unavailable();
    }

    // What a one-shot "db ..." run inside the namespace printed after the start-up.
    Lines dbOnDisk(const std::string& words) {
        ConsoleOptions options;
        options.mountNamespace = disk->descriptor();
        return db(words, options);
    }

    // The tmpfs as the namespace sees it.
    fs::path onDisk(const fs::path& relative = {}) const { return disk->seen(directory.path() / "data-db" / relative); }

    // Fills the tmpfs up to `left` bytes.
    void fill(std::size_t left = 0) { ASSERT_TRUE(fillUp(onDisk("fill"), left)); }
    void makeRoom() { fs::remove(onDisk("fill")); }

    std::unique_ptr<MountNamespace> disk;
};

TEST_F(DbFullDiskTest, ABuildStopsWithTheStoresErrorAndLeavesNothing) {
    writeMinutes("000660", "20260102", {{"090000"}});
    writeMinutes("005930", "20260102", {{"090000"}});
    struct Case {
        const char* what;
        std::size_t left; // bytes left on the disk
    };
    // With two pages left the data file used to keep its first page: a store never built again.
    const Case cases[] = {{"a full disk", 0}, {"two pages left", 8192}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill(c.left);
        EXPECT_EQ(dbOnDisk("candle build all"),
                  (Lines{"Collecting candle csv for all at  .....", "Building total candle files... 2",
                         "Building candle db for productNo: 000660, csv: 1, step: 1/2", diskFull, "Stopped by error",
                         "Building candle db for productNo: 005930, csv: 1, step: 2/2", diskFull, "Stopped by error"}));
        // "resume" would take a folder left behind for a store.
        EXPECT_FALSE(fs::exists(onDisk("000660/min/candle-2026.db1")));
        EXPECT_FALSE(fs::exists(onDisk("005930/min/candle-2026.db1")));
        makeRoom();
        EXPECT_TRUE(dbOnDisk("candle build 005930").back().starts_with("Success candle db with elapsed time: "));
        EXPECT_EQ(dbOnDisk("candle count 005930 2026"), (Lines{"Total db item count: 1 for productNo: 005930, year: 2026"}));
        fs::remove_all(onDisk("005930"));
    }
}

// A store left behind by a build that died on the full disk: a lock file of its full size that
// holds no room, and no data file.
TEST_F(DbFullDiskTest, QueriesOfAStoreLeftBehindReportTheStoresError) {
    writeMinutes("005930", "20260102", {{"090000"}});
    const fs::path left = onDisk("005930/min/candle-2026.db1");
    fs::create_directories(left);
    fill();
    std::ofstream(left / "lock.mdb").close();
    fs::resize_file(left / "lock.mdb", 768);
    struct Case {
        const char* words;
        Lines printed;
    };
    const Case cases[] = {
        {"candle count 005930 2026", {diskFull, "Total db item count: 0 for productNo: 005930, year: 2026"}},
        {"candle 005930 20260102", {diskFull, "Total selected db item count: 0 for product: 005930, at: 20260102"}},
        {"candle validate 005930 2026", {"Collecting candle csv for 005930 at 2026 .....", diskFull}},
        // Not damaged, only out of room: nothing is moved aside.
        {"candle build 005930",
         {"Collecting candle csv for 005930 at  .....", "Building total candle files... 1",
          "Building candle db for productNo: 005930, csv: 1, step: 1/1", diskFull, "Stopped by error"}},
    };
    for (const auto& c : cases) EXPECT_EQ(dbOnDisk(c.words), c.printed) << c.words;
    EXPECT_EQ(fs::file_size(left / "lock.mdb"), 768u);
    EXPECT_FALSE(fs::exists(left / "data.mdb"));
    EXPECT_FALSE(fs::exists(onDisk("005930/min/candle-2026.db1.bad")));
}

// A store that is there already reads on a full disk; a build that must write in it stops.
TEST_F(DbFullDiskTest, AStoreBuiltBeforeTheDiskFilledStaysReadable) {
    writeMinutes("005930", "20260102", {{"090000"}, {"090100"}});
    ASSERT_TRUE(dbOnDisk("candle build 005930").back().starts_with("Success candle db with elapsed time: "));
    fill();
    EXPECT_EQ(dbOnDisk("candle count 005930 2026"), (Lines{"Total db item count: 2 for productNo: 005930, year: 2026"}));
    EXPECT_EQ(dbOnDisk("candle 005930 20260102 09"), (Lines{"Total selected db item count: 2 for product: 005930, at: 20260102 09"}));
    writeMinutes("005930", "20260105", {{"090000"}});
    const Lines built = dbOnDisk("candle build 005930");
    EXPECT_EQ(Lines(built.end() - 2, built.end()), (Lines{diskFull, "Stopped by error"}));
    makeRoom();
    EXPECT_EQ(dbOnDisk("candle count 005930 2026"), (Lines{"Total db item count: 2 for productNo: 005930, year: 2026"}));
}

} // namespace
} // namespace vexo::testing
