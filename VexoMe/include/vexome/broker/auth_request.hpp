#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "vexome/broker/credential.hpp"
#include "vexome/common/request.hpp"

namespace vexo {

// "https://<host>:29443" for the mock server, "https://<host>:9443" for the real one, hosts
// from the service-host settings.
std::string brokerDomain(bool isMock);

// The domestic order and account transaction ids start with "T" on the real server; the mock
// server takes the same id with "V" in front instead.
std::string transactionId(std::string_view realId, bool isMock);

// The broker's header convention: appkey and appsecret always, authorization with a token,
// tr_id when given.
HeaderMap brokerHeaders(const Credential& credential, const std::string* accessToken,
                        std::optional<std::string_view> trId);

// Every broker REST request: JSON encoding, the host chosen by the credential.
template <class Result>
struct AuthRequest : Request<Result> {
    Credential credential;

    AuthRequest() = default;
    explicit AuthRequest(Credential requestCredential) : credential(std::move(requestCredential)) {}

    QueryType queryType() const { return QueryType::json; }
    const std::string& appKey() const { return credential.appKey; }
    const std::string& appSecret() const { return credential.appSecret; }
    std::string domain() const { return brokerDomain(credential.isMock); }
};

// A broker request that carries the login's access token.
template <class Result>
struct TokenRequest : AuthRequest<Result> {
    std::string accessToken;

    TokenRequest() = default;
    TokenRequest(Credential requestCredential, std::string token)
        : AuthRequest<Result>(std::move(requestCredential)), accessToken(std::move(token)) {}

    HeaderMap tokenHeaders(std::optional<std::string_view> trId) const {
        return brokerHeaders(this->credential, &accessToken, trId);
    }
};

// A broker request on the account; bodies carry its first 8 digits and its last 2.
template <class Result>
struct OrderRequest : TokenRequest<Result> {
    using TokenRequest<Result>::TokenRequest;

    std::string accountNo() const { return this->credential.accountNo; }
    std::string accountNumber() const { return accountNo().substr(0, 8); }
    std::string accountProductCode() const { return accountNo().size() >= 2 ? accountNo().substr(accountNo().size() - 2) : ""; }
};

} // namespace vexo
