/*
 * Builds the short-selling request body, strips separators from text, and expands the codecs of
 * the balance result.
 */
#include "vexome/market/short_selling.hpp"
#include "vexome/common/record_codec.hpp"

#include <algorithm>

namespace vexo::DomesticExtra {

namespace {

// Drops each occurrence of one character and keeps the rest in order: without commas, "1,234,567"
// becomes "1234567".
std::string without(std::string_view text, char removed) {
    std::string kept;
    kept.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [removed](char c) { return c != removed; });
    return kept;
}

} // namespace

std::string withoutSlashes(std::string_view text) { return without(text, '/'); }
std::string withoutCommas(std::string_view text) { return without(text, ','); }

// The range decides between two queries with different "bld" values. Without one, only the market
// selection is sent; with one, the security, both dates and the unit codes go along.
Json ShortSellingBalanceRequest::body() const {
    if (!range) return Json{{"mktsel", "ALL"}, {"bld", "dbms/comm/finder/finder_srtisu"}};
    return Json{{"isuCd", range->isinCode},
                {"strtDd", yyyyMMdd(range->startDate)},
                {"endDd", yyyyMMdd(range->endDate)},
                {"bld", "dbms/MDC/STAT/srt/MDCSTAT30502"},
                {"searchType", "2"},
                {"share", std::string(codeOf(shareType))},
                {"money", std::string(codeOf(moneyType))}};
}

} // namespace vexo::DomesticExtra

VEXO_RECORD_CODEC(vexo::DomesticExtra::ShortSellingBalanceResult::Block);
VEXO_RECORD_CODEC(vexo::DomesticExtra::ShortSellingBalanceResult::OutBlock);
VEXO_RECORD_CODEC(vexo::DomesticExtra::ShortSellingBalanceResult);
