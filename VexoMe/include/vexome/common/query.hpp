#pragma once

#include <exception>
#include <future>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "vexome/common/request.hpp"
#include "vexome/common/result.hpp"

namespace vexo {

namespace frame {

// Steps of sending that do not depend on the request's type.
std::string checkedAddress(const std::string& domain, const std::string& url); // throws QueryError::invalidUrl
HttpTransfer prepareTransfer(const std::string& address, Method method, QueryType queryType, const Json& body,
                             const std::string& userAgent, const HeaderMap& header, double timeout,
                             double totalTimeout, bool traceable); // throws QueryError::invalidJson, InvalidHeaderError
std::string answerText(const std::string& body, const std::string& charset);
// The failure to report for an answer that did not decode: the decoder's own, unless the status
// is outside 2xx and the body is no JSON at all, where HttpStatusError says more.
std::exception_ptr decodingFailure(std::exception_ptr decoderError, long status, std::string_view body);

// What a response log keeps of an answer at most; the rest is left out with a note of its size.
inline constexpr std::size_t responseLogLimit = std::size_t{1} << 20;
void writeResponseLog(const std::string& address, const std::string& text, const std::string* errorText,
                      std::size_t keptBytes = responseLogLimit);

} // namespace frame

// A header value that would split the request (CR or LF in it); nothing is sent.
class InvalidHeaderError : public Error {
public:
    explicit InvalidHeaderError(const std::string& name);
};

// The body of a request: its items, or what its `body()` builds.
template <RequestRecord R>
Json requestBody(const R& request) {
    if constexpr (requires { R::bodyItems(); }) {
        Json body = Json::object();
        for (const auto& item : R::bodyItems()) body[std::string(item.key)] = item.text(request);
        return body;
    } else {
        return request.body();
    }
}

// Sends the request once and hands the decoded answer, or the failure, to the completion,
// exactly once. Failures found before sending (invalid address, mock refusal, unwritable body,
// unusable header or host setting) reach the completion before this returns, with nothing sent;
// every other outcome arrives on the session's callback thread, after the response log.
template <RequestRecord R>
void query(const R& request, Completion<typename R::KResult> completion) {
    using KResult = typename R::KResult;
    std::string address;
    HttpTransfer transfer;
    try {
        address = frame::checkedAddress(request.domain(), request.url());
        if (!request.isMockAvailable()) throw GeneralError(GeneralError::Case::unsupportedQueryAtMockServer);
        transfer = frame::prepareTransfer(address, request.method(), request.queryType(), requestBody(request),
                                          request.userAgent(), request.header(), request.timeout(),
                                          request.totalTimeout(), request.traceable());
    } catch (...) {
        completion(Result<KResult>::failure(std::current_exception()));
        return;
    }
    request.session().start(
        std::move(transfer), [request, address, completion = std::move(completion)](HttpOutcome outcome) {
            if (outcome.error) {
                completion(Result<KResult>::failure(outcome.error));
                return;
            }
            if (!outcome.hasResponse || !outcome.body) {
                completion(Result<KResult>::failure(QueryError(QueryError::Case::missingData)));
                return;
            }
            const std::string& body = *outcome.body;
            // The answer text is made only when it is shown or logged.
            auto log = [&](const std::string* text, const std::string* errorText) {
                if (R::carriesCredential) return;
                if (!errorText && !request.responseDataLoggable()) return;
                frame::writeResponseLog(address, text ? *text : frame::answerText(body, outcome.charset), errorText);
            };
            if constexpr (std::is_same_v<KResult, TextResult>) {
                std::string text = frame::answerText(body, outcome.charset);
                log(&text, nullptr);
                completion(Result<KResult>::success(std::move(text)));
            } else {
                std::optional<KResult> decoded;
                std::exception_ptr failure;
                try {
                    decoded.emplace(decodeJson<KResult>(std::string_view(body)));
                } catch (...) {
                    failure = frame::decodingFailure(std::current_exception(), outcome.status, body);
                }
                if (failure) {
                    std::string errorText = vexo::errorText(failure);
                    log(nullptr, &errorText);
                    completion(Result<KResult>::failure(failure));
                } else {
                    log(nullptr, nullptr);
                    completion(Result<KResult>::success(std::move(*decoded)));
                }
            }
        });
}

// Sends the request and waits for its answer: the value, or the failure rethrown unchanged.
// Never call it from a session's callback thread.
template <RequestRecord R>
typename R::KResult send(const R& request) {
    using KResult = typename R::KResult;
    auto promise = std::make_shared<std::promise<Result<KResult>>>();
    auto future = promise->get_future();
    query(request, [promise](Result<KResult> result) { promise->set_value(std::move(result)); });
    return future.get().take();
}

} // namespace vexo
