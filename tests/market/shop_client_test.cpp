/*
 * Checks the shop client against a fake product service: the query it sends, the answers it
 * accepts, the key file it reads and how it gathers a list spread over pages. A test scripts the
 * pages for a Korean day, calls the client and then reads the recorded requests or the printed
 * progress. The key file has to exist before a client is made, so the fixture writes it during
 * set-up. The last tests cover catalogue rows, JSON and date text without a server.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "harness/fake_portals.hpp"
#include "vexome/common/query.hpp"
#include "vexome/market/shop_client.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Item = DomesticShop::ProductResponse::Item;

// 2024-01-02 23:30:00 UTC: already 2024-01-03 in Korea.
const Date lateEvening = Date(std::chrono::sys_days(std::chrono::year{2024} / 1 / 2)) + std::chrono::hours(23) +
                         std::chrono::minutes(30);

// Gives each test a key file and response logging switched off, whatever the environment of the
// test run says.
class ShopClient : public PortalTest {
protected:
    void SetUp() override {
        unsetenv("VEXO_RESPONSE_LOGGABLE");
        // The extra member shows that a key file may hold more than the key.
        writeText("shop-server.json", std::string(R"({"openApiKey":")") + std::string(FakePortals::serviceKey) +
                                          R"(","other":1})");
    }
    void TearDown() override { unsetenv("VEXO_RESPONSE_LOGGABLE"); }

    VexoShop shop() const { return VexoShop("shop-server.json"); }

    // Joins item texts into a JSON array. The text is longer than one character once an item
    // follows the bracket, so the comma goes before the second item and later ones; an empty list
    // gives "[]".
    static std::string items(std::initializer_list<std::string> list) {
        std::string text = "[";
        for (const auto& item : list) text += (text.size() > 1 ? "," : "") + item;
        return text + "]";
    }
};

TEST_F(ShopClient, PageRequestSendsTheFiveQueryItemsInKeyOrder) {
    // Scripted under 20240103 because the client sends the Korean day: 23:30 UTC plus nine hours
    // is 08:30 on 3 January.
    portals.products("20240103", 1, {items({FakePortals::item("005930", "KR7005930003", "삼성전자")})});
    auto [total, products] = shop().getProduct(lateEvening, 1);
    EXPECT_EQ(total, 1);
    ASSERT_EQ(products.size(), 1u);
    // The item's own date, 20240102, is kept as the answer gives it and is not replaced by the day
    // asked for.
    EXPECT_EQ(products[0], (Item{"20240102", "005930", "KR7005930003", "KOSPI", "삼성전자", "1301110006246"}));

    auto sent = requestsTo(portals, FakePortals::productPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].query, (NameValues{{"basDt", "20240103"},
                                         {"numOfRows", "9999"},
                                         {"pageNo", "1"},
                                         {"resultType", "json"},
                                         {"serviceKey", std::string(FakePortals::serviceKey)}}));
    // The portal headers of the exchange calls do not belong on this request.
    EXPECT_EQ(sent[0].header("Referer"), std::nullopt);
    EXPECT_EQ(sent[0].header("Origin"), std::nullopt);
    EXPECT_TRUE(sent[0].body.empty());
}

TEST_F(ShopClient, RequestWithoutBaseDateSendsNoBasDt) {
    // The empty day scripts the answer for a request that has no basDt.
    portals.products("", 0, {"[]"});
    DomesticShop::ProductRequest request;
    request.openApiKey = "k";
    request.pageNo = 2;
    auto answer = send(request);
    EXPECT_EQ(answer.response.body.pageNo, 2);
    auto sent = requestsTo(portals, FakePortals::productPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(namesOf(sent[0].query), (std::vector<std::string>{"numOfRows", "pageNo", "resultType", "serviceKey"}));
}

TEST_F(ShopClient, EmptyItemListIsAnAnswerAndMissingItemsIsEmptyData) {
    // A total of 7 beside an empty list is no error for a single page; both are passed on as they
    // came.
    portals.products("20240103", 7, {"[]"});
    auto [total, products] = shop().getProduct(lateEvening, 1);
    EXPECT_EQ(total, 7);
    EXPECT_TRUE(products.empty());

    // Here the items member is missing altogether, which counts as no data and throws.
    portals.noItems("20240103");
    try {
        shop().getProduct(lateEvening, 3);
        ADD_FAILURE() << "an answer without items was accepted";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.which(), GeneralError::Case::emptyData);
        // The x delimiter is needed because the expected text itself contains a parenthesis
        // followed by a quote, which would end a plain raw string. The date in it is UTC, unlike
        // the day sent.
        EXPECT_EQ(error.text(), R"x(emptyData("getProduct(2024-01-02 23:30:00 +0000,3)"))x");
    }
}

TEST_F(ShopClient, AnswerMissingARequiredMemberFailsDecoding) {
    // The line break falls between two JSON members, where white space is allowed, so totalCount
    // is the one thing wrong with this answer.
    portals.productPage("20240103", 1, ScriptedAnswer{200, R"({"response":{"header":{"resultCode":"00",
        "resultMsg":"OK"},"body":{"numOfRows":1,"pageNo":1,"items":{"item":[]}}}})"});
    try {
        shop().getProduct(lateEvening, 1);
        ADD_FAILURE() << "decoded without totalCount";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.which(), DecodingError::Case::keyNotFound);
        EXPECT_NE(error.text().find("totalCount"), std::string::npos) << error.text();
    }
}

TEST_F(ShopClient, KeyFileMustHoldATextKey) {
    struct Example {
        const char* label;
        std::optional<std::string> content; // none: no file
        const char* errorStart;
    };
    const std::vector<Example> cases{
        {"missing file", std::nullopt, "fileError("},
        {"no key", R"({"key":"x"})", "keyNotFound("},
        {"number key", R"({"openApiKey":12})", "typeMismatch("},
        {"not JSON", "openApiKey=x", "dataCorrupted("},
    };
    for (const auto& example : cases) {
        // Removes the file of the round before, so that the missing-file case really has none.
        // Removing an absent file is no error.
        fs::remove("key.json");
        if (example.content) writeText("key.json", *example.content);
        try {
            // The key is read in the constructor, so a bad file already fails here and not at the
            // first request.
            VexoShop shop("key.json");
            ADD_FAILURE() << example.label << ": made a client";
        } catch (const Error& error) {
            EXPECT_TRUE(error.text().starts_with(example.errorStart)) << example.label << ": " << error.text();
        }
    }
}

TEST_F(ShopClient, ServiceKeyNeverReachesOutputOrLogs) {
    // Switches logging on, since the log checks below need something written; TearDown removes the
    // variable again.
    setenv("VEXO_RESPONSE_LOGGABLE", "1", 1);
    fs::create_directory("log");
    portals.products("20240103", 1, {items({FakePortals::item("005930", "KR7005930003", "삼성전자")})});
    // Page 2 is no JSON, so the run covers the log of a failed decoding beside that of a good
    // answer.
    portals.productPage("20240103", 2, ScriptedAnswer{200, "<OpenAPI_ServiceResponse>error</OpenAPI_ServiceResponse>"});
    const VexoShop client = shop();

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    client.getProduct(lateEvening, 1);
    EXPECT_THROW(client.getProduct(lateEvening, 2), DecodingError);
    // Gathers the printed form of the credential and both output streams in one text, so a single
    // search covers them.
    const std::string printed = describe(client.credential) + ::testing::internal::GetCapturedStdout() +
                                ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(printed.find(FakePortals::serviceKey), std::string::npos) << printed;
    // Proves that the credential was described at all; without it the search above could pass on
    // empty text.
    EXPECT_NE(printed.find("<hidden>"), std::string::npos);
    const std::string logs = allFilesBelow("log");
    // The two answers must be found in the logs first. Otherwise the checks for the key's absence
    // would also pass if nothing had been logged.
    EXPECT_NE(logs.find("삼성전자"), std::string::npos) << "the answer is logged";
    EXPECT_NE(logs.find("OpenAPI_ServiceResponse"), std::string::npos) << "the failed answer is logged";
    EXPECT_EQ(logs.find(FakePortals::serviceKey), std::string::npos);
    EXPECT_EQ(logs.find("serviceKey"), std::string::npos);
    // File names are held to the same rule as the log text.
    for (const auto& entry : fs::directory_iterator("log"))
        EXPECT_EQ(entry.path().filename().string().find("serviceKey"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Paging.

class ShopPaging : public ShopClient {
protected:
    // The products gathered and what was printed on the way.
    std::pair<std::vector<Item>, std::string> gather() {
        ::testing::internal::CaptureStdout();
        // Runs while standard output is captured, because the paging reports its progress there,
        // and its errors too.
        auto products = shop().getAllProduct(lateEvening);
        return {products, ::testing::internal::GetCapturedStdout()};
    }
    // The page numbers in the order they were asked for. A request without one shows up as "?" and
    // so fails the comparison.
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> pages;
        for (const auto& request : requestsTo(portals, FakePortals::productPath))
            pages.push_back(request.queryItem("pageNo").value_or("?"));
        return pages;
    }
    const std::string a = FakePortals::item("000020", "KR7000020008", "동화약품");
    const std::string b = FakePortals::item("000040", "KR7000040006", "KR모터스");
    const std::string c = FakePortals::item("000050", "KR7000050005", "경방");
};

TEST_F(ShopPaging, AsksPageAfterPageUntilTheTotalIsReached) {
    // Page 1 brings 2 of 3, so page 2 is asked for; that makes 3 of 3 and the paging stops without
    // a third request. The printed fractions are the products gathered so far over the total.
    portals.products("20240103", 3, {items({a, b}), items({c})});
    auto [products, printed] = gather();
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[2].itemName, "경방");
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(printed, "get pageNo: 1\ngot pageNo: 1 - 2/3\nget pageNo: 2\ngot pageNo: 2 - 3/3\n");
}

TEST_F(ShopPaging, TotalOfZeroEndsAfterTheFirstPage) {
    // One product already exceeds a total of 0, so the second page is not asked for, yet the
    // product received is kept.
    portals.products("20240103", 0, {items({a}), items({b})});
    auto [products, printed] = gather();
    EXPECT_EQ(products.size(), 1u);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1"}));
}

TEST_F(ShopPaging, PageThatAddsNothingEndsThePagingWhateverTheTotalSays) {
    // The portal claims 5 but has only two; page 3 comes back with an empty item list.
    portals.products("20240103", 5, {items({a}), items({b})});
    // Should the paging go on regardless, page 4 ends it with an error.
    portals.productPage("20240103", 4, ScriptedAnswer{200, FakePortals::productAnswer(5, 4, std::nullopt)});
    auto [products, printed] = gather();
    // The counts run 1/5, 2/5 and again 2/5. Only the lack of progress can end this, as the total
    // is out of reach.
    EXPECT_EQ(products.size(), 2u);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(printed.ends_with("got pageNo: 3 - 2/5\n")) << printed;
}

TEST_F(ShopPaging, FailingPageReturnsWhatWasGathered) {
    portals.products("20240103", 3, {items({a, b}), items({c})});
    // Comes after products() so that it takes the place of the good second page scripted there.
    portals.productPage("20240103", 2, ScriptedAnswer{200, FakePortals::productAnswer(3, 2, std::nullopt)});
    auto [products, printed] = gather();
    EXPECT_EQ(products.size(), 2u);
    // The error is printed and not thrown, and being the last line it shows that no further page
    // was tried. The two products of page 1 are returned.
    EXPECT_TRUE(printed.ends_with("get pageNo: 2\nemptyData(\"getProduct(2024-01-02 23:30:00 +0000,2)\")\n"))
        << printed;

    // When the first page fails there is nothing gathered, and the result is an empty list rather
    // than an exception.
    portals.noItems("20240103");
    auto [none, printedNone] = gather();
    EXPECT_TRUE(none.empty());
}

// ---------------------------------------------------------------------------------------------
// Catalogue rows.

TEST(ProductRow, ShortCodeOfSevenCharactersKeepsItsLastSix) {
    struct Example {
        std::string cell;
        std::string shortCode;
    };
    // Length is counted in characters, not bytes: the Hangul text has seven characters in 21 UTF-8
    // bytes and loses its first one. Codes of six or eight characters, and the empty one, stay
    // whole.
    const std::vector<Example> cases{
        {"A005930", "005930"}, {"005930", "005930"}, {"Q5000100", "Q5000100"}, {"", ""}, {"가나다라마바사", "나다라마바사"},
    };
    for (const auto& example : cases) {
        const std::vector<std::string_view> cells{"20240102", example.cell, "KR7005930003", "KOSPI", "삼성 전자", ""};
        Item item = Item::fromArray(cells, "line");
        EXPECT_EQ(item.shortCode, example.shortCode) << example.cell;
        // Everything else is taken as it stands, blanks and empty cells included.
        EXPECT_EQ(item.itemName, "삼성 전자");
        EXPECT_EQ(item.corporationNo, "");
    }
}

TEST(ProductRow, RowNeedsExactlySixCells) {
    // One cell too few and one too many, the nearest misses around six.
    for (std::size_t count : {5u, 7u}) {
        const std::vector<std::string_view> cells(count, "x");
        try {
            Item::fromArray(cells, "x,x");
            ADD_FAILURE() << count << " cells accepted";
        } catch (const GeneralError& error) {
            // The second argument of fromArray is the text quoted in the error; it need not match
            // the cells.
            EXPECT_EQ(error.text(), "incorrectArrayItems(\"x,x\", " + std::to_string(count) + ", 6)");
        }
    }
}

TEST(ProductRow, SymbolsAndJsonForm) {
    EXPECT_EQ(Item::symbols(), (std::vector<std::string>{"baseDate", "shortCode", "isinCode", "marketCategory",
                                                         "itemName", "corporationNo"}));
    EXPECT_TRUE(Item::localizedSymbols().empty());

    // JSON keeps a seven-character code: only the catalogue row shortens it.
    auto item = decodeJson<Item>(Json::parse(FakePortals::item("A005930", "KR7005930003", "삼성전자")));
    // Seven characters survive here, so code that matches JSON items with catalogue rows must
    // expect "A005930" on one side and "005930" on the other.
    EXPECT_EQ(item.shortCode, "A005930");

    DomesticShop::ProductResponse answer;
    answer.response.body.totalCount = 4;
    const Json encoded = encodeJson(answer);
    // Unset items are left out instead of written as null or [], which keeps "no items" apart from
    // "an empty list". Decoding the result back must work without them.
    EXPECT_FALSE(encoded["response"]["body"].contains("items"));
    EXPECT_EQ(encoded["response"]["header"], Json::parse(R"({"resultCode":"","resultMsg":""})"));
    EXPECT_EQ(decodeJson<DomesticShop::ProductResponse>(encoded).response.body.totalCount, 4);
}

// The text has whole seconds and a fixed +0000, so it does not depend on the time zone of the
// machine. The emptyData messages above contain this form.
TEST(DefaultDateText, IsUtcWithZeroOffset) {
    EXPECT_EQ(defaultDateText(lateEvening), "2024-01-02 23:30:00 +0000");
    EXPECT_EQ(defaultDateText(Date{}), "1970-01-01 00:00:00 +0000");
}

} // namespace
} // namespace vexo::testing
