#pragma once

// The frame every realtime stream stands on: one WebSocket connection to the broker's realtime
// service, a receive loop that logs, prints and parses what arrives, and routes subscription
// answers to the subscribe that waits and everything to the socket's delegate. There is no
// reconnect, no retry and no reply to keep-alive messages.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "vexome/realtime/realtime_records.hpp"
#include "vexome/realtime/subscription.hpp"
#include "vexome/realtime/websocket_parser.hpp"

namespace vexo::Domestic {

class AuthWebSocket;
class SerialQueue;
class WebSocketConnection;

// What a socket hands its delegate: a record, or a JSON text as the parser gave it.
using WebSocketItem = std::variant<JsonUnit, WebSocketData>;

// The receiver of what a stream delivers; called on the socket's receive thread, so it must not
// wait there for the socket itself (a subscribe from inside a delegate would never get its answer).
class WebSocketDelegate {
public:
    virtual ~WebSocketDelegate() = default;
    // A keep-alive message with its "datetime".
    virtual void didPingpong(AuthWebSocket& socket, const std::string& dateTime) = 0;
    virtual void didReceive(AuthWebSocket& socket, const WebSocketItem& item) = 0;
};

// The one answer a subscribe or unsubscribe waits for, handed from the receive loop to the
// caller: it takes a single text and is then done.
class OneShotAnswer {
public:
    // Keeps the first text only; later ones, and any after finish(), are dropped.
    void yield(std::string text);
    void finish();
    // The answer, or nothing when it was finished without one or the time ran out.
    std::optional<std::string> next(std::chrono::milliseconds timeout);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> answer_;
    bool finished_ = false;
};

// The properties of a stream socket.
class WebSocket {
public:
    virtual ~WebSocket() = default;

    virtual bool isMockAvailable() const { return true; }
    virtual std::string domain() const = 0;
    // The path of the stream.
    virtual std::string url() const = 0;
    // Not sent on the connection.
    virtual std::string userAgent() const;
    // How long the connect and the handshake together may take, and how long a subscribe or
    // unsubscribe waits for its answer.
    virtual std::chrono::milliseconds timeout() const { return std::chrono::seconds(15); }
    // The largest message a socket takes (the service's are a few KiB); a larger one ends the
    // connection with close code 1009 before it is read.
    static constexpr std::size_t messageLimit = std::size_t{1} << 20;
    virtual bool responseDataLoggable() const { return true; }
    virtual const WebSocketCredential& credential() const = 0;
};

// A stream of one transaction id, subscribed for one key. Made shared (`make` of each socket):
// its receive loop holds it while it runs, so a connected socket lives until its loop ends.
class AuthWebSocket : public WebSocket, public std::enable_shared_from_this<AuthWebSocket> {
public:
    ~AuthWebSocket() override;

    virtual std::string transactionId() const = 0;
    const std::string& transactionKey() const { return transactionKey_; }
    const WebSocketCredential& credential() const override { return credential_; }
    // The label of the socket's serial thread.
    virtual std::string queueLabel() const = 0;

    // "ws://" + the realtime host + ":21000" real, ":31000" mock.
    std::string domain() const override;
    // The address of domain() + url(); nothing when it is not a plain "ws://" address.
    std::optional<std::string> queryUrl() const;

    std::shared_ptr<WebSocketDelegate> delegate() const;
    void setDelegate(std::shared_ptr<WebSocketDelegate> delegate);
    bool isConnected() const;

    // Prints the line "1 -1" (one connection per host, no concurrency limit yet), as every new
    // session does, and returns before the handshake. QueryError::invalidUrl for a bad address.
    // A second connect makes a second connection and leaves the first open. A connection not
    // open within `timeout()` fails with the timeout's transport error, and so do the sends
    // that wait for it.
    void connect();
    // Closes with code 1000 and forgets the connection; the loop then ends with the receive error.
    void disconnect();
    // Asks for (or to stop) the stream: true for an answer with "rt_cd" "0" and an "output";
    // false when the loop ends or `timeout()` passes without an answer. invalidWebSocket without
    // a connection; webSocketError(rt_cd, msg_cd, msg1) for any other answer.
    bool subscribe();
    bool unsubscribe();

protected:
    AuthWebSocket(WebSocketCredential credential, std::string transactionKey);
    // The platform's connection events: the handshake completed, the connection was closed.
    virtual void didOpen() {}
    virtual void didClose() {}

private:
    // The handling of one received text, on the queue's thread.
    bool receive(std::string_view data, bool binary);
    bool request(VexoWebSocketSubscription trType);
    void postMessage(std::string_view text, bool printable);
    void loopFailed(const std::string& errorText);
    // The answer slot of the subscribe or unsubscribe that waits, if any.
    std::shared_ptr<OneShotAnswer> waitingAnswer() const;

    WebSocketCredential credential_;
    std::string transactionKey_;
    mutable std::mutex mutex_; // guards the connection, the answer slot and the delegate
    std::shared_ptr<SerialQueue> queue_;
    std::shared_ptr<WebSocketConnection> socket_;
    std::shared_ptr<OneShotAnswer> streamContinuation_;
    std::shared_ptr<WebSocketDelegate> delegate_;
    // No lock: only receive() reads it, and every connection of this socket receives on the one
    // thread of `queue_`, one text at a time.
    VexoWebSocketParser parser_;
};

} // namespace vexo::Domestic
