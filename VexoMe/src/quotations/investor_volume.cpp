#include "vexome/quotations/investor_volume.hpp"
#include "vexome/common/record_codec.hpp"

#include "quotation_headers.hpp"

namespace vexo::Domestic {

InvestorVolumeRequest::InvestorVolumeRequest(Credential credential, std::string token, std::string product)
    : productNo(std::move(product)) {
    this->credential = std::move(credential);
    this->accessToken = std::move(token);
}

HeaderMap InvestorVolumeRequest::header() const { return personalHeaders(*this, "FHKST01010900"); }

Json InvestorVolumeRequest::body() const { return {{"FID_COND_MRKT_DIV_CODE", "J"}, {"FID_INPUT_ISCD", productNo}}; }

} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::InvestorVolumeResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::InvestorVolumeResult);
