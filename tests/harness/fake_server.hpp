#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vexo::testing {

using NameValues = std::vector<std::pair<std::string, std::string>>;

// One request as the fake service saw it.
struct RecordedRequest {
    std::string method;
    std::string path;      // decoded, without query
    std::string rawPath;   // as sent, escapes kept, without query
    std::string rawQuery;  // after '?', still percent-encoded; "" when none
    NameValues query;      // decoded ('+' stays '+'), in wire order
    // httplib keeps headers in a case-insensitively sorted multimap, so the order in which the
    // client sent them is lost; names keep the spelling they had on the wire.
    NameValues headers;
    std::string body;

    std::optional<std::string> header(std::string_view name) const;  // case-insensitive, first match
    std::optional<std::string> queryItem(std::string_view name) const;
    NameValues formItems() const;  // body as application/x-www-form-urlencoded ('+' is a space)
};

struct ScriptedAnswer {
    int status = 200;
    std::string body;  // sent byte for byte
    std::string contentType = "application/json";  // "" with no charset sends no Content-Type
    std::optional<std::string> charset;  // appended as "; charset=<x>"
    NameValues headers;
    std::chrono::milliseconds delay{0};
    bool dropConnection = false;  // close the socket without sending a single byte
    // Above zero: the body goes out one byte per interval (its length announced up front).
    std::chrono::milliseconds dripInterval{0};
    // The body goes out in chunked transfer encoding, its length never announced.
    bool chunked = false;
};

// Percent-decodes one query or form component; a malformed escape is kept as it stands.
std::string percentDecode(std::string_view text, bool plusIsSpace);
// Splits "a=1&b=2" into decoded pairs in order; an item without '=' has an empty value.
NameValues parseUrlEncoded(std::string_view text, bool plusIsSpace);

// A scripted HTTP service on 127.0.0.1 with an ephemeral port, served from its own threads.
class FakeServer {
public:
    FakeServer();
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int port() const;
    std::string baseUrl() const;

    // Later scripts for the same key replace earlier ones; method+path wins over path alone.
    void answer(const std::string& path, ScriptedAnswer answer);
    void answer(const std::string& method, const std::string& path, ScriptedAnswer answer);
    // Used one per request in order; the last one repeats.
    void answerSequence(const std::string& path, std::vector<ScriptedAnswer> answers);
    // Asked when no script matches; without it the answer is 404 with an empty body.
    void fallback(std::function<ScriptedAnswer(const RecordedRequest&)> route);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    void clearRequests();

private:
    struct Script {
        std::vector<ScriptedAnswer> answers;
        std::size_t next = 0;
    };
    using ScriptKey = std::pair<std::string, std::string>;  // method ("" for any), path

    void handle(const httplib::Request& req, httplib::Response& res);
    ScriptedAnswer pick(const RecordedRequest& request);
    // Cut short when the server stops, so that no pending answer can hold up the destructor.
    void waitUnlessStopping(std::chrono::milliseconds delay);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_ = false;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopping_cv_;
    bool stopping_ = false;
    std::map<ScriptKey, Script> scripts_;
    std::function<ScriptedAnswer(const RecordedRequest&)> fallback_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace vexo::testing
