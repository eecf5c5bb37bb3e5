/*
 * Exercises FakeServer over real loopback connections. A test scripts answers by path, by method
 * and path, as a sequence or through a fallback function, sends requests with fetch, and then
 * compares the Reply the client got with the requests the server recorded. Since fetch blocks
 * until the transfer ends, the record can be read right after it. The fixture builds a new server
 * for each test, so scripts and recorded requests do not carry over; the lifetime tests make their
 * own because they destroy one early or need two.
 */
#include "harness/fake_server.hpp"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vexo::testing {
namespace {

using namespace std::chrono_literals;

// One transfer as the client saw it. A 404 still comes with CURLE_OK, because code covers only the
// transport; status stays 0 when no response arrived.
struct Reply {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::vector<std::string> headerLines;

    // The name must match in exact case. The first hit wins, and nullopt means that the header is
    // absent, not that its value is empty.
    std::optional<std::string> header(const std::string& name) const {
        const std::string prefix = name + ": ";
        for (const auto& line : headerLines) {
            if (line.starts_with(prefix)) return line.substr(prefix.size());
        }
        return std::nullopt;
    }
};

// libcurl may deliver a body in several pieces, hence the append. Returning a count other than the
// one received would abort the transfer with a write error.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

size_t appendHeader(char* data, size_t size, size_t count, void* target) {
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // libcurl passes one whole line per call, including the status line and the blank line that
    // ends the headers, which is stored as an empty string.
    static_cast<std::vector<std::string>*>(target)->push_back(line);
    return size * count;
}

// A bare libcurl client, so that the harness is checked independently of the request frame.
Reply fetch(const std::string& url, const std::optional<std::string>& postBody = std::nullopt,
            std::chrono::milliseconds timeout = 10s) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    // libcurl keeps only a pointer to this list, so it has to stay alive until the transfer is
    // over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    Reply reply;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // Without this, libcurl may use signals for timeouts, which does not work with several threads
    // calling fetch at once, as the concurrency test does.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &reply.headerLines);
    // A present body makes the request a POST even when it is empty; nullopt leaves it a GET.
    if (postBody) {
        headers.reset(curl_slist_append(nullptr, "X-Probe: First"));
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
        // POSTFIELDS is not copied, so the string must live through the transfer. The explicit
        // size keeps libcurl from measuring it with strlen.
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, postBody->c_str());
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
    }
    reply.code = curl_easy_perform(curl.get());
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

ScriptedAnswer bodyOnly(std::string body) {
    ScriptedAnswer answer;
    answer.body = std::move(body);
    return answer;
}

class FakeServerTest : public ::testing::Test {
protected:
    FakeServer server;
};

TEST_F(FakeServerTest, RecordsQueryInWireOrderRawAndDecoded) {
    // Covers the decoding rules in one query: %EA%B0%80 becomes three bytes, a bare + stays a
    // plus, %2B becomes one too, the empty piece between && is skipped, flag gets an empty value,
    // and the malformed %zz and %4 pass through unchanged.
    const std::string raw = "b=2&a=%EA%B0%80+x&c=%2B&flag&&bad=%zz%4";
    ASSERT_EQ(fetch(server.baseUrl() + "/quotations/inquire-price?" + raw).code, CURLE_OK);

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/quotations/inquire-price");
    EXPECT_EQ(seen[0].rawQuery, raw);
    const NameValues expected{{"b", "2"}, {"a", "\xEA\xB0\x80+x"}, {"c", "+"}, {"flag", ""}, {"bad", "%zz%4"}};
    EXPECT_EQ(seen[0].query, expected);
    EXPECT_EQ(seen[0].queryItem("c"), "+");
    EXPECT_EQ(seen[0].queryItem("B"), std::nullopt);
    EXPECT_EQ(seen[0].header("content-length"), std::nullopt);
}

TEST_F(FakeServerTest, RecordsNoQueryAsEmpty) {
    ASSERT_EQ(fetch(server.baseUrl() + "/plain").code, CURLE_OK);
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rawQuery, "");
    EXPECT_TRUE(seen[0].query.empty());
}

TEST_F(FakeServerTest, RecordsFormBodyAndHeaders) {
    const std::string body = "Z_1=1&name=x+y%26z&empty=";
    ASSERT_EQ(fetch(server.baseUrl() + "/getJsonData.cmd", body).code, CURLE_OK);

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, body);
    // In a form body + means a space, unlike in the query above, and %26 becomes an & that does
    // not split the field.
    const NameValues expected{{"Z_1", "1"}, {"name", "x y&z"}, {"empty", ""}};
    EXPECT_EQ(seen[0].formItems(), expected);
    // Header lookup ignores case, while queryItem does not find "b" under "B".
    EXPECT_EQ(seen[0].header("content-LENGTH"), std::to_string(body.size()));
    EXPECT_EQ(seen[0].header("x-probe"), "First");
    // fetch sends no such header, so finding it would mean that the server put an entry of its own
    // among the client's.
    for (const auto& [name, value] : seen[0].headers) EXPECT_NE(name, "REMOTE_ADDR");
}

TEST_F(FakeServerTest, SendsScriptedStatusBodyAndHeaders) {
    const std::string cp949 = "\xC7\xD1\xB1\xB9 \xB0\xA1";  // not valid UTF-8
    ScriptedAnswer page;
    page.status = 500;
    page.body = cp949;
    page.contentType = "text/html";
    page.charset = "EUC-KR";
    page.headers = {{"X-Extra", "yes"}};
    server.answer("/page", page);

    const Reply reply = fetch(server.baseUrl() + "/page");
    ASSERT_EQ(reply.code, CURLE_OK);
    EXPECT_EQ(reply.status, 500);
    // The charset is only a label in the header: the body bytes have to arrive without any
    // conversion.
    EXPECT_EQ(reply.body, cp949);
    EXPECT_EQ(reply.header("Content-Type"), "text/html; charset=EUC-KR");
    EXPECT_EQ(reply.header("X-Extra"), "yes");
}

TEST_F(FakeServerTest, ContentTypeHeaderFollowsScript) {
    struct Case {
        std::string contentType;
        std::optional<std::string> charset;
        std::optional<std::string> expected;
    };
    // An empty content type means no header at all, not one with an empty value. A charset is
    // appended only when there is one.
    const std::vector<Case> cases{
        {"application/json", std::nullopt, "application/json"},
        {"application/json", "UTF-8", "application/json; charset=UTF-8"},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ScriptedAnswer answer = bodyOnly("{}");
        answer.contentType = c.contentType;
        answer.charset = c.charset;
        server.answer("/typed", answer);
        const Reply reply = fetch(server.baseUrl() + "/typed");
        ASSERT_EQ(reply.code, CURLE_OK);
        EXPECT_EQ(reply.header("Content-Type"), c.expected) << "content type '" << c.contentType << "'";
        EXPECT_EQ(reply.body, "{}");
    }
}

TEST_F(FakeServerTest, MethodScriptWinsAndLaterScriptReplaces) {
    // The script without a method answers whatever the POST script does not. The second POST
    // script takes the place of the first and does not queue behind it.
    server.answer("/auth", bodyOnly("any"));
    server.answer("POST", "/auth", bodyOnly("first"));
    server.answer("POST", "/auth", bodyOnly("post"));

    EXPECT_EQ(fetch(server.baseUrl() + "/auth", "").body, "post");
    EXPECT_EQ(fetch(server.baseUrl() + "/auth").body, "any");

    server.answer("/auth", bodyOnly("replaced"));
    EXPECT_EQ(fetch(server.baseUrl() + "/auth").body, "replaced");
}

TEST_F(FakeServerTest, SequenceIsUsedInOrderAndLastRepeats) {
    server.answerSequence("/list", {bodyOnly("1"), bodyOnly("2"), bodyOnly("3")});
    std::vector<std::string> bodies;
    // Five requests against three answers run past the end of the list, so the fourth and fifth
    // get "3" again.
    for (int i = 0; i < 5; ++i) bodies.push_back(fetch(server.baseUrl() + "/list").body);
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2", "3", "3", "3"}));
}

TEST_F(FakeServerTest, FallbackRoutesUnscriptedRequests) {
    // With neither script nor fallback the answer is an empty 404, yet the request is recorded,
    // which is why the count below is 3 and not 2.
    const Reply before = fetch(server.baseUrl() + "/getJsonData.cmd", "bld=A");
    EXPECT_EQ(before.code, CURLE_OK);
    EXPECT_EQ(before.status, 404);
    EXPECT_EQ(before.body, "");

    server.fallback([](const RecordedRequest& request) {
        for (const auto& [name, value] : request.formItems()) {
            if (name == "bld") return bodyOnly("route " + value);
        }
        ScriptedAnswer missing;
        missing.status = 400;
        return missing;
    });
    EXPECT_EQ(fetch(server.baseUrl() + "/getJsonData.cmd", "x=1&bld=B").body, "route B");
    EXPECT_EQ(fetch(server.baseUrl() + "/getJsonData.cmd", "x=1").status, 400);
    EXPECT_EQ(server.requestCount(), 3u);

    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(FakeServerTest, DelayedAnswerArrivesAfterItsDelay) {
    ScriptedAnswer slow = bodyOnly("late");
    slow.delay = 300ms;
    server.answer("/slow", slow);

    const auto start = std::chrono::steady_clock::now();
    const Reply reply = fetch(server.baseUrl() + "/slow");
    // Only the lower bound is checked, since a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(reply.code, CURLE_OK);
    EXPECT_EQ(reply.body, "late");
}

TEST_F(FakeServerTest, DelayBeyondClientTimeoutIsATimeout) {
    ScriptedAnswer slow = bodyOnly("never seen");
    // The client gives up after 200 ms, so the fixture's server is destroyed with most of this
    // delay still to run.
    slow.delay = 5s;
    server.answer("/slow", slow);
    EXPECT_EQ(fetch(server.baseUrl() + "/slow", std::nullopt, 200ms).code, CURLE_OPERATION_TIMEDOUT);
}

TEST_F(FakeServerTest, DroppedConnectionIsATransportError) {
    ScriptedAnswer drop;
    drop.dropConnection = true;
    server.answer("/drop", drop);

    const Reply reply = fetch(server.baseUrl() + "/drop");
    // This code means that the connection was accepted and then closed without a single byte,
    // unlike a refused one. The request is still recorded.
    EXPECT_EQ(reply.code, CURLE_GOT_NOTHING);
    EXPECT_TRUE(reply.headerLines.empty());
    EXPECT_EQ(server.requestCount(), 1u);

    server.answer("/drop", bodyOnly("back"));
    EXPECT_EQ(fetch(server.baseUrl() + "/drop").body, "back");
}

TEST_F(FakeServerTest, AnswersConcurrentRequests) {
    constexpr int clients = 4;
    std::mutex mutex;
    std::condition_variable arrived;
    int waiting = 0;
    // Each answer waits until every client is in, which only a server that serves them at once can reach.
    server.fallback([&](const RecordedRequest&) {
        std::unique_lock lock(mutex);
        ++waiting;
        arrived.notify_all();
        // Waiting releases the mutex so that the other handlers can get in. The 5 s bound lets a
        // server that works one by one answer "alone" instead of hanging.
        const bool all = arrived.wait_for(lock, 5s, [&] { return waiting == clients; });
        ScriptedAnswer answer = bodyOnly(all ? "together" : "alone");
        return answer;
    });

    std::vector<std::future<Reply>> replies;
    for (int i = 0; i < clients; ++i) {
        // The async policy forces a thread for each client; a deferred call would run only at
        // get(), one after another. The index is copied because the loop changes it.
        replies.push_back(std::async(std::launch::async, [&, i] {
            return fetch(server.baseUrl() + "/c?n=" + std::to_string(i));
        }));
    }
    for (auto& reply : replies) EXPECT_EQ(reply.get().body, "together");
    EXPECT_EQ(server.requestCount(), static_cast<std::size_t>(clients));
}

TEST(FakeServerLifetime, DestructionCutsPendingDelayShort) {
    auto server = std::make_unique<FakeServer>();
    ScriptedAnswer stuck = bodyOnly("x");
    stuck.delay = 60s;
    server->answer("/stuck", stuck);
    const std::string url = server->baseUrl() + "/stuck";
    // The url is copied because the server is destroyed while this thread still runs. The loop
    // below waits until the request has arrived, so that there is a pending delay to cut.
    auto pending = std::async(std::launch::async, [url] { return fetch(url, std::nullopt, 30s); });
    while (server->requestCount() == 0) std::this_thread::sleep_for(5ms);

    const auto start = std::chrono::steady_clock::now();
    server.reset();
    // 10 s leaves room for a slow machine but is well below the 30 s client timeout and the 60 s
    // delay, so neither can have simply run out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    pending.get();
}

TEST(FakeServerLifetime, ServersGetTheirOwnPorts) {
    FakeServer first;
    FakeServer second;
    EXPECT_GT(first.port(), 0);
    // Both servers are alive at the same time, so they cannot share a port.
    EXPECT_NE(first.port(), second.port());
    EXPECT_EQ(first.baseUrl(), "http://127.0.0.1:" + std::to_string(first.port()));
    first.answer("/who", bodyOnly("first"));
    second.answer("/who", bodyOnly("second"));
    EXPECT_EQ(fetch(second.baseUrl() + "/who").body, "second");
    EXPECT_EQ(fetch(first.baseUrl() + "/who").body, "first");
}

}  // namespace
}  // namespace vexo::testing
