/*
 * Builds the request for a product's minute prices of today, with a start time and a paging flag,
 * and supplies the result's codecs.
 */
#include "vexome/quotations/minute_price.hpp"
#include "vexome/common/record_codec.hpp"

#include "quotation_headers.hpp"

namespace vexo::Domestic {

StockTodayMinutePriceRequest::StockTodayMinutePriceRequest(Credential credential, std::string token,
                                                           std::string product, std::string startTime, bool next)
    : TokenRequest(std::move(credential), std::move(token)), productNo(std::move(product)), startTodayTime(std::move(startTime)), isNext(next) {}

HeaderMap StockTodayMinutePriceRequest::header() const {
    HeaderMap header = personalHeaders(*this, "FHKST03010200");
    // The header is set in both cases: "N" for a next page and a single blank otherwise.
    header["tr_cont"] = continuationHeader(isNext);
    return header;
}


} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::MinutePriceResult::OutputSummary);
VEXO_RECORD_CODEC(vexo::MinutePriceResult::OutputPrice);
VEXO_RECORD_CODEC(vexo::MinutePriceResult);
