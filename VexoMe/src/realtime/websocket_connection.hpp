#pragma once

// One client WebSocket connection, plain (no TLS). Everything it does runs on the serial
// thread of its queue: the connection events, every received message and the completion of
// every send. The WebSocket library is seen only by its source.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vexo::Domestic {

// A serial thread that runs the work of the connections of one stream socket. It lives as long
// as the socket and its connections.
class SerialQueue {
public:
    explicit SerialQueue(std::string label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }
    bool isCurrent() const;

    struct Loop;
    Loop& loop() { return *loop_; }

private:
    std::string label_;
    std::shared_ptr<Loop> loop_;
};

class WebSocketConnection {
public:
    struct Events {
        std::function<void()> opened;
        std::function<void()> closed;
        // A received message; false ends the receive loop.
        std::function<bool(std::string_view data, bool binary)> received;
        // The receive loop ended by a failure of the connection (never after `received` said false).
        std::function<void(const std::string& errorText)> failed;
    };

    struct Limits {
        // For the TCP connect and the WebSocket handshake together.
        std::chrono::milliseconds opening;
        // The largest message taken; a larger one fails the connection with code 1009.
        std::size_t messageBytes;
    };

    // Connects in the background and returns at once. `holder` is kept while the receive loop
    // runs.
    static std::shared_ptr<WebSocketConnection> start(std::shared_ptr<SerialQueue> queue, std::string host,
                                                      std::string port, std::string target, Limits limits,
                                                      Events events, std::shared_ptr<void> holder);
    virtual ~WebSocketConnection() = default;

    // Sends one text message once the handshake is done; blocks until it is written.
    // TransportError when the connection failed or is closed.
    virtual void send(const std::string& text) = 0;
    // Closes with code 1000 (normal closure) and no reason; returns at once.
    virtual void close() = 0;
};

} // namespace vexo::Domestic
