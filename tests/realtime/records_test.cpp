/*
 * Builds typed records from lists of text items and checks the fields that come out, then checks
 * how two-character market operation codes are classified. The table tests take a complete list of
 * items, swap one text, build the record and look at the field that text feeds, so a failed row
 * points at one reading rule. A wrong number of items raises an error, whereas an unreadable
 * number or code leaves zero, false or an empty optional. The string views given to fromArray
 * borrow from a list of strings, which has to stay alive during the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "realtime_support.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/realtime/realtime_records.hpp"

namespace {

using namespace vexo::Domestic;
using vexo::GeneralError;
using vexo::testing::askingPriceItems;
using vexo::testing::contractNoticeItems;
using vexo::testing::contractPriceItems;

// The result borrows the characters of `items`, so it may only be used while that vector lives. A
// temporary argument lasts until the end of the full expression, which covers a fromArray call
// made in the same statement.
std::vector<std::string_view> views(const std::vector<std::string>& items) { return {items.begin(), items.end()}; }

// `item` counts from zero and is not range-checked by the subscript, so it must stay below 46, the
// number of items a contract price takes.
ContractPrice tradeWith(std::size_t item, std::string value) {
    auto items = contractPriceItems();
    items[item] = std::move(value);
    return ContractPrice::fromArray(views(items), "the record");
}

// Works as tradeWith does, but a notice takes 23 items, so `item` must be below 23.
ContractNotice noticeWith(std::size_t item, std::string value) {
    auto items = contractNoticeItems();
    items[item] = std::move(value);
    return ContractNotice::fromArray(views(items), "the record");
}

TEST(RealtimeRecords, AContractPriceTakesItsItemsInOrder) {
    const auto trade = ContractPrice::fromArray(views(contractPriceItems()), "");
    EXPECT_EQ(trade.shortCode, "005930");
    EXPECT_EQ(trade.conclusionTime, "093354");
    EXPECT_EQ(trade.currentPrice, 71900);
    EXPECT_EQ(trade.previousDayVariableRatioSign, VariableRatioSignType::down);
    EXPECT_DOUBLE_EQ(trade.previousDayVariableRatio, -100.0);
    EXPECT_DOUBLE_EQ(trade.conclusionStrength, 84.90);
    EXPECT_EQ(trade.conclusionType, ConclusionType::buying);
    EXPECT_EQ(trade.openningPrice_VariableRatio, -200);
    EXPECT_EQ(trade.marketOperationCode, "20");
    EXPECT_FALSE(trade.tradeStopped);
    EXPECT_EQ(trade.hourClassCode, HourClassCode::onMarket);
    EXPECT_EQ(trade.marketTerminationCode, "");
    EXPECT_EQ(trade.viStandardPrice, 8000);
}

// Lenient readings: nothing an item holds makes the record fail.
TEST(RealtimeRecords, ItemReadingsTable) {
    // `holds` judges the finished record, so rows about different fields can share one table;
    // `what` is the text shown when a row fails.
    struct Case {
        std::size_t item;
        std::string text;
        std::function<bool(const ContractPrice&)> holds;
        const char* what;
    };
    // Item 2 feeds the price, 3 the sign, 21 the conclusion type, 22 the buying ratio, 35 the stop
    // flag and 43 the hour code. Two rows guard against shortcuts: 256 cut to 8 bits would become
    // 0, so the range has to be checked before narrowing; and an A followed by U+0301 still starts
    // with the byte of a plain A, so comparing one byte would wrongly accept it, while "A9" has to
    // pass.
    const std::vector<Case> cases{
        {2, "", [](const auto& r) { return r.currentPrice == 0; }, "empty integer is 0"},
        {2, "12a", [](const auto& r) { return r.currentPrice == 0; }, "non-numeric integer is 0"},
        {2, "+15", [](const auto& r) { return r.currentPrice == 15; }, "a plus sign is read"},
        {2, "-0015", [](const auto& r) { return r.currentPrice == -15; }, "leading zeros are read"},
        {2, "99999999999999999999", [](const auto& r) { return r.currentPrice == 0; }, "too large is 0"},
        {2, "1.5", [](const auto& r) { return r.currentPrice == 0; }, "a decimal is no integer"},
        {22, "abc", [](const auto& r) { return r.buyingRatio == 0.0; }, "non-numeric real is 0.0"},
        {22, "", [](const auto& r) { return r.buyingRatio == 0.0; }, "empty real is 0.0"},
        {22, "+2.5", [](const auto& r) { return r.buyingRatio == 2.5; }, "signed real"},
        {22, "1.5x", [](const auto& r) { return r.buyingRatio == 0.0; }, "trailing text spoils a real"},
        {35, "Y", [](const auto& r) { return r.tradeStopped; }, "flag Y"},
        {35, "y", [](const auto& r) { return !r.tradeStopped; }, "flag y"},
        {35, "", [](const auto& r) { return !r.tradeStopped; }, "empty flag"},
        {35, "YES", [](const auto& r) { return !r.tradeStopped; }, "flag YES"},
        {43, "A9", [](const auto& r) { return r.hourClassCode == HourClassCode::afterMarket; }, "first character only"},
        {43, "", [](const auto& r) { return !r.hourClassCode; }, "empty hour code has no case"},
        {43, "A\u0301", [](const auto& r) { return !r.hourClassCode; }, "a letter with a mark is another character"},
        {21, "3", [](const auto& r) { return r.conclusionType == ConclusionType::load; }, "conclusion 3"},
        {21, "2", [](const auto& r) { return !r.conclusionType; }, "conclusion without a case"},
        {21, "x", [](const auto& r) { return !r.conclusionType; }, "conclusion not a number"},
        {3, "01", [](const auto& r) { return r.previousDayVariableRatioSign == VariableRatioSignType::upLimit; },
         "sign read as a number"},
        {3, "256", [](const auto& r) { return !r.previousDayVariableRatioSign; }, "sign beyond 8 bits"},
        {3, "", [](const auto& r) { return !r.previousDayVariableRatioSign; }, "empty sign"},
    };
    // EXPECT_TRUE lets the loop go on after a failure, so one run reports all failing rows.
    for (const auto& c : cases) EXPECT_TRUE(c.holds(tradeWith(c.item, c.text))) << c.what;
}

// Two kinds of reading meet here. Contract and order classes compare the whole text, so "2" is not
// "02"; the refused, conclused and accepted codes are parsed as numbers, so "01" equals 1.
TEST(RealtimeRecords, NoticeCodesTable) {
    EXPECT_EQ(noticeWith(4, "02").contractClass, ContractClass::buying);
    EXPECT_EQ(noticeWith(4, "2").contractClass, std::nullopt) << "matched as a whole text";
    EXPECT_EQ(noticeWith(6, "07").orderClass, OrderClass::overTime_SinglePrice);
    EXPECT_EQ(noticeWith(6, "7").orderClass, std::nullopt);
    EXPECT_EQ(noticeWith(12, "1").refused, RefuseYesNo::refuse);
    EXPECT_EQ(noticeWith(13, "01").conclused, ConclusionYesNo::unconclused) << "read as a number";
    EXPECT_EQ(noticeWith(14, "3").accepted, AcceptYesNo::cancel);
    EXPECT_EQ(noticeWith(14, "").accepted, std::nullopt);
    EXPECT_EQ(noticeWith(12, "0").refused, RefuseYesNo::approval);
    // Falling back to 0 on overflow, as the price reading does, would turn garbage into approval,
    // because 0 is a real code here. The optional has to stay empty instead.
    EXPECT_EQ(noticeWith(12, "99999999999999999999").refused, std::nullopt) << "too large is no code, not 0";
    EXPECT_EQ(noticeWith(12, "-99999999999999999999").refused, std::nullopt);
    const auto notice = ContractNotice::fromArray(views(contractNoticeItems()), "");
    EXPECT_EQ(notice.customerID, "htsid01");
    EXPECT_EQ(notice.shortCode, "005930");
    EXPECT_EQ(notice.conclusionQuantity, 10);
    EXPECT_EQ(notice.productName40, "SamsungElec");
    EXPECT_EQ(notice.orderPrice, 71900);
}

TEST(RealtimeRecords, AskingPriceListsHoldTenItemsEach) {
    auto items = askingPriceItems();
    // Item 5 feeds the third asking price. Blanking it must give 0 in that place and leave 103 and
    // the later levels where they were, since a level is known by its position.
    items[5] = "";
    const auto book = AskingPrice::fromArray(views(items), "");
    EXPECT_EQ(book.askingPrices, (PriceLevels{100, 101, 0, 103, 104, 105, 106, 107, 108, 109}));
    EXPECT_EQ(book.biddingPrices.front(), 200);
    EXPECT_EQ(book.askingPriceVolumes.back(), 309);
    EXPECT_EQ(book.biddingPriceVolumes.size(), 10u);
    EXPECT_EQ(book.askingPrice_TotalResidualQuantity, 43);
    EXPECT_EQ(book.expectedConclusion_VariableRatioSign, std::nullopt) << "item 51 is \"51\"";
    EXPECT_EQ(book.tradeCode, "TC1");
}

TEST(RealtimeRecords, AWrongItemCountNamesTheRecordAndBothCounts) {
    struct Case {
        std::size_t count;
        std::function<void(std::span<const std::string_view>)> build;
        std::int64_t expected;
    };
    // 45 and 47 sit on both sides of the 46 that a contract price takes. 59 and 46 swap the counts
    // of the two price records, so a mix-up between them is caught, and 0 covers an empty span.
    const std::vector<Case> cases{
        {45, [](auto items) { ContractPrice::fromArray(items, "src"); }, 46},
        {47, [](auto items) { ContractPrice::fromArray(items, "src"); }, 46},
        {59, [](auto items) { ContractPrice::fromArray(items, "src"); }, 46},
        {46, [](auto items) { AskingPrice::fromArray(items, "src"); }, 59},
        {0, [](auto items) { ContractNotice::fromArray(items, "src"); }, 23},
    };
    for (const auto& c : cases) {
        // The views point at a string literal, so nothing has to be kept alive for them.
        const std::vector<std::string_view> items(c.count, "1");
        try {
            c.build(items);
            // Reached only when nothing was thrown; without it a record that accepts a wrong count
            // would pass unnoticed.
            ADD_FAILURE() << c.count << " items were taken";
        } catch (const GeneralError& error) {
            EXPECT_EQ(error.which(), GeneralError::Case::incorrectArrayItems);
            // The payload order is part of the check: source text, count received, count expected.
            EXPECT_EQ(error.payload(), (std::vector<vexo::ErrorPayload>{std::string("src"), std::int64_t(c.count), c.expected}));
        }
    }
}

TEST(RealtimeRecords, MarketOperationTests) {
    struct Case {
        bool (*test)(std::string_view);
        std::string_view code;
        bool expected;
    };
    // One group of tests reads the first character and the other the second, so "20" is both
    // on-market and general. A lone "2" has no second character and is not general. A combining
    // mark belongs to the character before it: with the mark on the 2 the first character no
    // longer matches, yet the second is still 0, so isGeneral holds; with the mark on the 0 it
    // does not.
    const std::vector<Case> cases{
        {isOnMarket, "20", true},           {isBeforeMarket, "20", false},      {isBeforeMarket, "10", true},
        {isAfterMarket, "30", true},        {isOverTime_SinglePrice, "40", true}, {isGeneralBuyIn, "50", true},
        {isTheDayBuyIn, "60", true},        {isGeneral, "20", true},            {isClosingPrice, "21", true},
        {isBulk, "22", true},               {isBasket, "23", true},             {isClearanceSale, "27", true},
        {isBuyIn, "28", true},              {isBuyIn, "27", false},             {isBeforeMarket, "", false},
        {isGeneral, "2", false},            {isGeneral, "", false},             {isOnMarket, "2\u0301" "0", false},
        {isGeneral, "2\u0301" "0", true},   {isGeneral, "20\u0301", false},
    };
    // The quotes around the code keep an empty one visible in the failure text.
    for (const auto& c : cases) EXPECT_EQ(c.test(c.code), c.expected) << "\"" << c.code << "\"";
}

} // namespace
