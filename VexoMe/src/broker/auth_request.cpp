/*
 * Builds what broker requests share: the base address of the mock or real server, the transaction
 * id that fits the server, and the credential headers.
 */
#include "vexome/broker/auth_request.hpp"

#include "vexome/common/service_hosts.hpp"

namespace vexo {

std::string brokerDomain(bool isMock) {
    return isMock ? serviceBase(Service::brokerMock, "https", 29443) : serviceBase(Service::brokerReal, "https", 9443);
}

std::string transactionId(std::string_view realId, bool isMock) {
    std::string id(realId);
    // The mock id swaps a leading T for V, so TTTC8434R becomes VTTC8434R; other ids pass
    // unchanged.
    if (isMock && !id.empty() && id.front() == 'T') id.front() = 'V';
    return id;
}

HeaderMap brokerHeaders(const Credential& credential, const std::string* accessToken,
                        std::optional<std::string_view> trId) {
    HeaderMap header{{"appkey", credential.appKey}, {"appsecret", credential.appSecret}};
    if (accessToken) header["authorization"] = "Bearer " + *accessToken;
    if (trId) header["tr_id"] = std::string(*trId);
    return header;
}

} // namespace vexo
