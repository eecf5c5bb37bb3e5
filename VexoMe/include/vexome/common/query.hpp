#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "vexome/common/json_values.hpp"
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
Bytes answerBytes(const std::string& body); // throws QueryError::missingData for an empty body
// The failure to report for an answer that did not decode: the decoder's own, unless the status
// is outside 2xx and the body is no JSON at all, where HttpStatusError says more.
std::exception_ptr decodingFailure(std::exception_ptr decoderError, long status, std::string_view body);

// Values a JSON answer may hold, counted before it is parsed. A value costs up to about 200
// bytes parsed and some hundreds more as a record, so 64 MiB of "{}," cost gigabytes; at this
// bound the costliest answer, a million empty period candles, stays near 600 MB. The largest
// real answer, a product list page of 9,999 rows, holds about 80,000.
inline constexpr std::size_t maxAnswerJsonValues = 1'000'000;
// Throws the transport error of an answer over that bound, like that of an answer over the size
// limit; nothing of it has been parsed.
void checkJsonValueCount(std::string_view body);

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
        Json body = jsonio::object();
        for (const auto& item : R::bodyItems()) jsonio::put(body, item.key, jsonio::of(item.text(request)));
        return body;
    } else {
        return request.body();
    }
}

// What the frame needs of one request, its type left behind.
struct OutgoingRequest {
    std::string domain;
    std::string url;
    bool mockAvailable = true;
    Method method = Method::get;
    QueryType queryType = QueryType::urlEncoded;
    Json body;
    std::string userAgent;
    HeaderMap header;
    double timeout = 15;
    double totalTimeout = 60;
    bool traceable = false;
    bool carriesCredential = false; // its answers are never logged
    bool logsEveryAnswer = false;   // not only those that fail to decode
    HttpSession* session = nullptr;
};

namespace frame {

// Takes the body of an answer (the raw bytes, and the charset the server named); throws when it
// cannot be taken, with the error the caller gets.
using AnswerTaker = std::function<void(const std::string& body, const std::string& charset)>;

// Sends the request once: `finish` is called exactly once, with no error after `take` accepted
// the answer, or with the failure. Failures found before sending reach `finish` before this
// returns, with nothing sent; every other outcome arrives on the session's callback thread,
// after the response log.
void send(OutgoingRequest request, AnswerTaker take, std::function<void(std::exception_ptr)> finish);
// The same, waiting for the end: returns once `take` accepted the answer, or throws the failure.
void sendAndWait(OutgoingRequest request, AnswerTaker take);

} // namespace frame

// What the frame needs of a request, read from its customization points; throws what building
// them throws (an unwritable body, for one).
template <RequestRecord R>
OutgoingRequest outgoingOf(const R& request) {
    return OutgoingRequest{request.domain(),       request.url(),         request.isMockAvailable(),
                           request.method(),       request.queryType(),   requestBody(request),
                           request.userAgent(),    request.header(),      request.timeout(),
                           request.totalTimeout(), request.traceable(),   R::carriesCredential,
                           request.responseDataLoggable(), &request.session()};
}

// Takes an answer's body into `answer`: its text, its bytes unchanged (an empty body is
// missingData), what a result that reads its own answers makes of it, or the record decoded
// from it (refused before it is parsed when it holds too many values).
template <class KResult>
void takeAnswer(std::optional<KResult>& answer, const std::string& body, const std::string& charset) {
    if constexpr (std::is_same_v<KResult, TextResult>) answer.emplace(frame::answerText(body, charset));
    else if constexpr (std::is_same_v<KResult, BytesResult>) answer.emplace(frame::answerBytes(body));
    else if constexpr (requires { KResult::fromAnswer(std::string_view(body)); }) answer.emplace(KResult::fromAnswer(body));
    else {
        frame::checkJsonValueCount(body);
        answer.emplace(RecordCodec<KResult>::decode(body));
    }
}

// Sends the request once and hands the decoded answer, or the failure, to the completion,
// exactly once. Failures found before sending (invalid address, mock refusal, unwritable body,
// unusable header or host setting) reach the completion before this returns, with nothing sent;
// every other outcome arrives on the session's callback thread, after the response log.
template <RequestRecord R>
void query(const R& request, Completion<typename R::KResult> completion) {
    using KResult = typename R::KResult;
    OutgoingRequest outgoing;
    try {
        outgoing = outgoingOf(request);
    } catch (...) {
        completion(Result<KResult>::failure(std::current_exception()));
        return;
    }
    auto answer = std::make_shared<std::optional<KResult>>();
    frame::send(
        std::move(outgoing),
        [answer](const std::string& body, const std::string& charset) { takeAnswer(*answer, body, charset); },
        [answer, completion = std::move(completion)](std::exception_ptr failure) {
            if (failure) completion(Result<KResult>::failure(failure));
            else completion(Result<KResult>::success(std::move(**answer)));
        });
}

// Sends the request and waits for its answer: the value, or the failure rethrown unchanged.
// Never call it from a session's callback thread.
template <RequestRecord R>
typename R::KResult send(const R& request) {
    using KResult = typename R::KResult;
    std::optional<KResult> answer;
    frame::sendAndWait(outgoingOf(request), [&answer](const std::string& body, const std::string& charset) {
        takeAnswer(answer, body, charset);
    });
    return std::move(*answer);
}

} // namespace vexo
