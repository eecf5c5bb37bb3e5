/*
 * Builds a subscription message and turns it into JSON text that keeps the order of the fields.
 * make() fills the header from the credential and the body from the stream's id and key, and
 * text() walks the request through inDeclarationOrder. The codecs for the credential, the requests
 * and the results come last.
 */
#include "vexome/realtime/subscription.hpp"

#include "vexome/common/record_codec.hpp"

namespace vexo::Domestic {

namespace {

// The request's keys in the order they are declared, header first; the codec's JSON would sort
// them.
template <Record R>
nlohmann::ordered_json inDeclarationOrder(const R& record) {
    auto json = nlohmann::ordered_json::object();
    forEachMember<R>(record, [&]<class Owner, class M>(const Field<Owner, M>&, const M& value, std::string_view key) {
        // Nested records recurse, so their keys keep their order as well. Other values go through
        // text to get from the codec's JSON type to the ordered one.
        if constexpr (Record<M>) json[std::string(key)] = inDeclarationOrder(value);
        else json[std::string(key)] = nlohmann::ordered_json::parse(Codec<M>::toJson(value).dump());
    });
    return json;
}

} // namespace

SubscriptionRequest SubscriptionRequest::make(const WebSocketCredential& credential, VexoWebSocketSubscription trType,
                                              std::string trId, std::string trKey) {
    SubscriptionRequest request;
    // Values are matched by position here and in the input below, so they must follow the order
    // the types expect.
    request.header = {credential.approvalKey, CustomerType::personal, trType, "utf-8"};
    request.body.input = {std::move(trId), std::move(trKey)};
    return request;
}

std::string SubscriptionRequest::text() const { return inDeclarationOrder(*this).dump(); }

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
