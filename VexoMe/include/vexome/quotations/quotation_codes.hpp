#pragma once

// Short codes of the broker's quotation, calendar and balance answers. Each value has exactly
// one code, matched exactly: " " and "" are different codes, "05" is not "5".

#include <ostream>
#include <string_view>

#include "vexome/common/codes.hpp"

namespace vexo {

// The broker sends both an empty text and a single blank for a class it does not give; each
// is kept as its own value so that it is written back as it came.
enum class MarginalRateClass { undefined2, undefined, _40, _50, _60 };

constexpr auto codeTable(MarginalRateClass) {
    using E = MarginalRateClass;
    return makeCodeTable<E>("MarginalRateClass", {
        {E::undefined2, "undefined2", ""},
        {E::undefined, "undefined", " "},
        {E::_40, "_40", "40"},
        {E::_50, "_50", "50"},
        {E::_60, "_60", "60"},
    });
}

enum class MarketWarning { undefined, none, investmentCaution, investmentWarning, investmentDanger };

constexpr auto codeTable(MarketWarning) {
    using E = MarketWarning;
    return makeCodeTable<E>("MarketWarning", {
        {E::undefined, "undefined", ""},
        {E::none, "none", "00"},
        {E::investmentCaution, "investmentCaution", "01"},
        {E::investmentWarning, "investmentWarning", "02"},
        {E::investmentDanger, "investmentDanger", "03"},
    });
}

enum class PeriodDivision { daily, weekly, monthly, yearly };

constexpr auto codeTable(PeriodDivision) {
    using E = PeriodDivision;
    return makeCodeTable<E>("PeriodDivision", {
        {E::daily, "daily", "D", "daily"},
        {E::weekly, "weekly", "W", "weekly"},
        {E::monthly, "monthly", "M", "monthly"},
        {E::yearly, "yearly", "Y", "yearly"},
    });
}

// The display text, also the printed form of the value.
constexpr std::string_view description(PeriodDivision period) { return descriptionOf(period); }

inline std::ostream& operator<<(std::ostream& out, PeriodDivision period) { return out << description(period); }

enum class ExDivision {
    undefined,
    notApplicable,
    exRights,
    exDividend,
    exDistribution,
    exRightsDividend,
    exHalfQuarterDividend,
    exRightsHalfDividend,
    exRightsQuaterDividend,
};

constexpr auto codeTable(ExDivision) {
    using E = ExDivision;
    return makeCodeTable<E>("ExDivision", {
        {E::undefined, "undefined", ""},
        {E::notApplicable, "notApplicable", "00"},
        {E::exRights, "exRights", "01"},
        {E::exDividend, "exDividend", "02"},
        {E::exDistribution, "exDistribution", "03"},
        {E::exRightsDividend, "exRightsDividend", "04"},
        {E::exHalfQuarterDividend, "exHalfQuarterDividend", "05"},
        {E::exRightsHalfDividend, "exRightsHalfDividend", "06"},
        {E::exRightsQuaterDividend, "exRightsQuaterDividend", "07"},
    });
}

enum class PriceType { adjusted, original };

constexpr auto codeTable(PriceType) {
    using E = PriceType;
    return makeCodeTable<E>("PriceType", {{E::adjusted, "adjusted", "0"}, {E::original, "original", "1"}});
}

} // namespace vexo
