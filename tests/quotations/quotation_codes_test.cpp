/*
 * Pins the code tables that translate between the broker's short texts and the enums used in
 * quotation requests and answers. Most tests hand a list of texts with their expected values to
 * expectCodes, which checks reading and, for known values, writing back. The lists include near
 * misses such as a missing zero, an added blank or the next number, because matching has to be
 * exact. The remaining checks cover the printed descriptions and the file tags.
 */
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "vexome/quotations/current_price.hpp"
#include "vexome/quotations/foreign_organization_volume.hpp"
#include "vexome/quotations/holiday.hpp"
#include "vexome/quotations/quotation_codes.hpp"
#include "vexome/quotations/volume_rank.hpp"

namespace {

using namespace vexo;

// Pairs a text with the value it must give; nullopt means that the text must be refused. The enum
// cannot be deduced from a braced list, so callers of expectCodes name it explicitly.
template <class E>
using CodeCases = std::vector<std::pair<std::string_view, std::optional<E>>>;

// Each text gives exactly the expected value (or nothing), and every value writes back as the
// very text it came from.
template <class E>
void expectCodes(const CodeCases<E>& cases) {
    // Comparing optionals covers both outcomes in one check: a refused text must give nothing, and
    // a known one must give precisely its value.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(fromCode<E>(text), expected) << codeTableOf<E>.typeName << " from \"" << text << "\"";
        // Refused texts have no value to write back, so the reverse direction is checked for known
        // ones alone.
        if (expected) {
            EXPECT_EQ(codeOf(*expected), text) << codeTableOf<E>.typeName;
        }
    }
}

TEST(QuotationCodes, YesNoMatchesExactly) {
    // Neither case nor surrounding blanks are forgiven. The empty text is a known code, but a
    // single blank is not.
    expectCodes<YesNo>({{"Y", YesNo::yes}, {"N", YesNo::no}, {"", YesNo::undefined},
                        {"y", std::nullopt}, {" Y", std::nullopt}, {"Y ", std::nullopt}, {" ", std::nullopt}});
}

TEST(QuotationCodes, MarginalRateClassKeepsBlankAndEmptyApart) {
    using E = MarginalRateClass;
    // Here the blank is a code of its own beside the empty text, so trimming before the lookup
    // would merge two values, and one of them would no longer write back as it came. Two blanks
    // are refused again.
    expectCodes<E>({{"", E::undefined2}, {" ", E::undefined}, {"40", E::_40}, {"50", E::_50}, {"60", E::_60},
                    {"  ", std::nullopt}, {"4", std::nullopt}, {"040", std::nullopt}});
    EXPECT_NE(fromCode<E>(""), fromCode<E>(" "));
}

TEST(QuotationCodes, MarketWarning) {
    using E = MarketWarning;
    // "00" says that there is no warning, while the empty text is undefined; the two must not be
    // folded together. The codes are texts, not numbers, so "1" does not stand in for "01".
    expectCodes<E>({{"", E::undefined}, {"00", E::none}, {"01", E::investmentCaution}, {"02", E::investmentWarning},
                    {"03", E::investmentDanger}, {"04", std::nullopt}, {"1", std::nullopt}, {" ", std::nullopt}});
}

TEST(QuotationCodes, StateClassHasNo56) {
    using E = CurrentPriceResult::StateClass;
    // The codes have a gap: 55 and 57 are known and 56 is not. Treating 51 to 59 as a plain range
    // would wrongly accept it.
    expectCodes<E>({{"", E::undefined}, {"00", E::etc}, {"51", E::underAdmin}, {"52", E::investmentOption},
                    {"53", E::investmentWarning}, {"54", E::investmentCaution}, {"55", E::creditWorthy},
                    {"56", std::nullopt}, {"57", E::depositAll}, {"58", E::tradingHalt},
                    {"59", E::shortTermOverheating}, {"60", std::nullopt}, {" ", std::nullopt}});
}

TEST(QuotationCodes, PeriodDivisionHasNoEmptyCodeAndNamesItself) {
    using E = PeriodDivision;
    // With no undefined value in this enum, an empty text gives nothing at all, unlike the enums
    // above.
    expectCodes<E>({{"D", E::daily}, {"W", E::weekly}, {"M", E::monthly}, {"Y", E::yearly},
                    {"", std::nullopt}, {"d", std::nullopt}, {" ", std::nullopt}});
    EXPECT_EQ(description(E::yearly), "yearly");
    EXPECT_EQ(description(E::daily), "daily");
    EXPECT_EQ(description(E::weekly), "weekly");
    EXPECT_EQ(description(E::monthly), "monthly");
    // Streaming a value must give the same word as description.
    std::ostringstream printed;
    printed << E::weekly;
    EXPECT_EQ(printed.str(), "weekly");
}

TEST(QuotationCodes, ExDivision) {
    using E = ExDivision;
    // "07" is the last code, so "08" is refused, and so is "7" without its zero.
    expectCodes<E>({{"", E::undefined}, {"00", E::notApplicable}, {"01", E::exRights}, {"02", E::exDividend},
                    {"03", E::exDistribution}, {"04", E::exRightsDividend}, {"05", E::exHalfQuarterDividend},
                    {"06", E::exRightsHalfDividend}, {"07", E::exRightsQuaterDividend}, {"08", std::nullopt},
                    {"7", std::nullopt}, {" ", std::nullopt}});
}

TEST(QuotationCodes, PriceType) {
    expectCodes<PriceType>({{"0", PriceType::adjusted}, {"1", PriceType::original}, {"2", std::nullopt},
                            {"", std::nullopt}, {"00", std::nullopt}});
}

TEST(QuotationCodes, RankingCodes) {
    expectCodes<DivisionClassCode>({{"0", DivisionClassCode::all}, {"1", DivisionClassCode::equity},
                                    {"2", DivisionClassCode::preferredStock}, {"3", std::nullopt}, {"", std::nullopt}});
    // Market codes are four characters wide, so "1" matches neither "0001" nor "1001".
    expectCodes<MarketDivisionCode>({{"0000", MarketDivisionCode::all}, {"0001", MarketDivisionCode::kospi},
                                     {"1001", MarketDivisionCode::kosdaq}, {"1", std::nullopt}, {"", std::nullopt}});
    using B = BelongClassCode;
    expectCodes<B>({{"0", B::averageVolume}, {"1", B::volumeIncreaseRate}, {"2", B::averageVolumeTurnoverRate},
                    {"3", B::transactionValue}, {"4", B::averageTransactionValueTurnoverRate}, {"5", std::nullopt},
                    {"00", std::nullopt}, {" 1", std::nullopt}, {"", std::nullopt}});
}

TEST(QuotationCodes, BelongClassTextsAndFileTags) {
    using B = BelongClassCode;
    struct Expected {
        B kind;
        std::string_view description;
        std::string_view tag;
    };
    // These descriptions begin with the code itself, as in "0:" for averageVolume, unlike the
    // period names, which are bare words. The tag is a separate, shorter text, and printing uses
    // the description, not the tag.
    for (const auto& [kind, text, tag] : {Expected{B::averageVolume, "0:평균거래량", "av"},
                                          Expected{B::volumeIncreaseRate, "1:거래증가율", "vir"},
                                          Expected{B::averageVolumeTurnoverRate, "2:평균거래회전율", "avtr"},
                                          Expected{B::transactionValue, "3:거래금액순", "tv"},
                                          Expected{B::averageTransactionValueTurnoverRate, "4:평균거래금액회전율", "atvtr"}}) {
        EXPECT_EQ(description(kind), text);
        EXPECT_EQ(fileBelong(kind), tag);
        std::ostringstream printed;
        printed << kind;
        EXPECT_EQ(printed.str(), text);
    }
}

TEST(QuotationCodes, WeekdayDivision) {
    using W = WeekdayDivision;
    // The week starts at "01" with Sunday and ends at "07" with Saturday, so the numbers are
    // neither zero-based nor counted from Monday.
    expectCodes<W>({{"01", W::sunday}, {"02", W::monday}, {"03", W::tueday}, {"04", W::wednesday},
                    {"05", W::thursday}, {"06", W::friday}, {"07", W::saturday}, {"08", std::nullopt},
                    {"1", std::nullopt}, {"", std::nullopt}});
}

TEST(QuotationCodes, ForeignOrganizationSelections) {
    using R = Domestic::ForeignOrganizationVolumeRequest;
    // The three enums reuse the same digits with different meanings: "1" is amount, topSelling or
    // foreigner depending on the type. Nothing in the text tells them apart, so the enum has to be
    // chosen by the caller.
    expectCodes<R::Order>({{"0", R::Order::volume}, {"1", R::Order::amount}, {"2", std::nullopt}});
    expectCodes<R::TradeType>({{"0", R::TradeType::topBuying}, {"1", R::TradeType::topSelling}, {"2", std::nullopt}});
    expectCodes<R::Target>({{"0", R::Target::all}, {"1", R::Target::foreigner}, {"2", R::Target::institution},
                            {"3", R::Target::etc}, {"4", std::nullopt}, {"", std::nullopt}});
}

} // namespace
