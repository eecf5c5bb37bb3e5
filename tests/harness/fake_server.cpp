/*
 * Serves scripted HTTP answers on a loopback port and records each request it gets. A request goes
 * through handle(): it is recorded, pick() chooses an answer by method and path or asks the
 * fallback, and the answer is then delayed, dropped, dripped, chunked or sent whole. Handlers run
 * on httplib's threads, so scripts, fallback, recorded requests and the stopping flag share one
 * mutex. The free functions decode URL-encoded text for the recorded requests. The destructor
 * wakes waiting handlers before it stops the server and joins the listening thread.
 */
#include "harness/fake_server.hpp"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "vexome/common/text.hpp"

namespace vexo::testing {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from `b` as `a`
    // has. The unsigned char parameters matter too: tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The first match wins when a name is repeated. An item present with an empty value gives an empty
// string, an absent one nullopt.
std::optional<std::string> firstNamed(const NameValues& items, std::string_view name, bool ignoreCase) {
    for (const auto& [key, value] : items) {
        if (ignoreCase ? equalsIgnoringCase(key, name) : key == name) return value;
    }
    return std::nullopt;
}

// The digit's value, or -1 for any other character: '7' gives 7, 'b' gives 11.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// httplib puts the peer's and its own address among the request headers; they never came over the wire.
// httplib labels every non-empty body "text/plain" unless it carries a type; this marker asks the
// post-routing step, which runs after that default, to take the type out again.
constexpr const char* kNoContentType = "X-Fake-Server-No-Content-Type";

bool isAddedByHttplib(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

// The port in host byte order. Sockets of other families give -1, which matches no real port.
int inetPort(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// httplib hands its handlers no socket, so the accepted connection is found among the process's
// descriptors by its two ports. The handler is still running, so the descriptor cannot be closed under us.
std::optional<int> connectionSocket(int localPort, int peerPort) {
    std::error_code error;
    // With the error_code overload a folder that can't be opened gives an empty loop, hence
    // nullopt, instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/fd", error)) {
        char* end = nullptr;
        const std::string name = entry.path().filename().string();
        const long fd = std::strtol(name.c_str(), &end, 10);
        if (end == name.c_str() || *end != '\0') continue;
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (::getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        // Fails for the listening socket, which has the same local port but no peer.
        if (::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        // Both ports have to match in this order. If the client lives in the same process, its end
        // of the connection is among the descriptors too, with the two ports swapped.
        if (inetPort(local) == localPort && inetPort(peer) == peerPort) return static_cast<int>(fd);
    }
    return std::nullopt;
}

RecordedRequest record(const httplib::Request& req) {
    RecordedRequest request;
    request.method = req.method;
    request.path = req.path;
    // For "/a%20b?x=1" the raw path is "/a%20b" and the raw query "x=1". Without a '?' the whole
    // target is the raw path and the query stays empty.
    const auto mark = req.target.find('?');
    request.rawPath = req.target.substr(0, mark);
    if (mark != std::string::npos) request.rawQuery = req.target.substr(mark + 1);
    // A '+' in the query stays a plus here, while formItems() reads it as a space.
    request.query = parseUrlEncoded(request.rawQuery, false);
    for (const auto& [name, value] : req.headers) {
        if (!isAddedByHttplib(name)) request.headers.emplace_back(name, value);
    }
    request.body = req.body;
    return request;
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    return firstNamed(headers, name, true);
}

std::optional<std::string> RecordedRequest::queryItem(std::string_view name) const {
    return firstNamed(query, name, false);
}

NameValues RecordedRequest::formItems() const {
    return parseUrlEncoded(body, true);
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must be there and valid, otherwise the '%' is copied as it stands: "100%"
        // and "%zz" come out unchanged. "%2B" becomes 2 * 16 + 11 = 43, a '+', which is appended
        // directly and so never turned into a space.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            decoded.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            decoded.push_back(' ');
        } else {
            decoded.push_back(c);
        }
    }
    return decoded;
}

// Splits before decoding, so an escaped '&' or '=' stays part of its name or value. Only the first
// '=' separates: "k=a%2B/=" gives the name "k" and the value "a+/=". A piece without '=' becomes a
// name with an empty value.
NameValues parseUrlEncoded(std::string_view text, bool plusIsSpace) {
    NameValues items;
    for (const std::string& piece : vexo::nonEmptyPieces(text, '&')) {
        const std::string_view item = piece;
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            items.emplace_back(percentDecode(item, plusIsSpace), std::string());
        } else {
            items.emplace_back(percentDecode(item.substr(0, equals), plusIsSpace),
                               percentDecode(item.substr(equals + 1), plusIsSpace));
        }
    }
    return items;
}

FakeServer::FakeServer() : server_(std::make_unique<httplib::Server>()) {
    // A dropped connection makes httplib write to a shut socket; that must not kill the test process.
    static std::once_flag ignoreBrokenPipes;
    // The signal setting holds for the whole process, so once is enough however many servers are
    // made.
    std::call_once(ignoreBrokenPipes, [] { std::signal(SIGPIPE, SIG_IGN); });

    // One request per connection: an idle kept-alive connection would hold a worker thread, and so
    // the destructor, for httplib's whole keep-alive timeout.
    server_->set_keep_alive_max_count(1);
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Patch(".*", handler);
    server_->Delete(".*", handler);
    server_->Options(".*", handler);
    server_->set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.has_header(kNoContentType)) return;
        res.headers.erase(kNoContentType);
        res.headers.erase("Content-Type");
    });

    // Binding here, before the thread starts, makes the port known when the constructor returns. A
    // failure throws while there is no thread yet to join.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("fake server: cannot bind 127.0.0.1");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Lets the wait below finish if listening fails at once; is_running() alone might never
        // become true.
        listenEnded_ = true;
    });
    // stop() does nothing before the accept loop runs, so the destructor must not be reachable earlier.
    while (!server_->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters: handlers sleeping in a delay or between dripped bytes are woken first, since
// the join would otherwise last until their waits ran out. The flag is set under the mutex so that
// no waiter can miss it between its check and its sleep.
FakeServer::~FakeServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopping_cv_.notify_all();
    server_->stop();
    thread_.join();
}

int FakeServer::port() const {
    return port_;
}

std::string FakeServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void FakeServer::answer(const std::string& path, ScriptedAnswer answer) {
    answerSequence(path, {std::move(answer)});
}

// Replaces an earlier script for the same method and path. It takes precedence over an answer set
// for the path alone.
void FakeServer::answer(const std::string& method, const std::string& path, ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    scripts_[{method, path}] = Script{{std::move(answer)}, 0};
}

void FakeServer::answerSequence(const std::string& path, std::vector<ScriptedAnswer> answers) {
    // pick() indexes the answers without checking, so each stored script needs at least one.
    if (answers.empty()) throw std::invalid_argument("fake server: empty answer sequence for " + path);
    std::lock_guard lock(mutex_);
    // The empty method is the key for "whatever the method", which pick() tries second.
    scripts_[{"", path}] = Script{std::move(answers), 0};
}

void FakeServer::fallback(std::function<ScriptedAnswer(const RecordedRequest&)> route) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(route);
}

std::vector<RecordedRequest> FakeServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FakeServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// Forgets the requests only; a sequence goes on from where it was.
void FakeServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// The last answer of a sequence repeats: with A and B scripted, four requests get A, B, B, B.
// Looking up and moving on happen under one lock, so concurrent requests can't both take the same
// step.
ScriptedAnswer FakeServer::pick(const RecordedRequest& request) {
    std::function<ScriptedAnswer(const RecordedRequest&)> route;
    {
        std::lock_guard lock(mutex_);
        for (const ScriptKey& key : {ScriptKey{request.method, request.path}, ScriptKey{"", request.path}}) {
            const auto found = scripts_.find(key);
            if (found == scripts_.end()) continue;
            Script& script = found->second;
            const ScriptedAnswer& chosen = script.answers[script.next];
            if (script.next + 1 < script.answers.size()) ++script.next;
            // Returned by value, and copied while the lock is still held; the reference points
            // into a script that another call may replace.
            return chosen;
        }
        route = fallback_;
    }
    // Called unlocked so that a route may look at the server itself.
    if (route) return route(request);
    ScriptedAnswer notFound;
    notFound.status = 404;
    // An empty type makes handle() send no Content-Type at all.
    notFound.contentType.clear();
    return notFound;
}

// Returns early once the destructor has begun, and at once if it already had. It doesn't say which
// happened, so a caller that has to know checks `stopping_` itself.
void FakeServer::waitUnlessStopping(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    stopping_cv_.wait_for(lock, delay, [this] { return stopping_; });
}

void FakeServer::handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest request = record(req);
    {
        // Recorded before answering, so a client that has its answer always finds its request here.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    const ScriptedAnswer chosen = pick(request);
    // Comes before the drop, so a connection can also be cut after a delay.
    if (chosen.delay.count() > 0) waitUnlessStopping(chosen.delay);

    if (chosen.dropConnection) {
        // Shut down but not closed: the descriptor is still httplib's, and closing it here would
        // free its number for reuse while httplib goes on using it.
        if (const auto fd = connectionSocket(port_, req.remote_port)) {
            ::shutdown(*fd, SHUT_RDWR);
            return;
        }
        // Answers with an error rather than the scripted reply, so that a drop that didn't happen
        // shows up in the test.
        res.status = 500;
        res.body = "fake server: connection to drop not found";
        return;
    }

    res.status = chosen.status;
    std::string contentType = chosen.contentType;
    // Type "text/html" with charset "utf-8" gives "text/html; charset=utf-8"; with an empty type
    // the header is just "charset=utf-8".
    if (chosen.charset) contentType += (contentType.empty() ? "" : "; ") + ("charset=" + *chosen.charset);
    if (chosen.dripInterval.count() > 0) {
        // Sends one byte per interval, so 5 bytes at 100 ms take about half a second. The full
        // length is announced up front. The body is copied into the callback because httplib calls
        // it after this handler has returned and `chosen` is gone.
        res.set_content_provider(chosen.body.size(), contentType,
                                 [this, body = chosen.body, interval = chosen.dripInterval](
                                     std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     waitUnlessStopping(interval);
                                     {
                                         std::lock_guard lock(mutex_);
                                         // Aborts the transfer; otherwise the rest would rush out
                                         // with the waits now returning at once.
                                         if (stopping_) return false;
                                     }
                                     return sink.write(body.data() + offset, 1);
                                 });
    } else if (chosen.chunked) {
        res.set_chunked_content_provider(contentType, [body = chosen.body](std::size_t offset, httplib::DataSink& sink) {
            constexpr std::size_t piece = 1024;
            // Called again with the offset reached so far: 2500 bytes go out as 1024, 1024 and
            // 452, and the call at offset 2500 ends the answer. An empty body ends on the first
            // call.
            if (offset >= body.size()) {
                sink.done();
                return true;
            }
            return sink.write(body.data() + offset, std::min(piece, body.size() - offset));
        });
    } else {
        res.body = chosen.body;
    }
    if (contentType.empty()) {
        res.set_header(kNoContentType, "1");
    } else {
        res.set_header("Content-Type", contentType);
    }
    for (const auto& [name, value] : chosen.headers) res.set_header(name, value);
}

}  // namespace vexo::testing
