#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vexome/common/errors.hpp"

namespace vexo {

// One HTTP request as the frame has prepared it.
struct HttpTransfer {
    std::string url;                                         // with its query
    std::string method;                                      // "GET" or "POST"
    std::optional<std::string> body;                         // set for POST
    std::vector<std::pair<std::string, std::optional<std::string>>> headers; // absent value: remove
    double timeout = 15;                                     // seconds without progress
    double totalTimeout = 60;                                // seconds for the whole exchange
};

// What one transfer produced. On a failure only `error` is set: a TransportError (also for an
// answer over the size limit or past the total time), or a RedirectRefusedError.
struct HttpOutcome {
    std::exception_ptr error;
    bool hasResponse = false;
    long status = 0;
    std::optional<std::string> body;
    std::string charset; // the charset the answer declares, as written; empty when none
};

// A client that carries transfers on its own thread and calls each handler there, once, when
// the transfer ends: the callback queue of that session. Redirects are followed only on the
// same scheme, host and port, and only http and https are spoken. A transfer naming
// "Accept-Encoding" gets its gzip, deflate or br body decoded.
class HttpSession {
public:
    // Far above any real answer; a larger one is a transport error, not a memory spike.
    static constexpr std::size_t defaultMaxAnswerBytes = std::size_t{64} << 20;

    struct Options {
        bool keepsCookies = false; // cookies received are kept in memory and sent back
        std::size_t maxAnswerBytes = defaultMaxAnswerBytes;
        // Only the headers a transfer names go out: no "Accept: */*" of libcurl's own.
        bool onlyNamedHeaders = false;
    };

    HttpSession();
    explicit HttpSession(Options options);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    static HttpSession& shared();

    void start(HttpTransfer transfer, std::function<void(HttpOutcome)> onDone);

    // True on this session's own thread, where a blocking wait for one of its answers would hang.
    bool isCallbackThread() const;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};

} // namespace vexo
