/*
 * Exercises loading a product CSV into ShopContext, looking products up by name, ISIN or short
 * code, and keeping a current short code. Most tests write a text to disk, load it with stdout
 * captured, then compare the printed line and the resulting table. A load either replaces the
 * table, leaves it untouched when the file is refused, or drops single rows whose codes cannot
 * serve in a path. The last test loads on one thread and reads on another. The process-wide local
 * names take part in recognising the header, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "harness/fake_portals.hpp"
#include "vexome/context/local_context.hpp"
#include "vexome/context/shop_context.hpp"

namespace vexo::testing {
namespace {

using Item = ShopContext::Item;

const std::string header = "baseDate,shortCode,isinCode,marketCategory,itemName,corporationNo\n";
// Five rows under five distinct item names, so both the product and the key count are 5. The short
// codes are out of order on purpose: 005930 comes first here but second once sorted. Three names
// contain 삼성 and two contain 전자, which the look-up test counts.
const std::string catalogue = header +
                              "20240102,005930,KR7005930003,KOSPI,삼성전자,1301110006246\n"
                              "20240102,006400,KR7006400006,KOSPI,삼성SDI,1101110394174\n"
                              "20240102,000660,KR7000660001,KOSPI,SK하이닉스,1344110001387\n"
                              "20240102,005935,KR7005931001,KOSPI,삼성전자우,1301110006246\n"
                              "20240102,105560,KR7105560007,KOSPI,KB금융,1101113772403\n";

class Catalogue : public ::testing::Test {
protected:
    // The dictionary is shared by the whole process. A baseDate entry left behind by another test
    // would change which first lines count as a header.
    void SetUp() override { LocalContext::shared().localNamesDic.clear(); }
    void TearDown() override { LocalContext::shared().localNamesDic.clear(); }

    // Loads the text as the catalogue file and returns what was printed.
    std::string load(const std::string& text, bool loggable = true) {
        // The file is written before the capture starts, so the returned text holds just what the
        // load prints.
        writeText("shop-products.csv", text);
        ::testing::internal::CaptureStdout();
        shop.loadShop("shop-products.csv", loggable);
        return ::testing::internal::GetCapturedStdout();
    }
    // Keeps the order getAllProducts gives and does no sorting itself, so a comparison with this
    // list also checks the order.
    std::vector<std::string> shortCodes() const {
        std::vector<std::string> codes;
        for (const auto& item : shop.getAllProducts()) codes.push_back(item.shortCode);
        return codes;
    }
    // Returns the line printed by setCurrent, captured the same way as in load.
    std::string setCurrent(const std::string& code) {
        ::testing::internal::CaptureStdout();
        shop.setCurrent(code);
        return ::testing::internal::GetCapturedStdout();
    }

    // Declared before shop, so it is constructed first and destroyed last: the directory outlives
    // the context that reads from it.
    TemporaryWorkingDirectory directory;
    ShopContext shop;
};

TEST_F(Catalogue, HeaderOnlyGivesAnEmptyTable) {
    EXPECT_EQ(load(header), "load products 0 with 0 key\n");
    EXPECT_EQ(shop.productsCount(), 0u);
    // With loggable false the same load prints nothing at all.
    EXPECT_EQ(load(header, false), "");
}

TEST_F(Catalogue, RowsAreGroupedByItemNameInFileOrder) {
    const std::string text = header +
                             "20240102,005930,KR7005930003,KOSPI,삼성전자,1\n"
                             "\n"
                             "20240103,A005931,KR7005930003,KOSPI,삼성전자,2\n\n";
    // The first number counts rows, the second distinct item names. The two empty lines are passed
    // over, neither counted nor refused.
    EXPECT_EQ(load(text), "load products 2 with 1 key\n");
    // productsCount counts names, not rows: two rows under one name give 1.
    EXPECT_EQ(shop.productsCount(), 1u);
    auto groups = shop.getProducts("삼성전자");
    ASSERT_EQ(groups.size(), 1u);
    const auto& rows = groups.at("삼성전자");
    ASSERT_EQ(rows.size(), 2u);
    // Corporation numbers 1 and 2 mark the rows, so this shows that the first row in the file
    // stays first in its group.
    EXPECT_EQ(rows[0].corporationNo, "1");
    // The seven-character code is read as its last six characters.
    EXPECT_EQ(rows[1].shortCode, "005931");
}

// A row without exactly six cells refuses the whole file, unlike a row with an unusable code,
// which is dropped alone. In the third case the line holding one space counts as one cell, where
// an entirely empty line would be skipped.
TEST_F(Catalogue, BadRowsKeepTheOldTable) {
    load(catalogue, false);
    const struct {
        const char* label;
        std::string text;
        std::string printed;
    } cases[] = {
        {"five cells", header + "20240102,005930,KR7005930003,KOSPI,삼성전자\n", "incorrectArrayItems(\"\", 5, 6)\n"},
        {"seven cells", header + "a,b,c,d,e,f,g\n", "incorrectArrayItems(\"\", 7, 6)\n"},
        {"blank line", header + "20240102,005930,KR7005930003,KOSPI,삼성전자,1\n \n", "incorrectArrayItems(\"\", 1, 6)\n"},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(load(example.text), example.printed) << example.label;
        // Still the five products loaded at the start. In the third case a valid row precedes the
        // bad one, so a table filled while reading would show here as a count of 1.
        EXPECT_EQ(shop.productsCount(), 5u) << example.label;
    }
}

// One row that cannot name a folder of the data tree, as an older version may have written,
// is skipped alone: the rest of the catalogue still loads.
TEST_F(Catalogue, RowsThatCannotNameAFileAreSkippedWithOneLineEach) {
    // Put before the bad row in each case, so a count of 1 proves that the load went on and kept
    // the valid row.
    const std::string good = "20240102,005930,KR7005930003,KOSPI,삼성전자,1\n";
    const struct {
        const char* label;
        std::string row;
        std::string printed;
    } cases[] = {
        // Seven characters: named as the loader takes it, without its first.
        {"path in the code", "20240102,../../x,KR7000660001,KOSPI,x,1\n", R"(invalidPathPart("product number", "./../x"))"},
        {"short path in the code", "20240102,../x,KR7000660001,KOSPI,x,1\n", R"(invalidPathPart("product number", "../x"))"},
        {"seven characters ending in a path", "20240102,A/../xy,KR7000660001,KOSPI,x,1\n",
         R"(invalidPathPart("product number", "/../xy"))"},
        {"empty code", "20240102,,KR7000660001,KOSPI,x,1\n", R"(invalidPathPart("product number", ""))"},
        {"blank in the ISIN", "20240102,000660,KR7 00660001,KOSPI,x,1\n", R"(invalidPathPart("ISIN", "KR7 00660001"))"},
        {"dots as the ISIN", "20240102,000660,..,KOSPI,x,1\n", R"(invalidPathPart("ISIN", ".."))"},
    };
    // Each load replaces the table of the case before, so the count stays 1 instead of growing.
    // The refusal is printed first, and the summary after it leaves the skipped row out.
    for (const auto& example : cases) {
        EXPECT_EQ(load(header + good + example.row),
                  "shop-products.csv: " + example.printed + " - the row is skipped\nload products 1 with 1 key\n")
            << example.label;
        EXPECT_EQ(shop.productsCount(), 1u) << example.label;
        EXPECT_TRUE(shop.getProduct({.shortCode = "005930"})) << example.label;
    }
}

// Asks the same question as the loader without a file, through a static call on a single item, so
// rows can be tested before they are written.
TEST(CatalogueRows, StorableRowsFollowTheLoadersRule) {
    using Item = ShopContext::Item;
    EXPECT_TRUE(ShopContext::isStorable(Item{"20240102", "005930", "KR7005930003", "KOSPI", "x", "1"}));
    EXPECT_TRUE(ShopContext::isStorable(Item{"20240102", "A005930", "KR7005930003", "KOSPI", "x", "1"}));
    // Seven characters keep their last six, as the loader reads them.
    EXPECT_TRUE(ShopContext::isStorable(Item{"20240102", "/005930", "KR7005930003", "KOSPI", "x", "1"}));
    // Dropping the first of seven characters leaves ./../x, which still contains separators and is
    // refused. The next item has a good short code, so its ISIN alone causes the refusal.
    EXPECT_FALSE(ShopContext::isStorable(Item{"20240102", "../../x", "KR7005930003", "KOSPI", "x", "1"}));
    EXPECT_FALSE(ShopContext::isStorable(Item{"20240102", "005930", "../KR7", "KOSPI", "x", "1"}));
}

TEST_F(Catalogue, MissingFileIsIgnoredSilently) {
    load(catalogue, false);
    ::testing::internal::CaptureStdout();
    // Loading is asked to log here, yet an absent file gives neither a summary nor an error, and
    // the five products stay.
    shop.loadShop("absent.csv", true);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(shop.productsCount(), 5u);
}

// What is no regular file is refused at once, with its error, instead of being read without end.
TEST_F(Catalogue, OtherThanARegularFileIsRefusedWithItsError) {
    load(catalogue, false);
    // Both names exist, so a test for existence alone would let them through. The link is judged
    // by its target, a device that yields bytes without end.
    std::filesystem::create_directory("folder.csv");
    std::filesystem::create_symlink("/dev/urandom", "random.csv");
    for (const char* name : {"folder.csv", "random.csv"}) {
        ::testing::internal::CaptureStdout();
        shop.loadShop(name, true);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        // Just the start and the reason are compared, which leaves the rest of the message free to
        // differ between the two names.
        EXPECT_TRUE(printed.starts_with("fileError(\"read\"")) << printed;
        EXPECT_NE(printed.find("not a regular file"), std::string::npos) << printed;
        EXPECT_EQ(shop.productsCount(), 5u) << name;
    }
}

TEST_F(Catalogue, OnlyTheFirstLineCanBeTheHeader) {
    // A header further down is a product row (its cells are letters and digits).
    EXPECT_EQ(load(header + "20240102,005930,KR7005930003,KOSPI,삼성전자,1\n" + header),
              "load products 2 with 2 key\n");
    // The repeated header is stored under the name itemName, which makes the second key. Its code
    // has nine characters and is kept whole, since the shortening applies to codes of seven.
    EXPECT_TRUE(shop.getProduct({.shortCode = "shortCode"}));
    // A first line that begins otherwise is a product.
    EXPECT_EQ(load("20240102,005930,KR7005930003,KOSPI,삼성전자,1\n"), "load products 1 with 1 key\n");
}

TEST_F(Catalogue, LocalizedHeaderIsRecognisedWhenItsNamesAreLoaded) {
    const std::string localized = "기준일자,단축코드,ISIN,시장구분,종목명,법인등록번호\n"
                                  "20240102,005930,KR7005930003,KOSPI,삼성전자,1\n";
    // Without the names it is read as a product whose code cannot name a folder, and skipped.
    EXPECT_EQ(load(localized), "shop-products.csv: invalidPathPart(\"product number\", \"단축코드\") - the row is "
                               "skipped\nload products 1 with 1 key\n");
    // Both loads end with one product, so the count cannot tell them apart. The difference is
    // whether the heading line is reported as a skipped row.
    EXPECT_EQ(shop.productsCount(), 1u);

    // The local name of baseDate, the first column, is enough for the line to be recognised. The
    // other headings need no entry.
    LocalContext::shared().localNamesDic["baseDate"] = LocalName{"baseDate", "기준일자"};
    EXPECT_EQ(load(localized), "load products 1 with 1 key\n");
    EXPECT_TRUE(shop.getProduct({.isin = "KR7005930003"}));
}

TEST_F(Catalogue, LookUpsByNameFragmentIsinAndShortCode) {
    load(catalogue, false);
    // A name matches when it contains the fragment anywhere: 삼성전자, 삼성SDI and 삼성전자우 here. The
    // result maps each matching name to its rows.
    auto samsung = shop.getProducts("삼성");
    EXPECT_EQ(samsung.size(), 3u);
    EXPECT_TRUE(samsung.contains("삼성SDI"));
    EXPECT_EQ(shop.getProducts("전자").size(), 2u);
    EXPECT_EQ(shop.getProducts("하이닉").begin()->first, "SK하이닉스");
    // Case-sensitive.
    EXPECT_TRUE(shop.getProducts("sdi").empty());
    EXPECT_TRUE(shop.getProducts("없는").empty());
    // An empty fragment is contained in every name, so it returns the whole table.
    EXPECT_EQ(shop.getProducts("").size(), 5u);

    EXPECT_EQ(shop.getProduct({.isin = "KR7000660001"})->itemName, "SK하이닉스");
    EXPECT_EQ(shop.getProduct({.shortCode = "105560"})->itemName, "KB금융");
    // The two codes are separate keys: an ISIN given as a short code finds nothing, and the
    // reverse holds too.
    EXPECT_FALSE(shop.getProduct({.shortCode = "KR7000660001"}));
    EXPECT_FALSE(shop.getProduct({.isin = "000660"}));
}

TEST_F(Catalogue, EqualCodesInSeveralGroupsResolveInNameOrder) {
    // The three rows share both codes and differ in name, and the file lists them as 나, 가, 다. The
    // expected 가 is second in the file, so a look-up that took the first row read would fail.
    load(header +
             "20240102,000001,KR7000000001,KOSPI,나,1\n"
             "20240102,000001,KR7000000001,KOSPI,가,2\n"
             "20240102,000001,KR7000000001,KOSPI,다,3\n",
         false);
    EXPECT_EQ(shop.getProduct({.shortCode = "000001"})->itemName, "가");
    EXPECT_EQ(shop.getProduct({.isin = "KR7000000001"})->itemName, "가");
    std::vector<std::string> names;
    // With equal short codes the sort has nothing to separate the rows, so their order comes from
    // the names.
    for (const auto& item : shop.getAllProducts()) names.push_back(item.itemName);
    EXPECT_EQ(names, (std::vector<std::string>{"가", "나", "다"}));
}

TEST_F(Catalogue, AllProductsAreSortedByShortCodeTextAndCopied) {
    load(catalogue, false);
    EXPECT_EQ(shortCodes(), (std::vector<std::string>{"000660", "005930", "005935", "006400", "105560"}));
    // Taken before the reload to show that a list already handed out keeps its five products when
    // the table is replaced by a single one.
    const auto copy = shop.getAllProducts();
    load(header + "20240102,900100,KR8900100000,KOSDAQ,x,1\n", false);
    EXPECT_EQ(copy.size(), 5u);
    EXPECT_EQ(shortCodes(), (std::vector<std::string>{"900100"}));
}

TEST_F(Catalogue, SetCurrentPrintsTheNameWhenKnown) {
    load(catalogue, false);
    EXPECT_EQ(setCurrent("005930"), "current product 005930 삼성전자\n");
    // An unknown code is accepted and becomes current. The name is left empty, so the line ends
    // with a space after the code.
    EXPECT_EQ(setCurrent("999999"), "current product 999999 \n");
    EXPECT_EQ(shop.currentShortCode(), "999999");

    // A failed load changes neither the table nor the current product.
    load(header + "bad\n");
    EXPECT_EQ(shop.currentShortCode(), "999999");
    EXPECT_EQ(shop.productsCount(), 5u);

    shop.setCurrentShortCode(std::nullopt);
    EXPECT_EQ(shop.currentShortCode(), std::nullopt);
    // The function gets the optional itself by reference and may find it empty. With no current
    // code, value_or gives 0 and the stored result is 01.
    shop.modifyCurrentShortCode([](std::optional<std::string>& code) { code = code.value_or("0") + "1"; });
    EXPECT_EQ(shop.currentShortCode(), "01");
}

TEST_F(Catalogue, ReadersSeeEitherTheOldOrTheNewTable) {
    // Both files are complete before the loader starts, so any odd size seen later comes from the
    // table and not from a file still being written.
    writeText("small.csv", header + "20240102,000001,KR7000000001,KOSPI,a,1\n");
    writeText("large.csv", catalogue);
    std::atomic<bool> done = false;
    std::thread loader([&] {
        // The loads alternate between five products and one, starting with the large file, so
        // successive tables differ in size.
        for (int i = 0; i < 200; ++i) shop.loadShop(i % 2 ? "small.csv" : "large.csv", false);
        done = true;
    });
    std::size_t seen = 0;
    ::testing::internal::CaptureStdout();
    // Reads at least once: the loader may finish before this thread gets to run.
    do {
        const auto all = shop.getAllProducts();
        // Zero is possible before the first load finishes, then 1 or 5. Another size would mean
        // that a reader saw a table partly filled.
        EXPECT_TRUE(all.empty() || all.size() == 1 || all.size() == 5) << all.size();
        // Looks the name up and changes the current code while the table is being replaced, which
        // adds a write to the reads. It prints each time, hence the capture around the loop.
        shop.setCurrent("000001");
        ++seen;
    } while (!done);
    // Must come before the end of the scope: the thread uses shop and done by reference, and
    // destroying a thread that is still joinable ends the program.
    loader.join();
    ::testing::internal::GetCapturedStdout();
    EXPECT_GT(seen, 0u);
}

} // namespace
} // namespace vexo::testing
