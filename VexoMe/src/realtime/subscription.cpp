#include "vexome/realtime/subscription.hpp"

#include "vexome/common/record_codec.hpp"

namespace vexo::Domestic {

SubscriptionRequest SubscriptionRequest::make(const WebSocketCredential& credential, VexoWebSocketSubscription trType,
                                              std::string trId, std::string trKey) {
    SubscriptionRequest request;
    request.header = {credential.approvalKey, CustomerType::personal, trType, "utf-8"};
    request.body.input = {std::move(trId), std::move(trKey)};
    return request;
}

std::string SubscriptionRequest::text() const { return encodeJson(*this).dump(); }

} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::VexoWebSocketCredential);
VEXO_RECORD_CODEC(vexo::Domestic::SubscriptionRequest::Header);
VEXO_RECORD_CODEC(vexo::Domestic::SubscriptionRequest::Input);
VEXO_RECORD_CODEC(vexo::Domestic::SubscriptionRequest::Body);
VEXO_RECORD_CODEC(vexo::Domestic::SubscriptionRequest);
VEXO_RECORD_CODEC(vexo::Domestic::SubscriptionResult::Header);
VEXO_RECORD_CODEC(vexo::Domestic::SubscriptionResult::Output);
VEXO_RECORD_CODEC(vexo::Domestic::SubscriptionResult::Body);
VEXO_RECORD_CODEC(vexo::Domestic::SubscriptionResult);
VEXO_RECORD_CODEC(vexo::Domestic::GeneralResult::Header);
VEXO_RECORD_CODEC(vexo::Domestic::GeneralResult);
