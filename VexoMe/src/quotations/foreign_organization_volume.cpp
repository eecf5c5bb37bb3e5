/*
 * Builds the request for foreign and organization volume. The constructor hands the credential and
 * token to the OrderRequest base and keeps the market, order, trade side and target; header() adds
 * the customer type to the token headers. The result's codecs follow.
 */
#include "vexome/quotations/foreign_organization_volume.hpp"
#include "vexome/common/record_codec.hpp"

#include "quotation_headers.hpp"

namespace vexo::Domestic {

ForeignOrganizationVolumeRequest::ForeignOrganizationVolumeRequest(Credential credential, std::string token,
                                                                   MarketDivisionCode market, Order rankOrder,
                                                                   TradeType side, Target group)
    : OrderRequest(std::move(credential), std::move(token)), marketDivision(market), order(rankOrder), tradeType(side), target(group) {}

HeaderMap ForeignOrganizationVolumeRequest::header() const { return personalHeaders(*this, "FHPTJ04400000"); }


} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::ForeignOrganizationVolumeResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::ForeignOrganizationVolumeResult);
