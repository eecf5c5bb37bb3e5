/*
 * Runs a client WebSocket on a queue that owns one thread. SerialQueue drives an io_context there,
 * and BeastConnection posts its calls to it and gets its handlers on it, so its state needs no
 * lock. Opening goes through resolving, connecting and the handshake, each step started by the
 * handler of the one before; after that one read is kept pending and texts are written one at a
 * time. send() waits for its own write, while close() only asks and lets a running write finish
 * first.
 */
#include "websocket_connection.hpp"

#include <deque>
#include <future>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "vexome/common/errors.hpp"
#include "vexome/common/text.hpp"

namespace vexo::Domestic {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
// The io_context's own executor: the type-erased default costs much more to compile.
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, Executor>;
using Resolver = asio::ip::basic_resolver<tcp, Executor>;
using Timer = asio::basic_waitable_timer<std::chrono::steady_clock, asio::wait_traits<std::chrono::steady_clock>, Executor>;

// The work guard keeps run() from returning while nothing is pending, so the queue can stand idle
// between connections.
struct SerialQueue::Loop {
    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(context);
    std::thread thread;
};

SerialQueue::SerialQueue(std::string label) : label_(std::move(label)), loop_(std::make_shared<Loop>()) {
    // The thread keeps the loop's state alive even when the queue goes away on that thread.
    loop_->thread = std::thread([loop = loop_] { loop->context.run(); });
}

SerialQueue::~SerialQueue() {
    loop_->work.reset();
    // A thread cannot join itself, so on its own thread the queue lets it go. With the work guard
    // gone, run() returns once the remaining work is done.
    if (isCurrent()) {
        loop_->thread.detach();
        return;
    }
    // stop() makes run() return without waiting for pending operations, so join() waits at most
    // for a handler that is already running.
    loop_->context.stop();
    loop_->thread.join();
}

// True on the loop's thread, where waiting for posted work would block the very thread that has to
// do it.
bool SerialQueue::isCurrent() const { return loop_->thread.get_id() == std::this_thread::get_id(); }

namespace {

TransportError transportError(const beast::error_code& error) { return TransportError(error.value(), error.message()); }
// For a send after a close was asked for, or still waiting when the close began.
TransportError closedError() {
    return TransportError(static_cast<int>(websocket::error::closed), "The connection is closed.");
}

// The handlers hold shared_from_this(), which keeps the connection alive while an operation is
// pending. It must therefore belong to a shared_ptr before begin() is called.
class BeastConnection final : public WebSocketConnection, public std::enable_shared_from_this<BeastConnection> {
public:
    BeastConnection(std::shared_ptr<SerialQueue> queue, std::string host, std::string port, std::string target,
                    Limits limits, Events events, std::shared_ptr<void> holder)
        : queue_(std::move(queue)),
          resolver_(queue_->loop().context.get_executor()),
          stream_(queue_->loop().context.get_executor()),
          openingTimer_(queue_->loop().context.get_executor()),
          host_(std::move(host)),
          port_(std::move(port)),
          target_(std::move(target)),
          limits_(limits),
          events_(std::move(events)),
          holder_(std::move(holder)) {
        stream_.read_message_max(limits_.messageBytes);
        // A bare this is enough, as the stream holding the callback is a member; a shared pointer
        // would make the object keep itself alive. The callback only takes a note, which fail()
        // evaluates.
        stream_.control_callback([this](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::close) closeFrameArrived_ = true;
        });
    }

    // Separate from the constructor, where shared_from_this() cannot be used yet.
    void begin() {
        asio::post(queue_->loop().context, [self = shared_from_this()] { self->open(); });
    }

    // Blocks until the write has its result and rethrows a stored error. It must not be called on
    // the queue's thread, for example from an event, because the write it waits for needs that
    // thread.
    void send(const std::string& text) override {
        auto written = std::make_shared<std::promise<void>>();
        auto done = written->get_future();
        asio::post(queue_->loop().context, [self = shared_from_this(), text, written] {
            if (self->state_ == State::failed || self->state_ == State::closed || self->closeRequested_) {
                written->set_exception(std::make_exception_ptr(closedError()));
                return;
            }
            self->writes_.push_back({text, written});
            // While the connection is still opening this does nothing; the text stays in the list
            // until the handshake's handler calls writeNext().
            self->writeNext();
        });
        done.get();
    }

    // Returns at once. From the moment the posted handler runs, later sends are refused; a
    // connection still opening is closed once its handshake is done.
    void close() override {
        asio::post(queue_->loop().context, [self = shared_from_this()] {
            self->closeRequested_ = true;
            self->closeWhenIdle();
        });
    }

private:
    enum class State { connecting, open, failed, closing, closed };
    struct PendingWrite {
        std::string text;
        std::shared_ptr<std::promise<void>> written;
    };

    // A handler of the opening that comes after its time ran out finds the connection failed.
    void open() {
        openingTimer_.expires_after(limits_.opening);
        openingTimer_.async_wait([self = shared_from_this()](beast::error_code error) {
            // Cancelling the timer gives an error, so only a real expiry passes. The state check
            // covers an expiry that was already queued when the opening ended.
            if (!error && self->state_ == State::connecting) self->openingTimedOut();
        });
        resolver_.async_resolve(host_, port_, [self = shared_from_this()](beast::error_code error, Resolver::results_type found) {
            if (self->state_ != State::connecting) return;
            if (error) return self->fail(error);
            // A host may resolve to several endpoints, and they are tried in turn until one
            // connects.
            asio::async_connect(self->stream_.next_layer(), found, [self](beast::error_code error, const tcp::endpoint&) {
                if (self->state_ != State::connecting) return;
                if (error) return self->fail(error);
                self->handshake();
            });
        });
    }

    void openingTimedOut() {
        // fail() comes first, so the state has changed before cancel() and close() make the
        // pending steps complete.
        fail(beast::error::timeout);
        beast::error_code ignored;
        resolver_.cancel();
        stream_.next_layer().close(ignored);
    }

    // After the handshake the connection may stay idle; the closing handshake keeps a time limit.
    void handshake() {
        stream_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        stream_.async_handshake(host_ + ":" + port_, target_, [self = shared_from_this()](beast::error_code error) {
            if (self->state_ != State::connecting) return;
            self->openingTimer_.cancel();
            if (error) return self->fail(error);
            self->state_ = State::open;
            // The event precedes the first read, so the owner hears of the opening before any
            // message arrives.
            if (self->events_.opened) self->events_.opened();
            self->readNext();
            self->writeNext();
            self->closeWhenIdle();
        });
    }

    // Reads one whole message, and its handler starts the next read, so no two reads overlap,
    // which Beast does not allow.
    void readNext() {
        stream_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->fail(error);
            const std::string data = beast::buffers_to_string(self->buffer_.data());
            // async_read appends to the buffer, so it is emptied after the copy; otherwise the
            // next message would begin with this one.
            self->buffer_.consume(self->buffer_.size());
            // Unlike the other events, received is called without a check and so has to be set.
            if (!self->events_.received(data, self->stream_.got_binary())) return self->endLoop();
            self->readNext();
        });
    }

    void writeNext() {
        // Beast allows one message write at a time, and writing_ keeps to that. The handler calls
        // back here to send the next text.
        if (state_ != State::open || writing_ || writes_.empty()) return;
        writing_ = true;
        stream_.text(true);
        stream_.async_write(asio::buffer(writes_.front().text), [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->writing_ = false;
            auto written = self->writes_.front().written;
            self->writes_.pop_front();
            if (error) written->set_exception(std::make_exception_ptr(self->failure(error)));
            else written->set_value();
            // The next write starts before the close is considered. Texts accepted before close()
            // therefore still go out, since writing_ holds the close back until the list is empty.
            self->writeNext();
            self->closeWhenIdle();
        });
    }

    void closeWhenIdle() {
        if (!closeRequested_ || state_ != State::open || writing_) return;
        // Set before the handshake starts, so that no second close and no further write can begin.
        state_ = State::closing;
        for (auto& pending : writes_)
            pending.written->set_exception(std::make_exception_ptr(closedError()));
        writes_.clear();
        // The error is ignored, so closed is reported however the handshake ends. If the pending
        // read reaches fail() first, closedReported_ prevents a second report.
        stream_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
            self->reportClosed();
        });
    }

    void reportClosed() {
        if (closedReported_) return;
        closedReported_ = true;
        if (events_.closed) events_.closed();
    }

    // The receive loop ends: the connection stays as it is, but nothing reads it any more.
    void endLoop() { holder_.reset(); }

    void fail(beast::error_code error) {
        // Read before state_ changes below. A close that arrives during the opening therefore
        // counts as a failure only and is not reported as closed.
        const bool wasOpen = state_ == State::open || state_ == State::closing;
        // After the service's close frame the connection is closed, however its teardown ends
        // (a service that drops the connection unread makes the reply reset it).
        if (closeFrameArrived_ && wasOpen) error = websocket::error::closed;
        // A read that ends through a normal close passes here too, so the owner gets closed first
        // and then failed.
        if (error == websocket::error::closed && wasOpen) reportClosed();
        // A closing connection keeps its state; closeRequested_ already refuses its later sends.
        if (state_ != State::closing) state_ = State::failed;
        openingTimer_.cancel();
        for (auto& pending : writes_) pending.written->set_exception(std::make_exception_ptr(failure(error)));
        writes_.clear();
        if (events_.failed) events_.failed(failure(error).text());
        endLoop();
    }

    TransportError failure(const beast::error_code& error) const {
        // Only this error gets its own text, because it can name the limit; the error's number
        // stays the same.
        if (error == websocket::error::message_too_big)
            return TransportError(error.value(), "A message is larger than " + byteSizeText(limits_.messageBytes) + ".");
        return transportError(error);
    }

    // Stands before the resolver, stream and timer because members are built in declaration order
    // and those three take their executor from it. They are also destroyed before it.
    std::shared_ptr<SerialQueue> queue_;
    Resolver resolver_;
    // Without permessage-deflate: the service does not ask for it, and it is most of the compile.
    websocket::stream<Socket, false> stream_;
    Timer openingTimer_;
    std::string host_;
    std::string port_;
    std::string target_;
    Limits limits_;
    Events events_;
    // Keeps the caller's object alive while messages are read. endLoop() drops it, which also
    // breaks the cycle if that object owns this connection.
    std::shared_ptr<void> holder_;
    beast::flat_buffer buffer_;
    State state_ = State::connecting;
    std::deque<PendingWrite> writes_;
    bool writing_ = false;
    bool closeRequested_ = false;
    bool closedReported_ = false;
    bool closeFrameArrived_ = false;
};

} // namespace

// Returns before the connection is open. The outcome arrives later through the events, which run
// on the queue's thread.
std::shared_ptr<WebSocketConnection> WebSocketConnection::start(std::shared_ptr<SerialQueue> queue, std::string host,
                                                                std::string port, std::string target, Limits limits,
                                                                Events events, std::shared_ptr<void> holder) {
    auto connection = std::make_shared<BeastConnection>(std::move(queue), std::move(host), std::move(port),
                                                        std::move(target), limits, std::move(events), std::move(holder));
    connection->begin();
    return connection;
}

} // namespace vexo::Domestic
