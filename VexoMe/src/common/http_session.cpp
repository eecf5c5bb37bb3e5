/*
 * Runs HTTP transfers in the background on one worker thread per session, driving libcurl's multi
 * interface. A started transfer is queued under a mutex; the worker takes it over, sets up an easy
 * handle, and hands the result to the transfer's callback on that same thread. Redirects are not
 * left to libcurl: each one is checked here and, when allowed, launched again as a fresh request
 * within the original time limit. Answer size, idle time and total time are all bounded, and
 * failures reach the callback as an exception pointer inside the outcome.
 */
#include "vexome/common/http_session.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include <strings.h>

#include <curl/curl.h>

#include "vexome/common/text.hpp"

namespace vexo {

namespace {

// Global initialisation has to be finished before other libcurl calls. With call_once, a second
// session built at the same moment waits for it instead of running ahead.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct ShareDeleter {
    void operator()(CURLSH* share) const { curl_share_cleanup(share); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

// Scheme and host are lowered because their case carries no meaning, and the scheme's default port
// is filled in. An https address without a port therefore equals one that names port 443. Empty
// when libcurl cannot parse the address.
std::optional<Origin> originOf(const std::string& url) {
    UrlHandle handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    auto part = [&](CURLUPart which, unsigned flags) -> std::string {
        char* text = nullptr;
        if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK || !text) return {};
        std::string value(text);
        curl_free(text);
        return value;
    };
    Origin origin{part(CURLUPART_SCHEME, 0), part(CURLUPART_HOST, 0), part(CURLUPART_PORT, CURLU_DEFAULT_PORT)};
    for (auto& c : origin.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : origin.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return origin;
}

// The value of the first "; charset = value" parameter (quotes around it dropped), by a plain
// scan: a header of any length costs one pass and no stack.
std::string charsetOf(const char* contentType) {
    if (!contentType) return {};
    const std::string_view text(contentType);
    const auto skipBlanks = [&](std::size_t at) {
        while (at < text.size() && isAsciiSpace(text[at])) ++at;
        return at;
    };
    constexpr std::string_view name = "charset";
    for (std::size_t semicolon = text.find(';'); semicolon != std::string_view::npos;
         semicolon = text.find(';', semicolon + 1)) {
        std::size_t at = skipBlanks(semicolon + 1);
        // The first test keeps strncasecmp inside the text; at never exceeds text.size(), so the
        // subtraction cannot wrap.
        if (text.size() - at < name.size() || strncasecmp(text.data() + at, name.data(), name.size()) != 0) continue;
        at = skipBlanks(at + name.size());
        // Also rejects longer names that merely begin with "charset", such as "charsets=x".
        if (at == text.size() || text[at] != '=') continue;
        at = skipBlanks(at + 1);
        if (at < text.size() && text[at] == '"') ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != '"' && text[end] != ';' && !isAsciiSpace(text[end])) ++end;
        // An empty value does not end the search; a later charset parameter may still supply one.
        // For example, text/html; charset=; Charset = "utf-8" gives utf-8.
        if (end > at) return std::string(text.substr(at, end - at));
    }
    return {};
}

constexpr int maxRedirects = 10;

template <class E>
HttpOutcome failed(E error) {
    HttpOutcome outcome;
    // make_exception_ptr stores the static type E, so callers pass the concrete error type. The
    // pointer lets an error made on the worker thread be rethrown on another one.
    outcome.error = std::make_exception_ptr(std::move(error));
    return outcome;
}

std::string originText(const Origin& origin) { return origin.scheme + "://" + origin.host + ":" + origin.port; }

using Clock = std::chrono::steady_clock;

} // namespace

// One transfer in flight, with everything libcurl reads from while it runs.
struct Flight {
    // Rewritten by followRedirect, so after a redirect it describes the current request and no
    // longer the one the caller gave.
    HttpTransfer transfer;
    std::function<void(HttpOutcome)> onDone;
    EasyHandle easy;
    HeaderList headers;
    std::string received;
    // Copied from the session's options because collect is a static callback that sees nothing but
    // the flight.
    std::size_t maxAnswerBytes = 0;
    bool tooLarge = false;
    // Set when the first request goes out; redirects share the time that is left.
    std::optional<Clock::time_point> deadline;
    int redirects = 0;
};

// What is done with an answer whose status is a redirect.
enum class RedirectStep { none, follow, refuseOtherOrigin, refuseTooMany };
struct RedirectDecision {
    RedirectStep step;
    std::string refusedOrigin; // for refuseOtherOrigin
};

// The worker thread alone launches and completes transfers and runs callbacks. Other threads only
// append to waiting_ under mutex_, wake the multi handle, or set stopping_.
class HttpSession::Engine {
public:
    explicit Engine(Options options) : options_(options) {
        initialiseCurlOnce();
        multi_ = curl_multi_init();
        if (options_.keepsCookies) {
            cookies_.reset(curl_share_init());
            curl_share_setopt(cookies_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        }
        // Started last, because run uses multi_ and cookies_ at once and without a lock.
        worker_ = std::thread([this] { run(); });
    }

    ~Engine() {
        // Set before the wakeup, so that the worker, once roused from its poll, sees it and leaves
        // the loop. The destructor must not run inside a callback: the worker would be joining
        // itself.
        stopping_ = true;
        curl_multi_wakeup(multi_);
        worker_.join();
        // Reached only after the join, so flying_ needs no lock. Easy handles leave the multi
        // handle before either is cleaned up, and they are gone before the cookie share they use.
        // Callbacks of transfers still queued or in flight are not called.
        for (auto& flight : flying_) curl_multi_remove_handle(multi_, flight->easy.get());
        flying_.clear();
        curl_multi_cleanup(multi_);
    }

    void start(HttpTransfer transfer, std::function<void(HttpOutcome)> onDone) {
        auto flight = std::make_unique<Flight>();
        flight->transfer = std::move(transfer);
        flight->onDone = std::move(onDone);
        {
            std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(flight));
        }
        // Cuts the worker's poll short; otherwise a new transfer could sit in the queue for up to
        // a second.
        curl_multi_wakeup(multi_);
    }

    // Lets a caller detect that it is inside a callback. Blocking there on another transfer of
    // this session would never end, since the blocked thread is the one that moves it forward.
    bool isCallbackThread() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    static size_t collect(char* data, size_t size, size_t count, void* target) {
        auto& flight = *static_cast<Flight*>(target);
        const std::size_t bytes = size * count;
        // Compares with the room left rather than adding, so nothing can overflow or wrap. With a
        // limit of 100 and 90 received, a piece of 20 exceeds the room of 10 and is refused whole.
        if (bytes > flight.maxAnswerBytes - std::min(flight.maxAnswerBytes, flight.received.size())) {
            flight.tooLarge = true;
            return 0; // ends the transfer with a write error
        }
        flight.received.append(data, bytes);
        return bytes;
    }

    // Sets up the easy handle for the flight's current request; false when libcurl refuses it.
    bool prepare(Flight& flight) {
        // Runs again for each redirect: the old handle is freed and the body of the redirect
        // answer is dropped, while the deadline stays.
        flight.easy.reset(curl_easy_init());
        flight.received.clear();
        flight.maxAnswerBytes = options_.maxAnswerBytes;
        if (!flight.deadline)
            flight.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(flight.transfer.totalTimeout));
        CURL* easy = flight.easy.get();
        if (!easy) return false;
        const auto& transfer = flight.transfer;
        curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
        // The path goes out as traced: libcurl would otherwise drop "." and ".." segments.
        curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects come back as ordinary answers, so that followRedirect can judge them before
        // anything is sent to the new address.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for its timeouts, which would be unsound in a program
        // with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Engine::collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &flight);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &flight);
        // The timeout is an idle limit: the transfer fails when nothing arrives for that long.
        long seconds = std::max(1L, static_cast<long>(std::ceil(transfer.timeout)));
        // Whole seconds, rounded up and at least 1: 2.5 becomes 3 and 0.2 becomes 1. Zero would
        // select libcurl's default connect timeout and switch the low-speed check off.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, seconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
        // The total limit holds however slowly the bytes trickle in.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*flight.deadline - Clock::now());
        // At least 1 ms, because 0 means no limit to libcurl. A redirect that arrives after the
        // deadline thus times out at once instead of running without end.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(1, left.count())));
        // Stops early when the server announces too large a size; collect catches answers that
        // announce none or grow when decoded.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxAnswerBytes));
        // Each request has a new easy handle, so cookies survive from one to the next only through
        // the share.
        if (cookies_) {
            curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
            curl_easy_setopt(easy, CURLOPT_SHARE, cookies_.get());
        }
        if (transfer.method == "POST") {
            const std::string& body = transfer.body ? *transfer.body : empty_;
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            // libcurl keeps this pointer without copying the bytes. They live in the flight or in
            // empty_, both of which outlast the handle's use of them. The explicit size lets a
            // body contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        } else {
            // Any method other than the exact text "POST" ends up here, so supporting another one
            // needs its own branch.
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        curl_slist* list = nullptr;
        bool namesAccept = false;
        for (const auto& [name, value] : transfer.headers) {
            namesAccept = namesAccept || strcasecmp(name.c_str(), "Accept") == 0;
            // A transfer that asks for compressed answers gets them decoded; the header alone
            // would leave the body compressed.
            if (value && strcasecmp(name.c_str(), "Accept-Encoding") == 0)
                curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, value->c_str());
            // A header without a value becomes "name:", which tells libcurl to leave out a header
            // it would otherwise add itself.
            std::string line = value ? name + ": " + *value : name + ":";
            // libcurl drops "name:" with nothing but blanks after it; "name;" sends it empty, which
            // is what a blank value is on the wire once the blanks around a value are trimmed.
            if (value && value->find_first_not_of(" \t") == std::string::npos) line = name + ";";
            list = curl_slist_append(list, line.c_str());
        }
        // Suppresses the "Expect: 100-continue" that libcurl may add to larger posts, which can
        // delay the body while it waits for the server's consent.
        list = curl_slist_append(list, "Expect:");
        if (options_.onlyNamedHeaders && !namesAccept) list = curl_slist_append(list, "Accept:");
        // The flight takes ownership because libcurl refers to the list, without copying it, for
        // as long as the transfer runs.
        flight.headers.reset(list);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
        return true;
    }

    void launch(std::unique_ptr<Flight> flight) {
        if (!prepare(*flight)) {
            finish(std::move(flight), failed(TransportError(CURLE_FAILED_INIT, "cannot start the transfer")));
            return;
        }
        curl_multi_add_handle(multi_, flight->easy.get());
        // Moving the pointer leaves the Flight at its address, so the one given to libcurl as
        // write target stays valid.
        flying_.push_back(std::move(flight));
    }

    void finish(std::unique_ptr<Flight> flight, HttpOutcome outcome) {
        // The callback is taken out and the flight destroyed first, so the handle and buffers are
        // already released when foreign code runs. The callback must not throw, as nothing on the
        // worker thread would catch it, and it holds up the session's other transfers until it
        // returns.
        auto onDone = std::move(flight->onDone);
        flight.reset();
        if (onDone) onDone(std::move(outcome));
    }

    // A redirect is followed only when it keeps scheme, host and port, so that the broker's key,
    // secret and token headers never reach another host.
    RedirectDecision followRedirect(Flight& flight, long status) {
        if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
            return {RedirectStep::none, {}};
        char* location = nullptr;
        // libcurl resolves a relative Location against the request's address. Without a Location
        // the answer is passed on like any other, redirect status included.
        curl_easy_getinfo(flight.easy.get(), CURLINFO_REDIRECT_URL, &location);
        if (!location) return {RedirectStep::none, {}};
        // Checked before counting, so ten redirects are followed and the eleventh is refused.
        if (flight.redirects >= maxRedirects) return {RedirectStep::refuseTooMany, {}};
        // Copied because the text belongs to the easy handle, which the next launch replaces.
        std::string target(location);
        auto from = originOf(flight.transfer.url);
        auto to = originOf(target);
        if (!from || !to || !(*from == *to))
            return {RedirectStep::refuseOtherOrigin, to ? originText(*to) : std::string("an unreadable address")};
        flight.transfer.url = target;
        // A 303 turns any request into a GET, a 301 or 302 only a POST; 307 and 308 repeat the
        // method and body unchanged.
        bool becomesGet = status == 303 || ((status == 301 || status == 302) && flight.transfer.method == "POST");
        if (becomesGet) {
            flight.transfer.method = "GET";
            flight.transfer.body.reset();
            // A length named by the caller would describe the body just dropped.
            std::erase_if(flight.transfer.headers, [](const auto& header) {
                return strcasecmp(header.first.c_str(), "Content-Length") == 0;
            });
        }
        ++flight.redirects;
        return {RedirectStep::follow, {}};
    }

    // The transfer's own failure, told in terms of the limits that caused it.
    TransportError transportFailure(const Flight& flight, CURLcode code) const {
        // Tested first, since a transfer stopped by collect arrives here as a mere write error.
        if (flight.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return TransportError(code, "The answer is larger than " + byteSizeText(options_.maxAnswerBytes) + ".");
        // libcurl's timers may fire a little before the deadline as this clock sees it.
        constexpr auto timerSlack = std::chrono::milliseconds(100);
        // The idle and connect limits report the same code, so only the clock tells them from the
        // total limit. With 30 seconds allowed, a timeout at 29.95 counts as the total limit,
        // while one at 12 keeps libcurl's own message.
        if (code == CURLE_OPERATION_TIMEDOUT && flight.deadline && Clock::now() + timerSlack >= *flight.deadline) {
            std::string seconds = shortestText(flight.transfer.totalTimeout);
            if (seconds.ends_with(".0")) seconds.resize(seconds.size() - 2);
            return TransportError(code, "No whole answer within " + seconds + " seconds.");
        }
        return TransportError(code, curl_easy_strerror(code));
    }

    void completed(CURL* easy, CURLcode code) {
        auto found = std::find_if(flying_.begin(), flying_.end(), [&](const auto& f) { return f->easy.get() == easy; });
        if (found == flying_.end()) return;
        std::unique_ptr<Flight> flight = std::move(*found);
        flying_.erase(found);
        curl_multi_remove_handle(multi_, easy);
        if (code != CURLE_OK) {
            // Built before the flight is moved into finish, because it reads the flight.
            TransportError error = transportFailure(*flight, code);
            finish(std::move(flight), failed(std::move(error)));
            return;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        RedirectDecision redirect = followRedirect(*flight, status);
        switch (redirect.step) {
        case RedirectStep::none: break;
        // The launch frees the handle that easy points to, so nothing after it may use easy.
        case RedirectStep::follow: launch(std::move(flight)); return;
        case RedirectStep::refuseOtherOrigin:
            finish(std::move(flight),
                   failed(RedirectRefusedError(status, "A redirect to another host was refused: " + redirect.refusedOrigin)));
            return;
        case RedirectStep::refuseTooMany:
            finish(std::move(flight), failed(RedirectRefusedError(status, "More than " + std::to_string(maxRedirects) +
                                                                              " redirects were refused.")));
            return;
        }
        char* contentType = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
        HttpOutcome outcome;
        // Any status that was not handled as a redirect counts as a response, 404 and 500
        // included; the caller judges it.
        outcome.hasResponse = true;
        outcome.status = status;
        // The header text belongs to the easy handle, so it is read out before finish destroys the
        // flight.
        outcome.charset = charsetOf(contentType);
        outcome.body = std::move(flight->received);
        finish(std::move(flight), std::move(outcome));
    }

    void run() {
        while (!stopping_) {
            std::deque<std::unique_ptr<Flight>> arrived;
            {
                std::lock_guard lock(mutex_);
                // Swapped out so that the lock is free during launch. A failed launch runs a
                // callback, which may call start and lock the same mutex.
                arrived.swap(waiting_);
            }
            for (auto& flight : arrived) launch(std::move(flight));
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            // The handle and result are passed by value: completed removes the handle from the
            // multi handle, and that invalidates the message.
            while (CURLMsg* message = curl_multi_info_read(multi_, &left))
                if (message->msg == CURLMSG_DONE) completed(message->easy_handle, message->data.result);
            {
                std::lock_guard lock(mutex_);
                // Callbacks may have queued transfers during this round; they are launched without
                // polling first.
                if (!waiting_.empty()) continue;
            }
            // Sleeps until there is socket activity, a libcurl timer, a wakeup, or one second has
            // passed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    Options options_;
    CURLM* multi_ = nullptr;
    std::unique_ptr<CURLSH, ShareDeleter> cookies_;
    std::mutex mutex_;
    std::deque<std::unique_ptr<Flight>> waiting_;
    // Touched only by the worker while it runs, hence without a lock. A list lets completed erase
    // from the middle cheaply.
    std::list<std::unique_ptr<Flight>> flying_;
    std::atomic<bool> stopping_{false};
    const std::string empty_;
    std::thread worker_;
};

HttpSession::HttpSession() : HttpSession(Options{}) {}
HttpSession::HttpSession(Options options) : engine_(std::make_unique<Engine>(options)) {}
HttpSession::~HttpSession() = default;

HttpSession& HttpSession::shared() {
    // Built on first use and destroyed at program exit, where its destructor stops and joins the
    // worker.
    static HttpSession session;
    return session;
}

void HttpSession::start(HttpTransfer transfer, std::function<void(HttpOutcome)> onDone) {
    engine_->start(std::move(transfer), std::move(onDone));
}

bool HttpSession::isCallbackThread() const { return engine_->isCallbackThread(); }

} // namespace vexo
