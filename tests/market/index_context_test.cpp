/*
 * Checks how IndexContext loads its index list from a CSV file, sorts it and reports what it could
 * not load. Each test writes a text to a file in a temporary working directory, loads it, and then
 * looks at the printed output and the list held in memory. A test may load several times into the
 * same context, which shows whether a load replaces the list or leaves it alone.
 */
#include <gtest/gtest.h>

#include "harness/fake_portals.hpp"
#include "vexome/context/index_context.hpp"
#include "vexome/context/local_context.hpp"

namespace vexo::testing {
namespace {

// Must stay above list, which is built from it: variables of one source file are initialized in
// the order of their definition.
const std::string header = "index1Code,index2Code,productName,indexMarketCode,marketName\n";

class IndexCatalogue : public ::testing::Test {
protected:
    // The dictionary belongs to a shared object that outlives the fixture. Clearing it on both
    // sides keeps localized names from one test out of the next.
    void SetUp() override { LocalContext::shared().localNamesDic.clear(); }
    void TearDown() override { LocalContext::shared().localNamesDic.clear(); }

    // Loads the text as the index list file; returns standard output and standard error.
    std::pair<std::string, std::string> load(const std::string& text, bool loggable = true) {
        // The file is overwritten, so each load sees this text alone.
        writeText("index-products.csv", text);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        indices.loadIndex("index-products.csv", loggable);
        // Both captures are ended before returning, since gtest allows one capture per stream at a
        // time and a test may call load again.
        std::string err = ::testing::internal::GetCapturedStderr();
        return {::testing::internal::GetCapturedStdout(), err};
    }
    std::vector<std::string> fullCodes() const {
        std::vector<std::string> codes;
        for (const auto& block : indices.getAllIndices()) codes.push_back(block.indexFullCode());
        return codes;
    }

    // Declared before indices, so the directory is made first and removed last.
    TemporaryWorkingDirectory directory;
    IndexContext indices;
};

// The rows are out of order on purpose of the sorting test, and the last one has an empty market
// code, which must load too.
const std::string list = header +
                         "2,001,코스닥,KSQ,KOSDAQ\n"
                         "1,001,코스피,STK,STK\n"
                         "5,300,KRX 300,KRX,KRX\n"
                         "1,163,코스피 고배당 50,,테마\n";

TEST_F(IndexCatalogue, HeaderOnlyGivesAnEmptyList) {
    EXPECT_EQ(load(header).first, "load indices 0 with 0 key\n");
    EXPECT_EQ(indices.indicesCount(), 0u);
}

TEST_F(IndexCatalogue, RowsWithOneNameAreOneKey) {
    // Two rows are read but share one name, so the text says 2 indices with 1 key, and
    // indicesCount() gives the number of names. The blank line between them is skipped.
    EXPECT_EQ(load(header + "1,001,코스피,STK,STK\n\n1,002,코스피,STK,STK\n").first, "load indices 2 with 1 key\n");
    EXPECT_EQ(indices.indicesCount(), 1u);
}

TEST_F(IndexCatalogue, SortedByFullCodeAsText) {
    load(list, false);
    EXPECT_EQ(fullCodes(), (std::vector<std::string>{"1001", "1163", "2001", "5300"}));
    // Codes of unequal length compare as text: "10" + "01" comes before "2" + "001".
    load(header + "2,001,b,STK,STK\n10,01,a,STK,STK\n", false);
    // Two codes remain of the four loaded before: a successful load replaces the list instead of
    // adding to it.
    EXPECT_EQ(fullCodes(), (std::vector<std::string>{"1001", "2001"}));
    EXPECT_EQ(indices.getAllIndices()[0].productName, "a");
}

// All three full codes are "1001", whichever way they are split, so the name decides the order.
TEST_F(IndexCatalogue, EqualFullCodesComeInNameOrder) {
    load(header + "1,001,나,STK,STK\n10,01,가,STK,STK\n1,001,다,STK,STK\n", false);
    std::vector<std::string> names;
    for (const auto& block : indices.getAllIndices()) names.push_back(block.productName);
    EXPECT_EQ(names, (std::vector<std::string>{"가", "나", "다"}));
}

TEST_F(IndexCatalogue, HeaderIsTestedForPresenceOnlyAndCellsArePositional) {
    // The header has the needed names in another order plus one more, yet the row has five cells.
    // Its first cell, "1", becomes index1Code although the header calls that column marketName.
    EXPECT_EQ(load("marketName,extra,indexMarketCode,productName,index2Code,index1Code\n1,001,코스피,STK,STK\n").first,
              "load indices 1 with 1 key\n");
    const auto block = indices.getAllIndices().at(0);
    EXPECT_EQ(block.index1Code, "1");
    EXPECT_EQ(block.indexMarketCode, KrxMarketCode::stock);
    EXPECT_EQ(block.indexType(), DomesticExtra::IndexType::kospi);
}

TEST_F(IndexCatalogue, LocalizedHeaderIsAccepted) {
    // Two columns get a localized name and the others keep their symbol, so the header below mixes
    // both kinds.
    auto& names = LocalContext::shared().localNamesDic;
    names["index1Code"] = LocalName{"index1Code", "지수코드1"};
    names["productName"] = LocalName{"productName", "지수명"};
    const auto [out, err] = load("지수코드1,index2Code,지수명,indexMarketCode,marketName\n1,001,코스피,STK,STK\n");
    EXPECT_EQ(out, "load indices 1 with 1 key\n");
    EXPECT_EQ(err, "");
}

TEST_F(IndexCatalogue, FailuresPrintTheErrorAndKeepTheList) {
    // Gives the context four names first; each failing load below must leave exactly these.
    load(list, false);
    const struct {
        const char* label;
        std::string text;
        std::string printed;
        // Whether standard error names the file, which is expected for a missing header name and
        // not for the other failures.
        bool reportsPath;
    } cases[] = {
        {"name missing", "index1Code,index2Code,name,indexMarketCode,marketName\n1,001,x,STK,STK\n",
         "headerNoFiendName(\"productName\")\n", true},
        {"four cells", header + "1,001,x,STK\n", "incorrectArrayItems(\"1,001,x,STK\", 4, 5)\n", false},
        {"six cells", header + "1,001,x,STK,STK\n1,001,x,STK,STK,y\n",
         "incorrectArrayItems(\"1,001,x,STK,STK,y\", 6, 5)\n", false},
        {"unknown market code", header + "1,001,x,NYSE,STK\n", "dataCorrupted(\"indexMarketCode\"", false},
        {"not UTF-8", header + "1,001,\xff,STK,STK\n", "fileError(", false},
    };
    for (const auto& example : cases) {
        const auto [out, err] = load(example.text);
        // Compares the beginning only, because some expected texts stop where the details of the
        // error start.
        EXPECT_TRUE(out.starts_with(example.printed)) << example.label << ": " << out;
        EXPECT_EQ(err.find("index-products.csv") != std::string::npos, example.reportsPath) << example.label << err;
        EXPECT_EQ(indices.indicesCount(), 4u) << example.label;
    }

    ::testing::internal::CaptureStdout();
    indices.loadIndex("absent.csv", true);
    EXPECT_TRUE(::testing::internal::GetCapturedStdout().starts_with("fileError("));
    EXPECT_EQ(indices.indicesCount(), 4u);
}

// A block whose codes cannot name the portfolio file is skipped alone; the others still load.
TEST_F(IndexCatalogue, BlocksThatCannotNameAFileAreSkippedWithOneLineEach) {
    const struct {
        const char* label;
        std::string row;
        std::string printed;
    } cases[] = {
        {"path in the second code", "1,../001,x,STK,STK\n", R"(invalidPathPart("index code", "../001"))"},
        {"dots as the first code", "..,001,x,STK,STK\n", R"(invalidPathPart("index code", ".."))"},
        {"empty code", ",001,x,STK,STK\n", R"(invalidPathPart("index code", ""))"},
    };
    for (const auto& example : cases) {
        // A good row comes first, so a count of 1 shows that the bad row alone was dropped. The
        // skip message comes before the summary line.
        const auto [out, err] = load(header + "1,001,코스피,STK,STK\n" + example.row);
        EXPECT_EQ(out, "index-products.csv: " + example.printed + " - the row is skipped\nload indices 1 with 1 key\n")
            << example.label;
        EXPECT_EQ(indices.indicesCount(), 1u) << example.label;
    }
    EXPECT_FALSE(IndexContext::isStorable(IndexContext::Block{"1", "../001", "x", KrxMarketCode::stock, "STK"}));
    EXPECT_TRUE(IndexContext::isStorable(IndexContext::Block{"1", "001", "x", KrxMarketCode::stock, "STK"}));
}

} // namespace
} // namespace vexo::testing
