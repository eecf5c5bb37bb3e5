/*
 * Loads CSV files that map field names to localized names and checks the lookups that follow. Most
 * tests work on the one shared context of the process, so the fixture empties its table before and
 * after each test. A test writes a file into its own temporary folder, loads it while the output
 * is captured, then looks at the table or calls localizeString. A failed load shows itself as a
 * printed line and an empty table, and a name without an entry is returned unchanged.
 */
#include "vexome/context/local_context.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "vexome/common/csv_table.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/record_codec.hpp"

namespace localtest {

// A two-column record for the CSV round trip: one test localizes "left" and leaves "right" without
// an entry, so both kinds of header cell appear in one file.
struct Pair {
    VEXO_RECORD(Pair, "Pair",
        (std::string, left, "left"),
        (std::string, right, "right"))
};

} // namespace localtest

namespace vexo {
namespace {

namespace fs = std::filesystem;

using localtest::Pair;

class LocalNames : public ::testing::Test {
protected:
    void SetUp() override {
        LocalContext::shared().localNamesDic.clear();
        // The test name and process id keep the folders of tests running at the same time apart.
        folder_ = fs::temp_directory_path() /
                  ("vexo-local-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would otherwise bring old files
        // into this test.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        LocalContext::shared().localNamesDic.clear();
        std::error_code ignored;
        // The overload taking an error code keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(folder_, ignored);
    }

    fs::path write(std::string_view text) const {
        const fs::path path = folder_ / "localized-names.csv";
        // Binary mode keeps the bytes exactly as given, including the invalid \xff of one case.
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned. A second call in the same test replaces the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    // Loads the shared table from a file and returns what the load printed.
    static std::string loadShared(const fs::path& path) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Both captures have to be ended afterwards, since googletest allows one per stream at a
        // time. What went to standard error is dropped.
        LocalContext::shared().load(path);
        ::testing::internal::GetCapturedStderr();
        return ::testing::internal::GetCapturedStdout();
    }

    // Puts a known entry in place, so that a test can tell whether a load removed it or left it
    // alone.
    static void seed() { LocalContext::shared().localNamesDic["left"] = LocalName{"left", "왼쪽"}; }

    fs::path folder_;
};

TEST_F(LocalNames, SharedIsOneInstance) { EXPECT_EQ(&LocalContext::shared(), &LocalContext::shared()); }

// Three rows give two entries, because the second "left" row overwrites the first. A name not in
// the file comes back as it was passed.
TEST_F(LocalNames, LoadsRowsKeyedByFieldNameLaterRowWins) {
    const fs::path path = write("fieldName,localizedName\nleft,왼쪽\nright,오른쪽\nleft,좌\n");
    EXPECT_EQ(loadShared(path), "");
    const auto& names = LocalContext::shared().localNamesDic;
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.at("left"), (LocalName{"left", "좌"}));
    EXPECT_EQ(localizeString("right"), "오른쪽");
    EXPECT_EQ(localizeString("other"), "other");
}

// Cells are read by position whatever the header's order: "left" is the first cell and becomes the
// key although the header calls that column localizedName.
TEST_F(LocalNames, HeaderInAnotherOrderAndASecondHeaderLine) {
    // The header test is membership only; a header line further down is an ordinary row.
    const fs::path path = write("localizedName,fieldName\nleft,왼쪽\nfieldName,localizedName\n");
    loadShared(path);
    EXPECT_EQ(localizeString("left"), "왼쪽");
    EXPECT_EQ(localizeString("fieldName"), "localizedName");
}

// An entry with empty text differs from a missing one: the lookup gives the empty text and does
// not fall back to the field name. The written header therefore starts with an empty cell, and
// reading with the same context still accepts it.
TEST_F(LocalNames, EmptyLocalizedNameMapsToEmptyText) {
    loadShared(write("fieldName,localizedName\nleft,\n"));
    ASSERT_EQ(LocalContext::shared().localNamesDic.count("left"), 1u);
    EXPECT_EQ(localizeString("left"), "");

    const fs::path table = folder_ / "pairs.csv";
    writeCsv(std::vector<Pair>{{"a", "b"}}, table, false, true, &LocalContext::shared());
    EXPECT_EQ(readCsv<Pair>(table, true, &LocalContext::shared()).size(), 1u);
    EXPECT_EQ(linesOfFile(1, table), ",right\n");
}

TEST_F(LocalNames, EveryFailedLoadPrintsTheErrorAndClearsTheTable) {
    struct Example {
        const char* label;
        std::string text; // empty: no file at all
        std::string printed;
    };
    const std::vector<Example> cases{
        {"missing file", "", "fileError("},
        {"comma in a localized name", "fieldName,localizedName\nleft,왼,쪽\n",
         "incorrectArrayItems(\"left,왼,쪽\", 3, 2)\n"},
        {"header without localizedName", "fieldName,name\nleft,왼쪽\n", "headerNoFiendName(\"localizedName\")\n"},
        {"not UTF-8", "fieldName,localizedName\nleft,\xff\n", "fileError("},
    };
    for (const auto& item : cases) {
        // Seeding before each case makes the later check meaningful: "left" resolves to itself
        // only if the failed load removed the seeded entry.
        seed();
        const fs::path path = item.text.empty() ? folder_ / "absent.csv" : write(item.text);
        const std::string printed = loadShared(path);
        EXPECT_TRUE(printed.starts_with(item.printed)) << item.label << ": " << printed;
        EXPECT_TRUE(printed.ends_with("\n")) << item.label;
        EXPECT_TRUE(LocalContext::shared().localNamesDic.empty()) << item.label;
        EXPECT_EQ(localizeString("left"), "left") << item.label;
    }
}

// A separate context does not fall back to the shared one: "left" is seeded only in the shared
// table, so the other instance returns the plain name.
TEST_F(LocalNames, LoadOnAnotherInstanceLeavesSharedAlone) {
    seed();
    LocalContext own;
    ::testing::internal::CaptureStdout();
    own.load(write("fieldName,localizedName\nright,오른쪽\n"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(own.localizedName("right"), "오른쪽");
    EXPECT_EQ(own.localizedName("left"), "left");
    EXPECT_EQ(localizeString("left"), "왼쪽");
}

// The error names the whole row text, the 3 cells found and the 2 expected. JSON keys stay the
// record's own field names.
TEST_F(LocalNames, RowIsExactlyTwoCellsAndJsonUsesTheFieldNames) {
    const std::vector<std::string_view> three{"a", "b", "c"};
    try {
        fromRow<LocalName>(std::span<const std::string_view>(three), "a,b,c");
        ADD_FAILURE() << "three cells accepted";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.text(), "incorrectArrayItems(\"a,b,c\", 3, 2)");
    }
    const LocalName name{"left", "왼쪽"};
    EXPECT_EQ(encodeJson(name), Json::parse(R"({"fieldName":"left","localizedName":"왼쪽"})"));
    EXPECT_EQ(decodeJson<LocalName>(encodeJson(name)), name);
    EXPECT_EQ(fieldNames<LocalName>(), (std::vector<std::string>{"fieldName", "localizedName"}));
}

} // namespace
} // namespace vexo

VEXO_RECORD_CODEC(localtest::Pair);
