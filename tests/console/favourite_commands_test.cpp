/*
 * Drives the love, loves, hate and localize commands and compares the printed lines with what they
 * leave in the profile and in data/localized-names.csv. The fixture writes the catalogue in which
 * ISINs are looked up; the favourite commands also need storeLogin(), which one test leaves out on
 * purpose. interactive() feeds several commands to one run, so they share its state, while
 * console() performs one command in a run of its own and sees only what earlier runs saved.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console_fixture.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class FavouriteCommandsTest : public ConsoleTest {
protected:
    FavouriteCommandsTest() { writeCatalogue(); }
};

TEST_F(FavouriteCommandsTest, FavouritesSurviveARestart) {
    storeLogin();
    ConsoleRun first = interactive({"love growth KR7005930003", "love growth KR7000660001", "love value KR7066570003"});
    EXPECT_EQ(commandLines(first), (Lines{"Success 삼성전자", "current product 005930 삼성전자", "Success SK하이닉스",
                                          "current product 000660 SK하이닉스", "Success LG전자",
                                          "current product 066570 LG전자"}));

    // Pages come in name order and favourites in the order they were added, which is also how a
    // new run must read them back.
    const Lines all{"Page: growth", "  KR7005930003 삼성전자", "  KR7000660001 SK하이닉스", "Page: value",
                    "  KR7066570003 LG전자"};
    EXPECT_EQ(commandLines(console({"loves"})), all);

    // A removal is kept as well, without any later save.
    EXPECT_EQ(commandLines(console({"hate", "growth", "KR7000660001"})), Lines{"Success SK하이닉스"});
    // Another run of its own, so the removal must have reached the disk when hate ended.
    EXPECT_EQ(commandLines(console({"loves"})),
              (Lines{"Page: growth", "  KR7005930003 삼성전자", "Page: value", "  KR7066570003 LG전자"}));
}

TEST_F(FavouriteCommandsTest, LoveShowsAddsAndReplaces) {
    storeLogin();
    // Every command works on the page left by those before it. Page a holds KR7000660001 twice
    // when a.0 puts KR7066570003 in place of the first, so the last loves shows one of each.
    // Moving a line changes the expected output of later ones.
    ConsoleRun run = interactive({
        "love b KR7005930003",
        "love a KR7000660001",
        "love a KR7000660001",
        "loves",
        "love a",
        "love nopage",
        "love",
        "love a.0 KR7066570003",
        "love a.5 KR7005930003",
        "love a.x KR7005930003",
        "love nopage.0 KR7005930003",
        "love a.-1 KR7005930003",
        "love a.+1 KR0000000000",
        "love c.d.e KR7005930003",
        "love a KR0000000000",
        "love a KR7005930003 extra",
        "love ... KR7005930003",
        "hate a",
        "hate a KR0000000000",
        "loves",
    });
    // The commands for a.5, a.x and nopage.0, the love with an extra word and the hate of an
    // unknown ISIN print nothing and change nothing. a.-1 is reported as an index, a.+1 gets as
    // far as the product lookup, and c.d.e stores its favourite on page c.
    const Lines expected{
        "Success 삼성전자",
        "current product 005930 삼성전자",
        "Success SK하이닉스",
        "current product 000660 SK하이닉스",
        "Success SK하이닉스",
        "current product 000660 SK하이닉스",
        // Pages in name order, favourites as added, the same one twice.
        "Page: a",
        "  KR7000660001 SK하이닉스",
        "  KR7000660001 SK하이닉스",
        "Page: b",
        "  KR7005930003 삼성전자",
        "Page: a",
        "  KR7000660001 SK하이닉스",
        "  KR7000660001 SK하이닉스",
        "Invalid love",
        "love ",
        "Success LG전자",
        "current product 066570 LG전자",
        "Invalid index: -1 for a",
        "No product about isin: KR0000000000",
        "Success 삼성전자",
        "current product 005930 삼성전자",
        "No product about isin: KR0000000000",
        "Invalid love page: ...",
        "Invalid hate",
        "Page: a",
        "  KR7066570003 LG전자",
        "  KR7000660001 SK하이닉스",
        "Page: b",
        "  KR7005930003 삼성전자",
        "Page: c",
        "  KR7005930003 삼성전자",
    };
    EXPECT_EQ(commandLines(run), expected);
}

TEST_F(FavouriteCommandsTest, FavouriteCommandsNeedAnAccountButNoGate) {
    // There is no stored login here: every command ends without a line, the exit code stays 0 and
    // no profile is created.
    ConsoleRun run = interactive({"love growth KR7005930003", "love", "loves", "hate growth KR7005930003", "hate"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(commandLines(run).empty());
    EXPECT_FALSE(fs::exists("profile.json"));
}

TEST_F(FavouriteCommandsTest, LocalizeNamesCreatesTheTableAndIsIdempotent) {
    EXPECT_EQ(commandLines(console({"localize", "names"})),
              Lines{"Success localized-names.csv total: 188, new: 188"});
    const std::string created = fileText("data/localized-names.csv");
    Lines rows = fileLines("data/localized-names.csv");
    // The 188 names and the header line.
    ASSERT_EQ(rows.size(), 189u);
    EXPECT_EQ(rows[0], "fieldName,localizedName");
    // Sorting starts below the header. A new row ends in a bare comma because its localized name
    // is still empty.
    EXPECT_TRUE(std::is_sorted(rows.begin() + 1, rows.end()));
    EXPECT_NE(std::find(rows.begin(), rows.end(), "productNo,"), rows.end());

    const auto written = fs::last_write_time("data/localized-names.csv");
    EXPECT_EQ(commandLines(console({"localize names"})), Lines{"Success localized-names.csv total: 188, new: 0"});
    EXPECT_EQ(fileText("data/localized-names.csv"), created);
    // Equal text alone would not show it: the unchanged write time proves that a run with nothing
    // to add does not write the file at all.
    EXPECT_EQ(fs::last_write_time("data/localized-names.csv"), written);
}

TEST_F(FavouriteCommandsTest, LocalizeNamesKeepsTheRowsItFinds) {
    writeText("data/localized-names.csv", "fieldName,localizedName\nproductNo,상품번호\nmyOwnColumn,내 칸\n");
    // One of the 188 known names, productNo, is in the table already, so 187 are new; with
    // myOwnColumn the total is 189, and the header makes 190 lines.
    EXPECT_EQ(commandLines(console({"localize names"})), Lines{"Success localized-names.csv total: 189, new: 187"});
    Lines rows = fileLines("data/localized-names.csv");
    ASSERT_EQ(rows.size(), 190u);
    // Rows found in the file keep their text and their order, even a name the console does not
    // know; the new ones follow below them.
    EXPECT_EQ(rows[1], "productNo,상품번호");
    EXPECT_EQ(rows[2], "myOwnColumn,내 칸");
    EXPECT_EQ(rows[3], "accumulatedTradingAmount,");
}

TEST_F(FavouriteCommandsTest, LocalizeNamesNeverOverwritesATableItCannotRead) {
    // The row has three cells under a header of two, so the table does not parse and must stay
    // byte for byte as it was.
    const std::string broken = "fieldName,localizedName\nproductNo,상품번호,extra\n";
    writeText("data/localized-names.csv", broken);
    Lines lines = commandLines(console({"localize names"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("incorrectArrayItems")) << lines[0];
    EXPECT_EQ(fileText("data/localized-names.csv"), broken);

    fs::remove("data/localized-names.csv");
    // A folder in place of the file fails in another way; the message is not pinned down, only
    // that it is no success and the folder stays.
    fs::create_directories("data/localized-names.csv");
    lines = commandLines(console({"localize names"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].starts_with("Success")) << lines[0];
    EXPECT_TRUE(fs::is_directory("data/localized-names.csv"));
}

TEST_F(FavouriteCommandsTest, LocalizeSwitchesTheHeadersOfWrittenTables) {
    storeLogin();
    writeText("data/localized-names.csv", "fieldName,localizedName\nproductNo,상품번호\nproductName,\n");
    // The ten lines are one for each of the six localize commands and four from "open bag". ON in
    // capitals is refused. The table is written while localization is on, and switching it off
    // later does not touch the headers already in the file.
    ConsoleRun run = interactive({"localize", "localize on off", "localize ON", "localize on", "open bag",
                                  "localize on", "localize off"});
    Lines lines = commandLines(run);
    ASSERT_EQ(lines.size(), 10u) << run.out;
    EXPECT_EQ(lines[0], "Missing on/off option");
    EXPECT_EQ(lines[1], "Missing on/off option");
    EXPECT_EQ(lines[2], "Invalid on/off option");
    EXPECT_EQ(lines[3], "Localization on");
    EXPECT_EQ(lines[8], "Localization on");
    EXPECT_EQ(lines[9], "Localization off");
    // An empty localized name gives an empty header cell.
    EXPECT_TRUE(fileLines("data/account-stocks.csv").front().starts_with("상품번호,,tradeDivisionCode,"));

    // One line from the switch and four from "open bag"; the table is written again, now with the
    // field names as headers.
    EXPECT_EQ(commandLines(interactive({"localize off", "open bag"})).size(), 5u);
    EXPECT_TRUE(fileLines("data/account-stocks.csv").front().starts_with("productNo,productName,"));
}

} // namespace
} // namespace vexo::testing
