#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>

#include "vexome/broker/account.hpp"
#include "vexome/broker/auth_requests.hpp"
#include "vexome/common/query.hpp"

namespace vexo {

namespace {

// An approval key is good for a day; it is stored as expiring a minute early.
constexpr std::chrono::seconds approvalKeyLifetime{86340};

// Sends the request and runs `handle` on its answer inside the completion, so that whatever it
// changes is done before the caller goes on; its value or failure is what the caller gets.
template <class R, class Handle>
auto sendAndHandle(const R& request, Handle handle) {
    using Value = std::invoke_result_t<Handle, typename R::KResult>;
    auto promise = std::make_shared<std::promise<Value>>();
    auto future = promise->get_future();
    query(request, [promise, handle](Result<typename R::KResult> result) {
        std::optional<Value> value;
        try {
            value.emplace(handle(std::move(result).take()));
        } catch (...) {
            promise->set_exception(std::current_exception());
            return;
        }
        promise->set_value(std::move(*value));
    });
    return future.get();
}

} // namespace

LogoutError::LogoutError(std::int64_t code, std::string message)
    : Error(caseText(domain, {code, message})), code_(code), message_(std::move(message)) {}

VexoAccount::VexoAccount(Credential credential) : accountCredential(std::move(credential)) {}

std::string VexoAccount::requireAccessToken() const {
    auto token = accessToken();
    if (!token) throw GeneralError(GeneralError::Case::invalidAccessToken);
    return *token;
}

bool VexoAccount::login() {
    return sendAndHandle(LoginAuthRequest(accountCredential), [this](TokenResult answer) {
        auto expired = answer.accessTokenExpiredDate();
        if (!expired)
            throw DecodingError(DecodingError::Case::dataCorrupted, "access_token_token_expired",
                                "The expiry is not a time of the form yyyy-MM-dd HH:mm:ss.");
        return setAccessToken(std::move(answer.accessToken), *expired, accountCredential.isMock);
    });
}

bool VexoAccount::logout() {
    std::string token = requireAccessToken();
    return sendAndHandle(LogoutAuthRequest(accountCredential, std::move(token)), [this](MessageResult answer) {
        if (answer.code != 200) throw LogoutError(answer.code, std::move(answer.message));
        return resetAccessToken();
    });
}

std::string VexoAccount::getApprovalKey() {
    return sendAndHandle(ApprovalKeyAuthRequest(accountCredential), [this](ApprovalKeyResult answer) {
        addApprovalKey(answer.approvalKey, now() + approvalKeyLifetime);
        return std::move(answer.approvalKey);
    });
}

std::string VexoAccount::hashKey(const std::string& json) {
    return send(HashKeyAuthRequest(accountCredential, json)).hash;
}

} // namespace vexo
