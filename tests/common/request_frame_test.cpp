/*
 * Runs requests through vexo::query and vexo::send against a local fake server and checks what
 * goes over the wire, what comes back and what is logged. The request types supply address, body
 * and options through member functions; roundTrip() turns the completion callback into a blocking
 * call, after which the server's recorded requests can be inspected. The fixture gives each test a
 * working directory with a log folder and clears the environment variable that controls logging.
 * Tables of cases cover the header rules, the failures found before sending and the logging rules.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>

#include <iconv.h>

#include "harness/fake_server.hpp"
#include "support/working_directory.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/query.hpp"
#include "vexome/common/record_codec.hpp"

namespace frametest {

struct Answer {
    // A body without rt_cd fails to decode, which the logging tests use to provoke an undecodable
    // answer. msg1 may be missing.
    VEXO_RECORD(Answer, "Answer",
        (std::string, resultCode, "rt_cd"),
        (std::optional<std::string>, message, "msg1"))
};

} // namespace frametest

namespace {

using vexo::HeaderMap;
using vexo::Json;
using vexo::Method;
using vexo::QueryType;
using vexo::testing::FakeServer;
using vexo::testing::ScriptedAnswer;

using frametest::Answer;

// A request whose every requirement the test sets; the defaults are what a record that
// overrides nothing gets.
template <class Result = Answer>
struct TestRequest : vexo::Request<Result> {
    std::string base;
    // The last segment, inquire-price, becomes the end of the log file's name, so the logging
    // tests depend on it.
    std::string path = "/uapi/domestic-stock/v1/quotations/inquire-price";
    Json fields = Json::object();
    Method verb = Method::get;
    QueryType encoding = QueryType::urlEncoded;
    HeaderMap extraHeaders;
    bool mockAvailable = true;
    bool traced = false;
    // Kept as a double because timeout() must return exactly that type; see TimeoutOfAnotherType.
    double seconds = 15;

    // These functions hide the defaults of the base by name, so their return types must match what
    // RequestRecord asks for.
    std::string domain() const { return base; }
    std::string url() const { return path; }
    Json body() const { return fields; }
    Method method() const { return verb; }
    QueryType queryType() const { return encoding; }
    HeaderMap header() const { return extraHeaders; }
    bool isMockAvailable() const { return mockAvailable; }
    bool traceable() const { return traced; }
    double timeout() const { return seconds; }
};

struct MinimalRequest : vexo::Request<Answer> {
    std::string base;
    std::string domain() const { return base; }
    std::string url() const { return "/minimal"; }
    // The keys are listed out of order, so the expected query a=1&b=2 also shows that they are
    // sorted.
    Json body() const { return {{"b", "2"}, {"a", "1"}}; }
};

// Same request, but its answers are kept out of the log even when logging is on or decoding fails.
// Being an aggregate, it can be built straight from a TestRequest, as TokenLikeRequest{request()}.
struct TokenLikeRequest : TestRequest<> {
    static constexpr bool carriesCredential = true;
};

// The customization points the frame calls are checked when the request is sent.
struct WithoutUrl : vexo::Request<Answer> {
    std::string domain() const { return "http://127.0.0.1"; }
    Json body() const { return Json::object(); }
};
// The string version hides the inherited header(), so the check sees the wrong type instead of
// falling back to the default.
struct HeaderOfAnotherType : MinimalRequest {
    std::string header() const { return "appkey: x"; }
};
// An int would convert to double, yet it is refused: the return type has to match, not merely
// convert.
struct TimeoutOfAnotherType : MinimalRequest {
    int timeout() const { return 15; }
};
struct WithoutBody : vexo::Request<Answer> {
    std::string domain() const { return "http://127.0.0.1"; }
    std::string url() const { return "/none"; }
};
// These are settled at compile time. An unsuitable type makes the concept false without stopping
// the build, which is what allows the refusals to be tested.
static_assert(vexo::RequestRecord<MinimalRequest>);
static_assert(vexo::RequestRecord<TestRequest<>>);
static_assert(!vexo::RequestRecord<WithoutUrl>, "a request without a url is refused");
static_assert(!vexo::RequestRecord<HeaderOfAnotherType>, "a header of another type is refused");
static_assert(!vexo::RequestRecord<TimeoutOfAnotherType>, "a timeout of another type is refused");
static_assert(!vexo::RequestRecord<WithoutBody>, "a request without a body is refused");

enum class Side { buy, sell };
constexpr auto codeTable(Side) {
    return vexo::makeCodeTable<Side>("Side", {{Side::buy, "buy", "02"}, {Side::sell, "sell", "01"}});
}

// A body declared as data: fixed texts, members of every kind and a member function.
struct ItemsRequest : vexo::Request<Answer> {
    // The members are plain values read when the body is built, so a test may change them up to
    // the moment of sending.
    std::string base;
    std::string productNo = "005930";
    Side side = Side::sell;
    std::int64_t quantity = 12;

    std::string domain() const { return base; }
    std::string url() const { return "/items"; }
    std::string accountPart() const { return "50123456"; }
    // Each entry pairs a key with either fixed text or a reader for a data member or member
    // function. The list is static and holds no values of its own; they come from the request
    // object when the body is made.
    static constexpr auto bodyItems() {
        using R = ItemsRequest;
        return std::to_array<vexo::RequestItem<R>>({
            {"PDNO", vexo::member<&R::productNo>},
            {"SIDE", vexo::member<&R::side>},
            {"QTY", vexo::member<&R::quantity>},
            {"CANO", vexo::member<&R::accountPart>},
            {"FIXED", "J"},
            {"BLANK", " "},
        });
    }
};

const ScriptedAnswer okAnswer{200, R"({"rt_cd":"0","msg1":"fine"})"};

// Sends a request and blocks until its completion has run. The callback refers to the local
// promise, which stays alive because future.get() waits for it. It relies on the completion being
// called exactly once: without a call this would wait forever, and a second set_value would throw.
template <class R>
vexo::Result<typename R::KResult> roundTrip(const R& request) {
    std::promise<vexo::Result<typename R::KResult>> promise;
    auto future = promise.get_future();
    vexo::query(request, [&](vexo::Result<typename R::KResult> result) { promise.set_value(std::move(result)); });
    return future.get();
}

class RequestFrame : public testing::Test {
protected:
    // A value inherited from the shell would turn logging on for every test, so it is cleared
    // first. The log folder is made by hand because a request does not create it.
    void SetUp() override {
        unsetenv("VEXO_RESPONSE_LOGGABLE");
        std::filesystem::create_directory("log");
        server.answer("/uapi/domestic-stock/v1/quotations/inquire-price", okAnswer);
    }
    // The environment belongs to the whole process, so a value set by one test would otherwise
    // reach the next.
    void TearDown() override { unsetenv("VEXO_RESPONSE_LOGGABLE"); }

    // A fresh copy aimed at this fixture's server; callers adjust the members before sending.
    TestRequest<> request() const {
        TestRequest<> r;
        r.base = server.baseUrl();
        return r;
    }
    // Gives an empty list when the folder is missing, since directory_iterator would throw. The
    // order of entries is unspecified, so the tests index the result only after checking that
    // there is one file.
    static std::vector<std::filesystem::path> logs() {
        std::vector<std::filesystem::path> files;
        if (!std::filesystem::exists("log")) return files;
        for (const auto& entry : std::filesystem::directory_iterator("log")) files.push_back(entry.path());
        return files;
    }

    // Members are constructed before SetUp runs, so the relative path "log" there is resolved
    // after this object exists. It is also declared before the server and therefore destroyed
    // after it.
    vexo::testing::TemporaryWorkingDirectory directory;
    FakeServer server;
};

// Converts UTF-8 to CP949 to build answers in a Korean charset. The buffer is generous: "가" takes
// 3 bytes in UTF-8, so 14 are reserved and 2 are used.
std::string cp949(const std::string& utf8) {
    iconv_t converter = iconv_open("CP949", "UTF-8");
    std::string out(utf8.size() * 2 + 8, '\0');
    // iconv takes a non-const input pointer although it reads the text without changing it.
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* cursor = out.data();
    size_t outLeft = out.size();
    iconv(converter, &in, &inLeft, &cursor, &outLeft);
    iconv_close(converter);
    // iconv lowers outLeft by the bytes it wrote, so the difference is the real length: 14 - 12 =
    // 2 for "가".
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

TEST_F(RequestFrame, QueryItemsAreSortedTextOnlyAndStrictlyEscaped) {
    auto r = request();
    // The third value packs the characters that would break a query if left bare, plus a blank and
    // a Hangul syllable. The last two values are not text.
    r.fields = {{"FID_INPUT_ISCD", "005930"},
                {"FID_COND_MRKT_DIV_CODE", "J"},
                {"fid_lower", "a&b=c+d#e f/가"},
                {"COUNT", 3},
                {"FLAG", true}};
    ASSERT_TRUE(roundTrip(r).ok());
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "GET");
    // Keys are ordered by byte value, so capitals come before fid_lower. A blank becomes %20
    // rather than +, a real + becomes %2B, and 가 is escaped as its three UTF-8 bytes.
    EXPECT_EQ(seen.rawQuery, "FID_COND_MRKT_DIV_CODE=J&FID_INPUT_ISCD=005930&fid_lower=a%26b%3Dc%2Bd%23e%20f%2F%EA%B0%80");
    ASSERT_EQ(seen.query.size(), 3u) << "numbers and booleans are not sent as query items";
    EXPECT_EQ(seen.query[2].second, "a&b=c+d#e f/가");
    EXPECT_TRUE(seen.body.empty());
    // A GET may leave the length out or send 0; both are accepted.
    EXPECT_FALSE(seen.header("Content-Length").has_value() && seen.header("Content-Length") != "0");
}

TEST_F(RequestFrame, RecordThatOverridesNothingIsAPlainGet) {
    server.answer("/minimal", okAnswer);
    MinimalRequest r;
    r.base = server.baseUrl();
    ASSERT_TRUE(roundTrip(r).ok());
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.rawQuery, "a=1&b=2");
    EXPECT_EQ(seen.header("User-Agent"), std::string(vexo::defaultUserAgent));
    // Pins the length of the constant, so that an accidental edit to it shows up here; the line
    // above would follow the change unnoticed.
    EXPECT_EQ(vexo::defaultUserAgent.size(), 117u);
    EXPECT_FALSE(seen.header("Content-Type"));
    EXPECT_FALSE(seen.header("Format"));
}

// Only the news client leaves out the HTTP library's own "Accept"; the broker's and the portals'
// requests keep sending it.
TEST_F(RequestFrame, TheSharedClientKeepsTheLibrarysAcceptHeader) {
    server.answer("/minimal", okAnswer);
    MinimalRequest r;
    r.base = server.baseUrl();
    ASSERT_TRUE(roundTrip(r).ok());
    EXPECT_EQ(server.requests().at(0).header("Accept"), "*/*");
}

// The first two members choose the request; the last two say whether a Content-Length and the JSON
// headers are expected for it.
struct HeaderCase {
    Method method;
    QueryType encoding;
    bool contentLength;
    bool json;
};

class RequestFrameHeaders : public RequestFrame, public testing::WithParamInterface<HeaderCase> {};

TEST_P(RequestFrameHeaders, FrameSetsHeadersByMethodAndEncoding) {
    const auto& c = GetParam();
    auto r = request();
    r.verb = c.method;
    r.encoding = c.encoding;
    // One text and one number, because form encoding drops the number while a JSON body keeps it.
    r.fields = {{"CANO", "12345678"}, {"QTY", 5}};
    ASSERT_TRUE(roundTrip(r).ok());
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, c.method == Method::get ? "GET" : "POST");
    EXPECT_EQ(seen.header("User-Agent"), std::string(vexo::defaultUserAgent));
    // The JSON headers depend on the encoding alone, so a GET declared as JSON carries them as
    // well.
    if (c.json) {
        EXPECT_EQ(seen.header("Content-Type"), "application/json; charset=UTF-8");
        EXPECT_EQ(seen.header("Format"), "JSON");
    } else {
        EXPECT_FALSE(seen.header("Format"));
    }
    if (c.contentLength) {
        // The length is counted in bytes of the body as received.
        EXPECT_EQ(seen.header("Content-Length"), std::to_string(seen.body.size()));
    }
    if (c.method == Method::post && c.encoding == QueryType::json) {
        Json sent = Json::parse(seen.body);
        EXPECT_EQ(sent["QTY"], 5) << "a JSON body keeps numbers";
        EXPECT_EQ(sent["CANO"], "12345678");
        EXPECT_TRUE(seen.rawQuery.empty());
    }
    if (c.method == Method::post && c.encoding == QueryType::urlEncoded) {
        // QTY is missing because the form follows the same text-only rule as the query string.
        EXPECT_EQ(seen.body, "CANO=12345678");
        EXPECT_TRUE(seen.rawQuery.empty());
    }
}

// All four combinations of the two methods and two encodings.
INSTANTIATE_TEST_SUITE_P(Matrix, RequestFrameHeaders,
                         testing::Values(HeaderCase{Method::get, QueryType::urlEncoded, false, false},
                                         HeaderCase{Method::get, QueryType::json, false, true},
                                         HeaderCase{Method::post, QueryType::urlEncoded, true, false},
                                         HeaderCase{Method::post, QueryType::json, true, true}));

TEST_F(RequestFrame, OwnHeadersReplaceOrRemoveTheFramesHeaders) {
    auto r = request();
    r.encoding = QueryType::json;
    // A header with a value replaces the frame's own, one with nullopt removes it, and a new name
    // is added. Format is not mentioned, so it must survive.
    r.extraHeaders = {{"User-Agent", "Custom/1.0"}, {"Content-Type", std::nullopt}, {"tr_id", "FHKST01010100"}};
    ASSERT_TRUE(roundTrip(r).ok());
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.header("User-Agent"), "Custom/1.0");
    EXPECT_FALSE(seen.header("Content-Type"));
    EXPECT_EQ(seen.header("Format"), "JSON");
    EXPECT_EQ(seen.header("tr_id"), "FHKST01010100");
}

TEST_F(RequestFrame, FormPostWithoutTextValuesSendsEmptyBody) {
    auto r = request();
    r.verb = Method::post;
    // Both values are numbers and are dropped, leaving nothing to encode. The request is still a
    // POST and must announce a length of 0.
    r.fields = {{"share", 1}, {"money", 2}};
    ASSERT_TRUE(roundTrip(r).ok());
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.body, "");
    EXPECT_EQ(seen.header("Content-Length"), "0");
}

// expected is the full error text. The other members override the request, apart from an empty
// base, which keeps the server's address.
struct EarlyCase {
    const char* title;
    std::string base; // "" means the fake server's
    std::string path;
    bool mockAvailable;
    HeaderMap headers;
    Json fields;
    Method method;
    QueryType encoding;
    std::string expected;
};

class RequestFrameEarly : public RequestFrame, public testing::WithParamInterface<EarlyCase> {};

TEST_P(RequestFrameEarly, FailsBeforeReturningAndSendsNothing) {
    const auto& c = GetParam();
    auto r = request();
    if (!c.base.empty()) r.base = c.base;
    r.path = c.path;
    r.mockAvailable = c.mockAvailable;
    r.extraHeaders = c.headers;
    r.fields = c.fields;
    r.verb = c.method;
    r.encoding = c.encoding;
    // A plain int and string are enough here: the completion has to run before query returns, so
    // both are read after it has finished.
    int calls = 0;
    std::string error;
    vexo::query(r, [&](vexo::Result<Answer> result) {
        ++calls;
        error = vexo::errorText(result.error());
    });
    EXPECT_EQ(calls, 1) << c.title << ": the completion runs before query returns";
    EXPECT_EQ(error, c.expected) << c.title;
    // Checked as well as the error, since a failure reported after sending would give the same
    // text.
    EXPECT_EQ(server.requestCount(), 0u) << c.title;
}

// The second case breaks two rules at once and fixes their order: the address is checked before
// the mock server. A path starting with @ would, once appended to the base, turn the real host
// into user information and evil.example into the host. A line break in a header value would start
// a new header, and NaN and malformed UTF-8 have no JSON form.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestFrameEarly,
    testing::Values(
        EarlyCase{"mock refusal", "", "/p", false, {}, Json::object(), Method::get, QueryType::json,
                  "unsupportedQueryAtMockServer"},
        EarlyCase{"invalid address wins over mock refusal", "not a url", "/p", false, {}, Json::object(), Method::get,
                  QueryType::json, "invalidUrl"},
        EarlyCase{"path that would change the host", "", "@evil.example/x", true, {}, Json::object(), Method::get,
                  QueryType::urlEncoded, "invalidUrl"},
        EarlyCase{"path with a blank", "", "/a b", true, {}, Json::object(), Method::get, QueryType::urlEncoded,
                  "invalidUrl"},
        EarlyCase{"unsupported scheme", "ftp://127.0.0.1:1", "/p", true, {}, Json::object(), Method::get,
                  QueryType::urlEncoded, "invalidUrl"},
        EarlyCase{"header value with a line break", "", "/p", true, {{"tr_id", "X\r\nHost: evil"}}, Json::object(),
                  Method::get, QueryType::urlEncoded, R"(invalidHeader("tr_id"))"},
        EarlyCase{"JSON body that JSON cannot hold", "", "/p", true, {}, Json{{"v", std::nan("")}}, Method::post,
                  QueryType::json, "invalidJson"},
        EarlyCase{"JSON body with invalid UTF-8", "", "/p", true, {}, Json{{"v", std::string("\xff\xfe")}},
                  Method::post, QueryType::json, "invalidJson"}));

TEST_F(RequestFrame, TraceLinePrintsMethodAndFullAddress) {
    auto r = request();
    r.traced = true;
    r.fields = {{"q", "1"}};
    // Capturing must begin before the first request, as the trace goes to standard output.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(roundTrip(r).ok());
    r.verb = Method::post;
    r.fields = {{"secretish", "body-text"}};
    ASSERT_TRUE(roundTrip(r).ok());
    r.traced = false;
    ASSERT_TRUE(roundTrip(r).ok());
    std::string out = testing::internal::GetCapturedStdout();
    std::string address = server.baseUrl() + r.path;
    // The GET shows its query as part of the address. The POST's fields travel in the body and
    // stay out of the line, and the untraced third request adds nothing.
    EXPECT_EQ(out, "REQUEST GET " + address + "?q=1\nREQUEST POST " + address + "\n");
}

TEST_F(RequestFrame, ThePathGoesOutAsWrittenDotSegmentsIncluded) {
    // The paths below have no answer of their own, so one reply serves them all.
    server.fallback([](const vexo::testing::RecordedRequest&) { return okAnswer; });
    for (const Method verb : {Method::get, Method::post}) {
        for (const std::string path : {"/a/../../b/%2e%2e/%2F/c", "/x/./y/..", "/x/%2E/y"}) {
            // Earlier rounds are forgotten so that the count of one holds for this request alone.
            server.clearRequests();
            auto r = request();
            r.verb = verb;
            r.path = path;
            ASSERT_TRUE(roundTrip(r).ok()) << path;
            const auto sent = server.requests();
            ASSERT_EQ(sent.size(), 1u) << path;
            // Ordinary URL normalisation would shorten these, for example /x/./y/.. to /x/, so the
            // raw path is compared byte for byte.
            EXPECT_EQ(sent.front().rawPath, path);
        }
    }
}

TEST_F(RequestFrame, DecodedAnswerIsHandedBackOnceWithoutALog) {
    // Atomic because the completion may run on another thread while this one reads the count.
    std::atomic<int> calls{0};
    std::promise<void> done;
    vexo::query(request(), [&](vexo::Result<Answer> result) {
        EXPECT_TRUE(result.ok());
        EXPECT_EQ(result.value().message, "fine");
        // The promise is set on the first call alone. Setting it twice would throw inside the
        // completion and hide the extra call that the count is meant to reveal.
        if (++calls == 1) done.set_value();
    });
    done.get_future().wait();
    // Gives a possible second call time to arrive; without the pause the count would be checked
    // too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs().empty());
}

TEST_F(RequestFrame, HttpStatusIsNotExamined) {
    // Status 500 with a decodable body counts as success, so callers must judge the outcome by
    // rt_cd.
    server.answer("/uapi/domestic-stock/v1/quotations/inquire-price", {500, R"({"rt_cd":"1"})"});
    auto result = roundTrip(request());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().resultCode, "1");
}

// files is the number of log files expected, 0 or 1.
struct LogCase {
    const char* title;
    const char* environment; // nullptr: unset
    bool decodable;
    bool credential;
    std::size_t files;
};

class RequestFrameLogs : public RequestFrame, public testing::WithParamInterface<LogCase> {};

TEST_P(RequestFrameLogs, AnswerIsLoggedExactlyWhenAskedOrUndecodable) {
    const auto& c = GetParam();
    if (c.environment) setenv("VEXO_RESPONSE_LOGGABLE", c.environment, 1);
    // Both bodies contain the token, but the second lacks rt_cd and so cannot be decoded.
    const std::string body = c.decodable ? R"({"rt_cd":"0","access_token":"TOKEN-abc"})" : R"({"access_token":"TOKEN-abc"})";
    server.answer("/uapi/domestic-stock/v1/quotations/inquire-price", {200, body});
    // The request type decides whether the answer counts as a credential; the body itself is the
    // same in both branches.
    bool ok = c.credential ? roundTrip(TokenLikeRequest{request()}).ok() : roundTrip(request()).ok();
    EXPECT_EQ(ok, c.decodable) << c.title;
    auto files = logs();
    ASSERT_EQ(files.size(), c.files) << c.title;
    if (c.files == 1) {
        std::string name = files[0].filename().string();
        // Twenty characters precede the underscore, whatever they are; the rest is the last
        // segment of the path and the extension.
        EXPECT_EQ(name.size(), 20 + std::string("_inquire-price.json").size()) << name;
        EXPECT_TRUE(name.ends_with("_inquire-price.json")) << name;
        std::string content = vexo::readWholeFile(files[0]);
        if (c.decodable) {
            // A decoded answer is logged exactly as received. An undecodable one is followed by
            // two line feeds and the error text.
            EXPECT_EQ(content, body);
        } else {
            EXPECT_TRUE(content.starts_with(body + "\n\n")) << content;
            EXPECT_NE(content.find("keyNotFound"), std::string::npos) << content;
        }
    }
}

// The variable counts only as exactly "true" or "1", so "TRUE" and " 1" leave logging off. An
// undecodable answer is logged even when it is unset, but a credential request writes no file in
// either situation.
INSTANTIATE_TEST_SUITE_P(Matrix, RequestFrameLogs,
                         testing::Values(LogCase{"unset, decodable", nullptr, true, false, 0},
                                         LogCase{"unset, undecodable", nullptr, false, false, 1},
                                         LogCase{"true", "true", true, false, 1},
                                         LogCase{"one", "1", true, false, 1},
                                         LogCase{"capitals", "TRUE", true, false, 0},
                                         LogCase{"leading blank", " 1", true, false, 0},
                                         LogCase{"false", "false", true, false, 0},
                                         LogCase{"credential, logging on", "true", true, true, 0},
                                         LogCase{"credential, undecodable", "1", false, true, 0}));

TEST_F(RequestFrame, EnvironmentIsReadForEveryAnswer) {
    ASSERT_TRUE(roundTrip(request()).ok());
    // Set between two requests in one process: only the second is logged, so the value cannot have
    // been cached at the first.
    setenv("VEXO_RESPONSE_LOGGABLE", "1", 1);
    ASSERT_TRUE(roundTrip(request()).ok());
    EXPECT_EQ(logs().size(), 1u);
}

TEST_F(RequestFrame, EmptyBodyIsADecodingFailureLoggedAsTwoLineFeedsAndTheError) {
    server.answer("/uapi/domestic-stock/v1/quotations/inquire-price", {200, ""});
    auto result = roundTrip(request());
    ASSERT_FALSE(result.ok());
    EXPECT_THROW(std::rethrow_exception(result.error()), vexo::DecodingError);
    auto files = logs();
    ASSERT_EQ(files.size(), 1u);
    // With an empty body, the usual layout of body, two line feeds and error starts directly with
    // the line feeds.
    EXPECT_EQ(vexo::readWholeFile(files[0]), "\n\n" + vexo::errorText(result.error()));
}

TEST_F(RequestFrame, MissingLogFolderChangesNothingButTheFile) {
    // The answer {} cannot be decoded and would normally be logged. With the folder gone, the
    // caller still gets the decoding failure, and the folder is not created again.
    std::filesystem::remove_all("log");
    server.answer("/uapi/domestic-stock/v1/quotations/inquire-price", {200, "{}"});
    auto result = roundTrip(request());
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(std::filesystem::exists("log"));
}

TEST_F(RequestFrame, LogNameKeepsOnlySafeCharacters) {
    setenv("VEXO_RESPONSE_LOGGABLE", "1", 1);
    server.fallback([](const auto&) { return okAnswer; });
    auto r = request();
    // The last segment is ..%2F..%2Fescape$name. Dropping % and $ while keeping dots, letters and
    // digits gives ..2F..2Fescapename, which holds no path separator.
    r.path = "/x/..%2F..%2Fescape$name";
    ASSERT_TRUE(roundTrip(r).ok());
    auto files = logs();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].filename().string().ends_with("_..2F..2Fescapename.json")) << files[0];
}

TEST_F(RequestFrame, TextAnswerIsDecodedInTheDeclaredCharset) {
    const std::string korean = "똠방각하 뉴스"; // 똠 exists in CP949 only, not in plain EUC-KR
    server.answer("/list", {200, cp949(korean), "text/html", std::string("EUC-KR")});
    // The byte 0xFF does not begin a character in this charset, so decoding fails at once.
    server.answer("/broken", {200, "\xff\xff\xff", "text/html", std::string("EUC-KR")});
    // With TextResult the completion receives the decoded text itself instead of a record.
    TestRequest<vexo::TextResult> r;
    r.base = server.baseUrl();
    r.path = "/list";
    auto result = roundTrip(r);
    ASSERT_TRUE(result.ok());
    // The server declares EUC-KR, yet the syllable found only in CP949 survives, so the wider
    // charset is used for that name.
    EXPECT_EQ(result.value(), korean);
    r.path = "/broken";
    auto broken = roundTrip(r);
    ASSERT_TRUE(broken.ok()) << "an undecodable text is an empty success";
    EXPECT_EQ(broken.value(), "");
}

TEST_F(RequestFrame, JsonAnswerIsDecodedFromTheRawBytesWhateverTheCharset) {
    // The charset is declared as EUC-KR, but for a record the bytes go to the JSON decoder without
    // conversion.
    server.answer("/uapi/domestic-stock/v1/quotations/inquire-price",
                  {200, R"({"rt_cd":"0","msg1":"ok"})", "application/json", std::string("EUC-KR")});
    auto result = roundTrip(request());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().message, "ok");
}

TEST_F(RequestFrame, TransportFailuresReachTheCompletionWithoutALog) {
    ScriptedAnswer dropped;
    dropped.dropConnection = true;
    server.answer("/drop", dropped);
    ScriptedAnswer slow = okAnswer;
    // Four seconds is well past the timeout of one second set below, so the request ends by timing
    // out.
    slow.delay = std::chrono::milliseconds(4000);
    server.answer("/slow", slow);
    // Logging is on, so the empty folder at the end shows that a request without an answer has
    // nothing to log, not that logging was off.
    setenv("VEXO_RESPONSE_LOGGABLE", "1", 1);
    auto r = request();
    r.path = "/drop";
    auto result = roundTrip(r);
    ASSERT_FALSE(result.ok());
    EXPECT_THROW(std::rethrow_exception(result.error()), vexo::TransportError);
    r.path = "/slow";
    r.seconds = 1;
    auto timedOut = roundTrip(r);
    ASSERT_FALSE(timedOut.ok());
    EXPECT_THROW(std::rethrow_exception(timedOut.error()), vexo::TransportError);
    EXPECT_TRUE(logs().empty());
}

TEST_F(RequestFrame, RedirectIsFollowedOnlyOnTheSameHost) {
    // A second server with its own address, which records whether anything reaches it.
    FakeServer other;
    other.answer("/elsewhere", okAnswer);
    // A relative Location stays on the same server and is followed; the absolute one in the next
    // answer leads to the other server and is refused.
    server.answer("/moved", {302, "", "", std::nullopt, {{"Location", "/uapi/domestic-stock/v1/quotations/inquire-price"}}});
    server.answer("/away", {302, "", "", std::nullopt, {{"Location", other.baseUrl() + "/elsewhere"}}});
    auto r = request();
    r.extraHeaders = {{"appsecret", "SECRET-xyz"}};
    r.path = "/moved";
    auto followed = roundTrip(r);
    ASSERT_TRUE(followed.ok());
    // The last recorded request is the one made after the redirect, and it must still carry the
    // caller's own header.
    EXPECT_EQ(server.requests().back().header("appsecret"), "SECRET-xyz");
    r.path = "/away";
    auto stopped = roundTrip(r);
    ASSERT_FALSE(stopped.ok());
    EXPECT_THROW(std::rethrow_exception(stopped.error()), vexo::RedirectRefusedError);
    EXPECT_EQ(other.requestCount(), 0u) << "headers never reach another host";
}

// send() gives the decoded value directly. A failure that query would pass to the completion is
// thrown to the caller instead, here the mock server refusal.
TEST_F(RequestFrame, BlockingSendReturnsTheValueOrRethrows) {
    EXPECT_EQ(vexo::send(request()).resultCode, "0");
    auto r = request();
    r.mockAvailable = false;
    EXPECT_THROW(vexo::send(r), vexo::GeneralError);
}

TEST_F(RequestFrame, BodyDeclaredAsItemsIsSentInKeyOrder) {
    server.answer("/items", okAnswer);
    ItemsRequest request;
    request.base = server.baseUrl();
    // The values arrive as text: sell becomes its code "01" and 12 becomes "12". A number would be
    // dropped from the query string, so this conversion is what lets QTY be sent.
    EXPECT_EQ(vexo::requestBody(request),
              Json({{"PDNO", "005930"}, {"SIDE", "01"}, {"QTY", "12"}, {"CANO", "50123456"}, {"FIXED", "J"}, {"BLANK", " "}}));
    ASSERT_TRUE(roundTrip(request).ok());
    ASSERT_EQ(server.requests().size(), 1u);
    // The order of declaration is lost: the items are sorted by key, and the single blank is sent
    // as %20 rather than left out.
    EXPECT_EQ(server.requests()[0].rawQuery, "BLANK=%20&CANO=50123456&FIXED=J&PDNO=005930&QTY=12&SIDE=01");
}

VEXO_RECORD_CODEC(frametest::Answer);
