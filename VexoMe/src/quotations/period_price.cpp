#include "vexome/quotations/period_price.hpp"
#include "vexome/common/record_codec.hpp"

#include <utility>

#include "quotation_headers.hpp"

namespace vexo {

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

VEXO_RECORD_CODEC(vexo::PeriodPriceResult::OutputSummary);
VEXO_RECORD_CODEC(vexo::PeriodPriceResult::OutputPrice);
VEXO_RECORD_CODEC(vexo::PeriodPriceResult);
VEXO_LENIENT_CODEC(vexo::PeriodPriceResult::OutputPrice);
