#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "vexome/common/http_session.hpp"
#include "vexome/common/record.hpp"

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
// `domain()`, `url()` and `body()`; any member it declares with the same name replaces the
// default below (the frame always calls through the record's own type). A body is a JSON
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

// Requests whose answer is handed back as raw text.
using TextResult = std::string;

} // namespace vexo
