/*
 * Checks the short-selling request in its two forms, a balance range for one ISIN and a product
 * list, and the decoding of the answers. Calls go through VexoAccount to the fixture's portals,
 * which record the form sent and reply according to its bld value, with an answer the test can
 * script. The remaining tests build rows directly from cells and check the removal of separators,
 * without any request.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <chrono>

#include "harness/fake_portals.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/market/short_selling.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticExtra;
using namespace std::chrono;
using OutBlock = ShortSellingBalanceResult::OutBlock;

class ShortSelling : public PortalTest {
protected:
    // Returns the fields of the single request sent, so a test calls it after exactly one query.
    // It also checks that the Origin header equals the portal's base address.
    NameValues onlyForm() const {
        auto sent = requestsTo(portals, FakePortals::krxPath);
        EXPECT_EQ(sent.size(), 1u);
        // EXPECT_EQ does not stop the function, and the fatal ASSERT macros cannot be used where a
        // value is returned. Without this exit, sent[0] would read past an empty list.
        if (sent.empty()) return {};
        EXPECT_EQ(sent[0].header("Origin"), portals.baseUrl());
        return sent[0].formItems();
    }
};

TEST_F(ShortSelling, RangeFormSendsSevenFieldsInKeyOrder) {
    // 2023-07-31 15:00 UTC is already 1 August in Korea.
    const Date start = Date(sys_days(year{2023} / 7 / 31)) + hours(15);
    // 03:00 UTC is noon in Korea, so here both zones agree on 4 August.
    const Date end = Date(sys_days(year{2023} / 8 / 4)) + hours(3);
    auto result = VexoAccount::getShortSellingBalance("KR7005930003", start, end);
    // The fields are expected sorted by name, which puts endDd before strtDd. The start is sent as
    // 20230801 although its UTC day is 31 July.
    EXPECT_EQ(onlyForm(), (NameValues{{"bld", std::string(FakePortals::shortBalanceBld)},
                                      {"endDd", "20230804"},
                                      {"isuCd", "KR7005930003"},
                                      {"money", "1"},
                                      {"searchType", "2"},
                                      {"share", "1"},
                                      {"strtDd", "20230801"}}));
    ASSERT_TRUE(result.outBlock);
    ASSERT_EQ(result.outBlock->size(), 2u);
    // Separators are removed on decoding; the ratio is taken as sent.
    EXPECT_EQ(result.outBlock->at(0),
              (OutBlock{"20230801", "1234", "5969782550", "88456000", "427432430580000", "0.02"}));
    // The ratio keeps its comma, 1,5, while dates lose their slashes and quantities their commas.
    EXPECT_EQ(result.outBlock->at(1), (OutBlock{"20230731", "999", "5969782550", "70", "1", "1,5"}));
    EXPECT_FALSE(result.block);
    // The time is held in UTC: 08:10 here is 17:10 in Korea.
    EXPECT_EQ(result.currentDate(), Date(sys_days(year{2023} / 8 / 4)) + hours(8) + minutes(10));

    // Encoding writes the cleaned values.
    EXPECT_EQ(encodeJson(result.outBlock->at(0))["BAL_QTY"], "1234");
}

TEST_F(ShortSelling, ProductListFormSendsNoUnits) {
    // Without arguments another bld value is sent, with a market selector in place of ISIN and
    // dates. The answer then fills block and leaves outBlock empty, the opposite of the range
    // query.
    auto result = VexoAccount::getShortSellingBalance();
    EXPECT_EQ(onlyForm(), (NameValues{{"bld", std::string(FakePortals::shortListBld)}, {"mktsel", "ALL"}}));
    ASSERT_TRUE(result.block);
    EXPECT_EQ(result.block->at(0).indexMarketCode, KrxMarketCode::stock);
    EXPECT_EQ(result.block->at(0).marketName, "유가증권");
    EXPECT_FALSE(result.outBlock);
}

TEST_F(ShortSelling, AnswerWithOnlyTheTimeHasNeitherList) {
    portals.krx(std::string(FakePortals::shortBalanceBld),
                ScriptedAnswer{200, R"({"CURRENT_DATETIME":"2023.08.04 PM 05:10:00"})"});
    // Both lists are optional, so their absence is no error. The dates do not matter, since the
    // answer is scripted.
    auto result = VexoAccount::getShortSellingBalance("KR7005930003", Date{}, Date{});
    EXPECT_FALSE(result.block);
    EXPECT_FALSE(result.outBlock);
}

TEST_F(ShortSelling, IncompleteAnswersFailDecoding) {
    // Each answer is paired with the path the error must carry: a missing time, a row without its
    // ratio, and a market code that is not accepted. List positions count from 0. The third case
    // shows that block1 is decoded even when the range form was sent.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"OutBlock_1":[]})", "CURRENT_DATETIME"},
        {R"({"OutBlock_1":[{"RPT_DUTY_OCCR_DD":"2023/08/01","BAL_QTY":"1","LIST_SHRS":"1","BAL_AMT":"1",
            "MKTCAP":"1"}],"CURRENT_DATETIME":""})",
         "OutBlock_1[0].BAL_RTO"},
        {R"({"block1":[{"full_code":"KR7005930003","short_code":"005930","codeName":"x","marketCode":"NYSE",
            "marketName":"x"}],"CURRENT_DATETIME":""})",
         "block1[0].marketCode"},
    };
    for (const auto& [body, path] : cases) {
        portals.krx(std::string(FakePortals::shortBalanceBld), ScriptedAnswer{200, body});
        try {
            VexoAccount::getShortSellingBalance("KR7005930003", Date{}, Date{});
            // Reached when no exception was thrown, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << path << ": decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.path(), path) << error.text();
        }
    }
}

TEST(ShortSellingRow, ReadBackUnchangedWithExactlySixCells) {
    const std::vector<std::string_view> cells{"2023/08/01", "1234", "", "x y", "1", "0.02"};
    // Cells are taken as they stand: the slashes stay and an empty cell is allowed. Separators are
    // removed when JSON is decoded, not here.
    EXPECT_EQ(fromRow<OutBlock>(cells, ""), (OutBlock{"2023/08/01", "1234", "", "x y", "1", "0.02"}));
    const std::vector<std::string_view> five(5, "1");
    EXPECT_THROW(fromRow<OutBlock>(five, ""), GeneralError);
    // The names follow the order of the cells, so reordering the members of OutBlock would change
    // how stored rows are read.
    EXPECT_EQ(OutBlock::symbols(),
              (std::vector<std::string>{"stockBusinessDate", "shortSellingBalanceQuantity", "listedStockCount",
                                        "shortSellingBalanceAmount", "marketCapital", "shortSellingBalanceRatio"}));
}

TEST(ShortSellingCleaning, RemovesEveryOccurrenceWhereverItStands) {
    // Leading, trailing and doubled separators all go, while other characters, such as the decimal
    // point in 12.5, stay.
    EXPECT_EQ(withoutSlashes("/2023//08/01/"), "20230801");
    EXPECT_EQ(withoutCommas(",1,,234,"), "1234");
    EXPECT_EQ(withoutCommas("12.5"), "12.5");
}

} // namespace
} // namespace vexo::testing
