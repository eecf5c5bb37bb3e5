#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "vexome/common/bytes.hpp"
#include "vexome/common/http_session.hpp"
#include "vexome/common/record.hpp"
#include "vexome/common/request_items.hpp"

namespace vexo {

enum class Method { get, post };
enum class QueryType { urlEncoded, json, xml };

std::string_view methodText(Method method);

// Extra headers of a request; an absent value removes that header.
using HeaderMap = std::map<std::string, std::optional<std::string>>;

inline constexpr std::string_view defaultUserAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/130.0.0.0 Safari/537.36";

// True when VEXO_RESPONSE_LOGGABLE is exactly "true" or "1", read afresh on every call.
bool responseLoggingFromEnvironment();

// The defaults of every request record. A record derives from Request<Result> and provides
// `domain()`, `url()` and its body: `bodyItems()` (request_items.hpp) when the body is a fixed
// list of keys and values, else `body()`. Any member it declares with the same name replaces
// the default below (the frame always calls through the record's own type). A body is a JSON
// object: get requests and form posts send only its text values, JSON posts send it whole.
// Records whose answer carries a credential set `carriesCredential`: their answers are never
// written to the response log.
template <class Result>
struct Request {
    using KResult = Result;

    std::optional<KResult> result;

    static constexpr bool carriesCredential = false;

    bool isMockAvailable() const { return true; }
    std::string userAgent() const { return std::string(defaultUserAgent); }
    QueryType queryType() const { return QueryType::urlEncoded; }
    Method method() const { return Method::get; }
    HeaderMap header() const { return {}; }
    double timeout() const { return 15; }      // seconds without progress
    double totalTimeout() const { return 60; } // seconds for the whole answer, redirects included
    bool responseDataLoggable() const { return responseLoggingFromEnvironment(); }
    bool traceable() const { return false; }
    HttpSession& session() const { return HttpSession::shared(); }
};

// What the frame calls on a request, each with the type it expects: a customization point of
// another type, or a request without a url or a body, does not compile.
template <class R>
concept RequestRecord = requires(const R& request) {
    typename R::KResult;
    { R::carriesCredential } -> std::convertible_to<bool>;
    { request.domain() } -> std::convertible_to<std::string>;
    { request.url() } -> std::convertible_to<std::string>;
    { request.isMockAvailable() } -> std::same_as<bool>;
    { request.userAgent() } -> std::convertible_to<std::string>;
    { request.queryType() } -> std::same_as<QueryType>;
    { request.method() } -> std::same_as<Method>;
    { request.header() } -> std::same_as<HeaderMap>;
    { request.timeout() } -> std::same_as<double>;
    { request.totalTimeout() } -> std::same_as<double>;
    { request.responseDataLoggable() } -> std::same_as<bool>;
    { request.traceable() } -> std::same_as<bool>;
    { request.session() } -> std::same_as<HttpSession&>;
} && (requires { R::bodyItems(); } || requires(const R& request) { { request.body() } -> std::same_as<Json>; });

// Requests whose answer is handed back as raw text.
using TextResult = std::string;

// Requests whose answer is handed back as the body's bytes, never decoded.
using BytesResult = Bytes;

} // namespace vexo
