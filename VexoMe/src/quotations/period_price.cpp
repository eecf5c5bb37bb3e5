#include "vexome/quotations/period_price.hpp"

#include <utility>

#include "quotation_headers.hpp"

namespace vexo {

namespace {

using Complete = PeriodPriceResult::OutputPrice;
using Tolerant = PeriodPriceResult::OutputPriceOptional;

constexpr std::size_t candleFieldCount = std::remove_cv_t<decltype(fieldsOf<Complete>)>::size;
static_assert(candleFieldCount == std::remove_cv_t<decltype(fieldsOf<Tolerant>)>::size);

template <std::size_t... I>
constexpr bool sameFieldLists(std::index_sequence<I...>) {
    return ((fieldAt<I>(fieldsOf<Complete>).name == fieldAt<I>(fieldsOf<Tolerant>).name &&
             fieldAt<I>(fieldsOf<Complete>).key == fieldAt<I>(fieldsOf<Tolerant>).key) && ...);
}
// The tolerant row is the complete one with every field optional: same names, keys and order.
static_assert(sameFieldLists(std::make_index_sequence<candleFieldCount>{}));

template <std::size_t... I>
std::optional<Complete> completed(const Tolerant& row, std::index_sequence<I...>) {
    bool complete = (... && (row.*(fieldAt<I>(fieldsOf<Tolerant>).member)).has_value());
    if (!complete) return std::nullopt;
    Complete candle;
    ((candle.*(fieldAt<I>(fieldsOf<Complete>).member) = *(row.*(fieldAt<I>(fieldsOf<Tolerant>).member))), ...);
    return candle;
}

} // namespace

std::optional<PeriodPriceResult::OutputPrice> PeriodPriceResult::OutputPriceOptional::validObject() const {
    return completed(*this, std::make_index_sequence<candleFieldCount>{});
}

namespace Domestic {

StockPeriodPriceRequest::StockPeriodPriceRequest(Credential credential, std::string token, std::string product,
                                                 std::string start, std::string end, PeriodDivision periodDivision,
                                                 PriceType type)
    : productNo(std::move(product)), startDate(std::move(start)), endDate(std::move(end)), period(periodDivision),
      priceType(type) {
    this->credential = std::move(credential);
    this->accessToken = std::move(token);
}

HeaderMap StockPeriodPriceRequest::header() const { return personalHeaders(*this, "FHKST03010100"); }

Json StockPeriodPriceRequest::body() const {
    return {
        {"FID_COND_MRKT_DIV_CODE", "J"},
        {"FID_INPUT_ISCD", productNo},
        {"FID_INPUT_DATE_1", startDate},
        {"FID_INPUT_DATE_2", endDate},
        {"FID_PERIOD_DIV_CODE", codeOf(period)},
        {"FID_ORG_ADJ_PRC", codeOf(priceType)},
    };
}

} // namespace Domestic

} // namespace vexo
