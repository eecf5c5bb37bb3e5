#include "vexome/quotations/volume_rank.hpp"
#include "vexome/common/record_codec.hpp"

#include "quotation_headers.hpp"

namespace vexo::Domestic {

StockVolumeRankRequest::StockVolumeRankRequest(Credential credential, std::string token, DivisionClassCode division,
                                               BelongClassCode belong)
    : divisionClass(division), belongClass(belong) {
    this->credential = std::move(credential);
    this->accessToken = std::move(token);
}

HeaderMap StockVolumeRankRequest::header() const { return personalHeaders(*this, "FHPST01710000"); }

Json StockVolumeRankRequest::body() const {
    return {
        {"FID_COND_MRKT_DIV_CODE", "J"},
        {"FID_COND_SCR_DIV_CODE", "20171"},
        {"FID_INPUT_ISCD", "0000"},
        {"FID_DIV_CLS_CODE", codeOf(divisionClass)},
        {"FID_BLNG_CLS_CODE", codeOf(belongClass)},
        {"FID_TRGT_CLS_CODE", "000000000"},
        {"FID_TRGT_EXLS_CLS_CODE", "000000"},
        {"FID_INPUT_PRICE_1", ""},
        {"FID_INPUT_PRICE_2", "1000000"},
        {"FID_VOL_CNT", ""},
        {"FID_INPUT_DATE_1", ""},
    };
}

} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::VolumeRankResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::VolumeRankResult);
