/*
 * Checks the code tables in both directions: fromCode() turns a text into an optional case and
 * codeOf() turns a case back into its text. The round trip covers the table's own entries, and the
 * literal checks pin individual codes.
 */
#include <gtest/gtest.h>

#include "vexome/disclosure/dart_codes.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

TEST(DartCodes, EveryStatementDivisionTextRoundTrips) {
    const auto& entries = codeTableOf<StatementDivision>.entries;
    ASSERT_EQ(entries.size(), 32u);
    for (const auto& entry : entries) {
        auto read = fromCode<StatementDivision>(entry.code);
        ASSERT_TRUE(read) << entry.code;
        EXPECT_EQ(codeOf(*read), entry.code);
    }
    // The round trip would still hold if two codes were swapped in the table, so these pairs are
    // written out.
    EXPECT_EQ(codeOf(StatementDivision::singleComprehensiveIncome8), "DCIS8");
    EXPECT_EQ(codeOf(StatementDivision::changesInEquity2), "SCE2");
    EXPECT_EQ(codeOf(StatementDivision::comprehensiveIncome), "CIS");
}

TEST(DartCodes, TextsBeyondTheTablesMakeNoCase) {
    // Near misses: DCIS9 is one past DCIS8, bs differs in case, and the space before BS is not
    // trimmed.
    for (std::string_view text : {"BS5", "DCIS9", "bs", "SCE3", "CIS5", " BS", ""})
        EXPECT_FALSE(fromCode<StatementDivision>(text)) << text;
    EXPECT_FALSE(fromCode<PublicNoticeType>("K"));
    EXPECT_EQ(codeOf(PublicNoticeType::fairTradeCommission), "J");
    EXPECT_EQ(codeOf(PublicNoticeType::regular), "A");
    EXPECT_FALSE(fromCode<MarketType>("X"));
    EXPECT_FALSE(fromCode<MarketType>("y"));
}

TEST(DartCodes, TheSmallTablesHoldTheServiceCodes) {
    EXPECT_EQ(fromCode<MarketType>("Y"), MarketType::stock);
    EXPECT_EQ(fromCode<MarketType>("K"), MarketType::kosdaq);
    EXPECT_EQ(fromCode<MarketType>("N"), MarketType::konex);
    EXPECT_EQ(fromCode<MarketType>("E"), MarketType::etc);
    EXPECT_EQ(codeOf(ReportCode::firstQuarter), "11013");
    EXPECT_EQ(codeOf(ReportCode::half), "11012");
    EXPECT_EQ(codeOf(ReportCode::thridQuater), "11014");
    EXPECT_EQ(codeOf(ReportCode::annual), "11011");
    EXPECT_EQ(codeOf(FinancialStatementDivision::consolated), "CFS");
    EXPECT_EQ(codeOf(FinancialStatementDivision::one), "OFS");
}

} // namespace
} // namespace vexo::testing
