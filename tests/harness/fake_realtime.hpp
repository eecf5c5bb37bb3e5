#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::testing {

// One message the fake pushes.
struct PushedMessage {
    std::string data;
    bool binary = false;
    // Instead of a message: a close frame (1000), then after this long the TCP connection is
    // dropped without reading the client's reply, which makes that reply reset the connection.
    // As an answer to a client's text only: the connection is read no further.
    std::optional<std::chrono::milliseconds> closeFrameThenDropAfter;

    static PushedMessage closeFrameThenDrop(std::chrono::milliseconds after) { return {{}, false, after}; }
};

// One connection as the fake saw it.
struct RealtimeConnection {
    std::string path;                  // the request target, e.g. "/tryitout/H0STCNT0"
    std::vector<std::string> received; // the texts the client sent, in order
    bool ended = false;                // closed by either side
    bool closedByClient = false;       // the client sent a close frame
    int closeCode = 0;                 // the code of the client's close frame
};

// The broker's realtime WebSocket service on 127.0.0.1 with an ephemeral port: any path, every
// message recorded, answers scripted. By default a subscription request is answered with
// success (rt_cd "0" and an "output" with `iv` and `key`) under the request's tr_id and tr_key.
class FakeRealtime {
public:
    static constexpr std::string_view iv = "FAKE-IV-3c3c";
    static constexpr std::string_view key = "FAKE-KEY-4d4d";

    FakeRealtime();
    ~FakeRealtime(); // ends every connection abruptly
    FakeRealtime(const FakeRealtime&) = delete;
    FakeRealtime& operator=(const FakeRealtime&) = delete;

    int port() const;
    // "ws://127.0.0.1:<port>", also written to service-hosts.json as "brokerRealtime".
    std::string baseUrl() const;
    void pointServicesHere() const;

    // Asked for every text a client sends (connection index, path, text): what to send back.
    using Script = std::function<std::vector<PushedMessage>(std::size_t, const std::string&, const std::string&)>;
    void answerWith(Script script);
    // From now on connections are taken but their WebSocket upgrade is never answered.
    void leaveUpgradesUnanswered();
    // The default answers to a subscription request text, and variations.
    static std::string successAnswer(std::string_view trId, std::string_view trKey, std::string_view encrypt = "N");
    static std::vector<PushedMessage> defaultAnswer(const std::string& requestText);

    void push(std::size_t connection, PushedMessage message);
    // A close frame with code 1000 (clean), or the socket shut without one.
    void close(std::size_t connection, bool clean);

    std::vector<RealtimeConnection> connections() const;
    // Waits until the condition holds on the connections (at most `limit`); whether it did.
    bool waitUntil(const std::function<bool(const std::vector<RealtimeConnection>&)>& condition,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace vexo::testing
