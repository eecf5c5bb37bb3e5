#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "vexome/broker/auth_request.hpp"
#include "vexome/common/dates.hpp"

namespace vexo {

// The answer of the token request. The token never prints.
struct TokenResult {
    VEXO_RECORD(TokenResult, "TokenResult",
        (std::string, accessToken, "access_token", .hidden()),
        (std::string, accessTokenExpired, "access_token_token_expired"), // "yyyy-MM-dd HH:mm:ss", Korean time
        (std::string, tokenType, "token_type"),
        (std::int64_t, expiresIn, "expires_in"))

    // The expiry read in Korean time; nothing when the text is not of that form.
    std::optional<Date> accessTokenExpiredDate() const;
};

// "yyyy-MM-dd HH:mm:ss" in Korean time (the broker's "Asia/Seoul"), strictly.
std::optional<Date> koreanDateTime(std::string_view text);

// The answer of the revoke request; code 200 is a success.
struct MessageResult {
    VEXO_RECORD(MessageResult, "MessageResult",
        (std::int64_t, code, "code"),
        (std::string, message, "message"))
};

struct ApprovalKeyResult {
    VEXO_RECORD(ApprovalKeyResult, "ApprovalKeyResult",
        (std::string, approvalKey, "approval_key", .hidden()))
};

struct HashKeyResult {
    VEXO_RECORD(HashKeyResult, "HashKeyResult",
        (std::string, body, "body"),
        (std::string, hash, "hash"))
};

// Issues an access token for the app key and secret.
struct LoginAuthRequest : AuthRequest<TokenResult> {
    static constexpr bool carriesCredential = true;

    using AuthRequest::AuthRequest;

    Method method() const { return Method::post; }
    std::string url() const { return "/oauth2/tokenP"; }
    static constexpr auto bodyItems() {
        using R = LoginAuthRequest;
        return std::to_array<RequestItem<R>>({
            {"grant_type", "client_credentials"},
            {"appkey", member<&R::appKey>},
            {"appsecret", member<&R::appSecret>},
        });
    }
};

// Revokes an access token.
struct LogoutAuthRequest : AuthRequest<MessageResult> {
    std::string accessToken;

    LogoutAuthRequest(Credential credential, std::string token)
        : AuthRequest(std::move(credential)), accessToken(std::move(token)) {}

    Method method() const { return Method::post; }
    std::string url() const { return "/oauth2/revokeP"; }
    static constexpr auto bodyItems() {
        using R = LogoutAuthRequest;
        return std::to_array<RequestItem<R>>({
            {"appkey", member<&R::appKey>},
            {"appsecret", member<&R::appSecret>},
            {"token", member<&R::accessToken>},
        });
    }
};

// Issues an approval key for the realtime service; the secret travels as "secretkey" here.
struct ApprovalKeyAuthRequest : AuthRequest<ApprovalKeyResult> {
    static constexpr bool carriesCredential = true;

    using AuthRequest::AuthRequest;

    Method method() const { return Method::post; }
    std::string url() const { return "/oauth2/Approval"; }
    bool traceable() const { return true; }
    static constexpr auto bodyItems() {
        using R = ApprovalKeyAuthRequest;
        return std::to_array<RequestItem<R>>({
            {"grant_type", "client_credentials"},
            {"appkey", member<&R::appKey>},
            {"secretkey", member<&R::appSecret>},
        });
    }
};

// Asks the broker for the hash of a JSON text, sent as one string value.
struct HashKeyAuthRequest : AuthRequest<HashKeyResult> {
    static constexpr bool carriesCredential = true;

    std::string jsonBody;

    HashKeyAuthRequest(Credential credential, std::string json)
        : AuthRequest(std::move(credential)), jsonBody(std::move(json)) {}

    Method method() const { return Method::post; }
    std::string url() const { return "/uapi/hashkey"; }
    HeaderMap header() const { return brokerHeaders(credential, nullptr, std::nullopt); }
    static constexpr auto bodyItems() {
        using R = HashKeyAuthRequest;
        return std::to_array<RequestItem<R>>({{"JsonBody", member<&R::jsonBody>}});
    }
};

} // namespace vexo
