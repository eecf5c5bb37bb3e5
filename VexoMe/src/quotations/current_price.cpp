#include "vexome/quotations/current_price.hpp"
#include "vexome/common/record_codec.hpp"

namespace vexo::Domestic {

StockCurrentPriceRequest::StockCurrentPriceRequest(Credential credential, std::string token, std::string product)
    : productNo(std::move(product)) {
    this->credential = std::move(credential);
    this->accessToken = std::move(token);
}

HeaderMap StockCurrentPriceRequest::header() const { return tokenHeaders("FHKST01010100"); }

Json StockCurrentPriceRequest::body() const {
    return {{"FID_COND_MRKT_DIV_CODE", "J"}, {"FID_INPUT_ISCD", productNo}};
}

} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::CurrentPriceResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::CurrentPriceResult);
