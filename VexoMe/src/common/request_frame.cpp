/*
 * Takes a request from its parts to its outcome. The address, headers and body are checked and
 * assembled first, so a refused request never reaches the session. Once the outcome arrives, the
 * callback lets the taker decode the answer, turns an exception from it into the failure to
 * report, writes a log where that is allowed and then calls finish with the failure, or with null
 * on success. The waiting variant puts a promise behind that same callback and rethrows what it
 * receives.
 */
#include <cmath>
#include <future>
#include <cstdlib>
#include <strings.h>

#include <curl/curl.h>

#include "vexome/common/base_address.hpp"
#include "vexome/common/charset.hpp"
#include "vexome/common/dates.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/json_value_count.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/query.hpp"
#include "vexome/common/utf8.hpp"

namespace vexo {

std::string_view methodText(Method method) { return method == Method::get ? "GET" : "POST"; }

bool responseLoggingFromEnvironment() {
    const char* value = std::getenv("VEXO_RESPONSE_LOGGABLE");
    if (!value) return false;
    std::string_view text(value);
    // The comparison is exact, so "TRUE" or "yes" leaves logging off, as does an unset variable.
    return text == "true" || text == "1";
}

InvalidHeaderError::InvalidHeaderError(const std::string& name) : Error(caseText("invalidHeader", {name})) {}

namespace frame {

namespace {

// The parameter is unsigned because isalnum is undefined for negative values, which a plain char
// above 127 can have.
bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Everything outside the unreserved characters is escaped, so that outside text can never add a
// parameter or end the query ("&", "=", "+", "#" included).
void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first: "&" is 0x26 and becomes "%26".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

// The text pairs of the body in ascending key order, as "name=value" joined by "&".
std::string queryText(const Json& body) {
    std::string text;
    if (!body.is_object()) return text;
    for (const auto& [key, value] : body.items()) { // nlohmann keeps object keys sorted
        // Values that are not strings are left out without an error: {"b":"x y","a":"1","n":2}
        // gives "a=1&b=x%20y".
        if (!value.is_string()) continue;
        if (!text.empty()) text += '&';
        appendEscaped(text, key);
        text += '=';
        appendEscaped(text, value.get_ref<const std::string&>());
    }
    return text;
}

// JSON cannot express NaN or infinity, and the library would write them as null without a word.
// The search goes down through lists and objects so that such a value is refused instead of
// changed.
bool holdsOnlyJsonNumbers(const Json& value) {
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_structured()) {
        for (const auto& element : value)
            if (!holdsOnlyJsonNumbers(element)) return false;
    }
    return true;
}

bool isPathCharacter(unsigned char c) {
    if (std::isalnum(c)) return true;
    // "?" is allowed, so a path may bring its own query, while "#", blanks and control characters
    // are not. Whether "%" starts a proper escape is for checkedAddress to test.
    return std::string_view("-._~!$&'()*+,;=:@/?%").find(static_cast<char>(c)) != std::string_view::npos;
}

bool sameHeaderName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A zero byte would end the header line early on its way to the wire.
bool breaksHeaderLine(std::string_view text) {
    // The explicit length keeps the zero byte in the set; without it the view would end before
    // that byte.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A name counts as present whatever its letter case; its value is then replaced, while its first
// spelling and its place stay. An absent value is stored too rather than removing the entry.
void setHeader(HttpTransfer& transfer, const std::string& name, std::optional<std::string> value) {
    if (name.empty() || breaksHeaderLine(name) || name.find(':') != std::string::npos) throw InvalidHeaderError(name);
    if (value && breaksHeaderLine(*value)) throw InvalidHeaderError(name);
    for (auto& header : transfer.headers) {
        if (sameHeaderName(header.first, name)) {
            header.second = std::move(value);
            return;
        }
    }
    transfer.headers.emplace_back(name, std::move(value));
}

} // namespace

// The address is the domain and the path joined as they are; a path that does not start with
// "/" could move the request to another host, so it is refused.
std::string checkedAddress(const std::string& domain, const std::string& url) {
    const QueryError invalid(QueryError::Case::invalidUrl);
    if (!splitBaseAddress(domain)) throw invalid;
    if (url.empty() || url.front() != '/') throw invalid;
    for (std::size_t i = 0; i < url.size(); ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (!isPathCharacter(c)) throw invalid;
        // The length test comes first so that both digits exist before they are read: "/%4" is
        // refused by it, "/%41" passes.
        if (c == '%' && (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                         !std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
            throw invalid;
    }
    return domain + url;
}

HttpTransfer prepareTransfer(const std::string& address, Method method, QueryType queryType, const Json& body,
                             const std::string& userAgent, const HeaderMap& header, double timeout,
                             double totalTimeout, bool traceable) {
    HttpTransfer transfer;
    transfer.url = address;
    transfer.method = std::string(methodText(method));
    transfer.timeout = timeout;
    transfer.totalTimeout = totalTimeout;
    if (method == Method::get) {
        std::string items = queryText(body);
        // A path with its own query is continued: "/a?x=1" and "y=2" give "/a?x=1&y=2".
        if (!items.empty()) transfer.url += (address.find('?') == std::string::npos ? "?" : "&") + items;
    } else if (queryType == QueryType::json) {
        if (!holdsOnlyJsonNumbers(body)) throw QueryError(QueryError::Case::invalidJson);
        try {
            // A null body is sent as an empty object. dump throws on text that is not valid UTF-8,
            // which ends in the same error as a number JSON cannot hold.
            transfer.body = (body.is_null() ? Json::object() : body).dump(2);
        } catch (const Json::exception&) {
            throw QueryError(QueryError::Case::invalidJson);
        }
    } else {
        transfer.body = queryText(body);
    }
    if (traceable) printLine("REQUEST " + transfer.method + " " + transfer.url);
    // Both branches for a POST have set the body, so it can be dereferenced here. The size counts
    // bytes, and an empty body gives "0".
    if (method == Method::post) setHeader(transfer, "Content-Length", std::to_string(transfer.body->size()));
    if (queryType == QueryType::json) {
        setHeader(transfer, "Content-Type", "application/json; charset=UTF-8");
        setHeader(transfer, "Format", "JSON");
    }
    setHeader(transfer, "User-Agent", userAgent);
    // The caller's headers go last so that they override the ones set above.
    for (const auto& [name, value] : header) setHeader(transfer, name, value);
    return transfer;
}

std::string answerText(const std::string& body, const std::string& charset) {
    // A body that cannot be decoded gives an empty text, not an error.
    return decodeCharset(body, charset.empty() ? "UTF-8" : charset).value_or(std::string());
}

Bytes answerBytes(const std::string& body) {
    if (body.empty()) throw QueryError(QueryError::Case::missingData);
    return Bytes(body.begin(), body.end());
}

void checkJsonValueCount(std::string_view body) {
    // Counts on the raw text without building a JSON tree; an answer with exactly the limit
    // passes.
    if (holdsMoreJsonValuesThan(body, maxAnswerJsonValues))
        throw TransportError(CURLE_FILESIZE_EXCEEDED,
                             "The answer holds more than " + std::to_string(maxAnswerJsonValues) + " JSON values.");
}

// Chooses the more telling error. A 503 with an HTML page is reported as its status, since the
// decoder's complaint about that page would hide the cause; a 404 with a JSON body, or a 2xx
// status, keeps the decoder's error.
std::exception_ptr decodingFailure(std::exception_ptr decoderError, long status, std::string_view body) {
    const bool successful = status >= 200 && status < 300;
    if (successful || Json::accept(body)) return decoderError;
    return std::make_exception_ptr(HttpStatusError(status));
}

namespace {

// The last path component of the address, reduced to characters that are safe in a file name.
std::string logName(const std::string& address) {
    std::string path = address;
    auto scheme = path.find("://");
    auto slash = scheme == std::string::npos ? std::string::npos : path.find('/', scheme + 3);
    path = slash == std::string::npos ? std::string() : path.substr(slash);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::string last = path.substr(path.find_last_of('/') + 1);
    std::string name;
    for (char c : last)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-') name += c;
    if (name.size() > 80) name.resize(80);
    return name;
}

} // namespace

void writeResponseLog(const std::string& address, const std::string& text, const std::string* errorText,
                      std::size_t keptBytes) {
    std::string content;
    if (text.size() <= keptBytes) {
        content = text;
    } else {
        // Cut where no UTF-8 sequence is split.
        std::size_t cut = keptBytes;
        while (cut > 0 && isUtf8Continuation(text[cut])) --cut;
        content = text.substr(0, cut) + "\n[" + std::to_string(text.size() - cut) + " more bytes left out]";
    }
    // Added after the shortening, so a long answer cannot push the error out of the log.
    if (errorText) content += "\n\n" + *errorText;
    std::string path = "log/" + yyyyMMdd_HHmmssSSSS_forFile(now()) + "_" + logName(address) + ".json";
    writeWholeFile(path, content); // a log that cannot be written is not an error of the request
}

void send(OutgoingRequest request, AnswerTaker take, std::function<void(std::exception_ptr)> finish) {
    std::string address;
    HttpTransfer transfer;
    try {
        address = checkedAddress(request.domain, request.url);
        if (!request.mockAvailable) throw GeneralError(GeneralError::Case::unsupportedQueryAtMockServer);
        transfer = prepareTransfer(address, request.method, request.queryType, request.body, request.userAgent,
                                   request.header, request.timeout, request.totalTimeout, request.traceable);
    } catch (...) {
        // Early failures also go through finish, on the calling thread and before send returns.
        finish(std::current_exception());
        return;
    }
    // A request that carries a credential leaves no log, even when it fails.
    const bool logged = !request.carriesCredential;
    const bool logsEveryAnswer = request.logsEveryAnswer;
    request.session->start(std::move(transfer), [address, logged, logsEveryAnswer, take = std::move(take),
                                                 finish = std::move(finish)](HttpOutcome outcome) {
        // Without an answer there is nothing to decode or log, so these two cases finish at once.
        if (outcome.error) {
            finish(outcome.error);
            return;
        }
        if (!outcome.hasResponse || !outcome.body) {
            finish(std::make_exception_ptr(QueryError(QueryError::Case::missingData)));
            return;
        }
        const std::string& body = *outcome.body;
        std::exception_ptr failure;
        try {
            take(body, outcome.charset);
        } catch (...) {
            failure = decodingFailure(std::current_exception(), outcome.status, body);
        }
        if (logged && failure) {
            const std::string errorText = vexo::errorText(failure);
            writeResponseLog(address, answerText(body, outcome.charset), &errorText);
        } else if (logged && logsEveryAnswer) {
            writeResponseLog(address, answerText(body, outcome.charset), nullptr);
        }
        // Called outside the try block, so that an exception from finish is not taken for a
        // decoding failure, and after the log has been written.
        finish(failure);
    });
}

void sendAndWait(OutgoingRequest request, AnswerTaker take) {
    // Shared with the callback: the promise must outlive its set_value, which may still be
    // running when the waiting thread wakes.
    auto outcome = std::make_shared<std::promise<std::exception_ptr>>();
    std::future<std::exception_ptr> finished = outcome->get_future();
    send(std::move(request), std::move(take), [outcome](std::exception_ptr failure) { outcome->set_value(failure); });
    // Blocks until finish has run, so the thread that delivers the outcome must not call this: it
    // would wait for itself.
    if (std::exception_ptr failure = finished.get()) std::rethrow_exception(failure);
}

} // namespace frame

} // namespace vexo
