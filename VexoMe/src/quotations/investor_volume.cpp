/*
 * Builds the investor-volume request for one product, with the credential and token handed to the
 * OrderRequest base and a customer type among the headers, and supplies the result's codecs.
 */
#include "vexome/quotations/investor_volume.hpp"
#include "vexome/common/record_codec.hpp"

#include "quotation_headers.hpp"

namespace vexo::Domestic {

InvestorVolumeRequest::InvestorVolumeRequest(Credential credential, std::string token, std::string product)
    : OrderRequest(std::move(credential), std::move(token)), productNo(std::move(product)) {}

HeaderMap InvestorVolumeRequest::header() const { return personalHeaders(*this, "FHKST01010900"); }


} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::InvestorVolumeResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::InvestorVolumeResult);
