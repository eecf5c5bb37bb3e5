#include "vexome/quotations/foreign_organization_volume.hpp"
#include "vexome/common/record_codec.hpp"

#include "quotation_headers.hpp"

namespace vexo::Domestic {

ForeignOrganizationVolumeRequest::ForeignOrganizationVolumeRequest(Credential credential, std::string token,
                                                                   MarketDivisionCode market, Order rankOrder,
                                                                   TradeType side, Target group)
    : marketDivision(market), order(rankOrder), tradeType(side), target(group) {
    this->credential = std::move(credential);
    this->accessToken = std::move(token);
}

HeaderMap ForeignOrganizationVolumeRequest::header() const { return personalHeaders(*this, "FHPTJ04400000"); }

Json ForeignOrganizationVolumeRequest::body() const {
    return {
        {"FID_COND_MRKT_DIV_CODE", "V"},
        {"FID_COND_SCR_DIV_CODE", "16449"},
        {"FID_INPUT_ISCD", codeOf(marketDivision)},
        {"FID_DIV_CLS_CODE", codeOf(order)},
        {"FID_RANK_SORT_CLS_CODE", codeOf(tradeType)},
        {"FID_ETC_CLS_CODE", codeOf(target)},
    };
}

} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::ForeignOrganizationVolumeResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::ForeignOrganizationVolumeResult);
