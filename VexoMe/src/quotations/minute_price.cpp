#include "vexome/quotations/minute_price.hpp"
#include "vexome/common/record_codec.hpp"

#include "quotation_headers.hpp"

namespace vexo::Domestic {

StockTodayMinutePriceRequest::StockTodayMinutePriceRequest(Credential credential, std::string token,
                                                           std::string product, std::string startTime, bool next)
    : productNo(std::move(product)), startTodayTime(std::move(startTime)), isNext(next) {
    this->credential = std::move(credential);
    this->accessToken = std::move(token);
}

HeaderMap StockTodayMinutePriceRequest::header() const {
    HeaderMap header = personalHeaders(*this, "FHKST03010200");
    header["tr_cont"] = continuationHeader(isNext);
    return header;
}

Json StockTodayMinutePriceRequest::body() const {
    return {
        {"FID_ETC_CLS_CODE", ""},
        {"FID_COND_MRKT_DIV_CODE", "J"},
        {"FID_INPUT_ISCD", productNo},
        {"FID_INPUT_HOUR_1", startTodayTime},
        {"FID_PW_DATA_INCU_YN", "N"},
    };
}

} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::MinutePriceResult::OutputSummary);
VEXO_RECORD_CODEC(vexo::MinutePriceResult::OutputPrice);
VEXO_RECORD_CODEC(vexo::MinutePriceResult);
