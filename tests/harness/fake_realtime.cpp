/*
 * Runs a loopback WebSocket server on its own thread, so that a test can script a realtime service
 * and look at what its clients did. Each accepted connection becomes a Session plus a record under
 * the same index. Everything that touches a socket runs on the one io_context thread; calls from
 * the test reach it through asio::post. Records, script and upgrade switch are shared under the
 * State mutex, and changes to the records wake waitUntil. Destruction ends the connections first,
 * then stops the loop and joins the thread.
 */
#include "harness/fake_realtime.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <nlohmann/json.hpp>

#include "harness/service_hosts_file.hpp"

namespace vexo::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
// Without permessage-deflate, which no client here asks for: it is much of the compile.
using ServerStream = websocket::stream<tcp::socket, false>;

namespace {

class Session;

} // namespace

// `records` and `sessions` grow together, so one index names a connection in both. The mutex
// covers what the test thread reads or sets; established sessions are looked up on the loop
// thread, or after it has been joined.
struct FakeRealtime::State {
    asio::io_context context{1};
    tcp::acceptor acceptor{context};
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<RealtimeConnection> records;
    std::vector<std::shared_ptr<Session>> sessions;
    Script script = [](std::size_t, const std::string&, const std::string& text) { return defaultAnswer(text); };
    bool upgradesAnswered = true;

    void accept();
    // `apply` runs with the mutex held, so it must not call anything that locks it again. Waiters
    // are notified after the unlock, so they don't wake straight into a held mutex.
    template <class Change>
    void change(Change&& apply) {
        {
            std::lock_guard lock(mutex);
            apply(records);
        }
        changed.notify_all();
    }
};

namespace {

// One client connection. Pending handlers hold a shared_ptr to it, and its flags need no lock
// because they are used on the loop thread only.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(FakeRealtime::State& state, tcp::socket socket, std::size_t index)
        : state_(state), stream_(std::move(socket)), index_(index), dropTimer_(stream_.get_executor()) {}

    void start() {
        {
            std::lock_guard lock(state_.mutex);
            // No operation is left pending here. The entry in `sessions` alone keeps the socket
            // open, so the client sees a connection that stays silent.
            if (!state_.upgradesAnswered) return;
        }
        // The upgrade request is read by hand so that its target can be recorded before the
        // handshake is answered: a client whose connection is open finds its path in the records.
        http::async_read(stream_.next_layer(), buffer_, request_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->end();
            const std::string path(self->request_.target());
            self->state_.change([&](auto& records) { records[self->index_].path = path; });
            self->stream_.async_accept(self->request_, [self](beast::error_code error) {
                if (error) return self->end();
                self->open_ = true;
                // Noted as the close frame arrives: the read that would report it may wait behind
                // a write the client no longer reads.
                self->stream_.control_callback([session = self.get()](websocket::frame_type kind, beast::string_view) {
                    // A raw pointer, since the stream belongs to the session: a shared_ptr stored
                    // in its callback would keep the session alive for good.
                    if (kind == websocket::frame_type::close) session->noteClientClose();
                });
                self->read();
                // Sends what was pushed, or closes if asked, while the handshake was still
                // running.
                self->writeNext();
            });
        });
    }

    // Called on the fake's thread only.
    void push(PushedMessage message) {
        // Set as soon as such a message is queued, so that the read() following the script's
        // answers starts no further read.
        dropping_ = dropping_ || message.closeFrameThenDropAfter.has_value();
        writes_.push_back(std::move(message));
        writeNext();
    }

    void close(bool clean) {
        if (ended_) return;
        // Before the handshake is done there is no WebSocket to send a close frame on, so even a
        // clean close shuts the socket then.
        if (!clean || !open_) {
            beast::error_code ignored;
            stream_.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
            stream_.next_layer().close(ignored);
            return end();
        }
        // Only marks the wish: writeNext sends the close frame once the queued messages are out.
        closing_ = true;
        writeNext();
    }

private:
    void read() {
        if (dropping_) return;
        stream_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) {
                if (error == websocket::error::closed) self->noteClientClose();
                return self->end();
            }
            const std::string text = beast::buffers_to_string(self->buffer_.data());
            // async_read appends to the buffer, so without this the next text would begin with
            // this one.
            self->buffer_.consume(self->buffer_.size());
            std::string path;
            // The text is recorded before it is answered, so a client holding the answer can rely
            // on its text being in connections().
            self->state_.change([&](auto& records) {
                records[self->index_].received.push_back(text);
                path = records[self->index_].path;
            });
            FakeRealtime::Script script;
            {
                // The script is copied and then called unlocked, so it may use connections() or
                // answerWith(). It runs on the loop thread, and blocking in it stalls every
                // connection.
                std::lock_guard lock(self->state_.mutex);
                script = self->state_.script;
            }
            for (auto& message : script(self->index_, path, text)) self->push(std::move(message));
            self->read();
        });
    }

    // Starts the next write if none is running. Beast allows one at a time per stream, so each
    // completion calls this again until the queue is empty.
    void writeNext() {
        if (!open_ || writing_ || ended_) return;
        if (writes_.empty()) {
            if (closing_) {
                writing_ = true;
                stream_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
                    self->writing_ = false;
                });
            }
            return;
        }
        writing_ = true;
        // `writing_` stays true from here on, so nothing queued behind the close frame is ever
        // sent.
        if (const auto after = writes_.front().closeFrameThenDropAfter) return closeFrameThenDrop(*after);
        stream_.binary(writes_.front().binary);
        // The buffer points into the front element, which therefore stays queued until completion.
        // Pushing to the back of a deque leaves references to its elements valid.
        stream_.async_write(asio::buffer(writes_.front().data), [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->writing_ = false;
            self->writes_.pop_front();
            if (error) return self->end();
            self->writeNext();
        });
    }

    // Written past the WebSocket stream, which would read the reply.
    void closeFrameThenDrop(std::chrono::milliseconds after) {
        // Static because the asynchronous write still reads the bytes after this function has
        // returned.
        static constexpr unsigned char normalClosure[] = {0x88, 0x02, 0x03, 0xe8};
        asio::async_write(stream_.next_layer(), asio::buffer(normalClosure),
                          [self = shared_from_this(), after](beast::error_code error, std::size_t) {
                              if (error) return self->end();
                              self->dropTimer_.expires_after(after);
                              self->dropTimer_.async_wait([self](beast::error_code) {
                                  beast::error_code ignored;
                                  self->stream_.next_layer().close(ignored);
                                  self->end();
                              });
                          });
    }

    void noteClientClose() {
        const int code = stream_.reason().code;
        state_.change([&](auto& records) {
            records[index_].closedByClient = true;
            records[index_].closeCode = code;
        });
    }

    // Both a failed read and a failed write can lead here; the first one counts. The session stays
    // in `sessions`, so later connections keep their indexes.
    void end() {
        if (ended_) return;
        ended_ = true;
        state_.change([&](auto& records) { records[index_].ended = true; });
    }

    FakeRealtime::State& state_;
    ServerStream stream_;
    std::size_t index_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    std::deque<PushedMessage> writes_;
    bool open_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool dropping_ = false;
    bool ended_ = false;
    asio::steady_timer dropTimer_;
};

} // namespace

// Takes one connection and then queues itself again. The third connection gets index 2 in both
// vectors. Closing the acceptor completes the wait with an error, which ends the chain.
void FakeRealtime::State::accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error) return;
        std::shared_ptr<Session> session;
        {
            std::lock_guard lock(mutex);
            records.emplace_back();
            session = std::make_shared<Session>(*this, std::move(socket), records.size() - 1);
            sessions.push_back(session);
        }
        changed.notify_all();
        session->start();
        accept();
    });
}

FakeRealtime::FakeRealtime() : state_(std::make_shared<State>()) {
    const tcp::endpoint loopback(asio::ip::make_address("127.0.0.1"), 0);
    state_->acceptor.open(loopback.protocol());
    state_->acceptor.set_option(asio::socket_base::reuse_address(true));
    state_->acceptor.bind(loopback);
    state_->acceptor.listen();
    state_->port = state_->acceptor.local_endpoint().port();
    // Queued before the thread starts: run() returns at once when a context has no work.
    state_->accept();
    state_->thread = std::thread([state = state_] { state->context.run(); });
}

FakeRealtime::~FakeRealtime() {
    // Sessions belong to the loop thread, so they are closed there and not from the destructor's
    // thread.
    asio::post(state_->context, [state = state_.get()] {
        beast::error_code ignored;
        state->acceptor.close(ignored);
        for (auto& session : state->sessions) session->close(false);
    });
    // Let the clients see the ends before the loop stops.
    waitUntil([](const auto& records) {
        for (const auto& record : records)
            if (!record.ended) return false;
        return true;
    }, std::chrono::seconds(5));
    state_->context.stop();
    state_->thread.join();
    state_->sessions.clear();
}

int FakeRealtime::port() const { return state_->port; }
std::string FakeRealtime::baseUrl() const { return "ws://127.0.0.1:" + std::to_string(port()); }
void FakeRealtime::pointServicesHere() const { pointServicesAt({{"brokerRealtime", baseUrl()}}); }

void FakeRealtime::answerWith(Script script) {
    std::lock_guard lock(state_->mutex);
    state_->script = std::move(script);
}

// Looked at once per connection, as it starts; connections already past that point are unaffected.
void FakeRealtime::leaveUpgradesUnanswered() {
    std::lock_guard lock(state_->mutex);
    state_->upgradesAnswered = false;
}

std::string FakeRealtime::successAnswer(std::string_view trId, std::string_view trKey, std::string_view encrypt) {
    return nlohmann::json{{"header", {{"tr_id", trId}, {"tr_key", trKey}, {"encrypt", encrypt}}},
                          {"body", {{"rt_cd", "0"}, {"msg_cd", "OPSP0000"}, {"msg1", "SUBSCRIBE SUCCESS"},
                                    {"output", {{"iv", iv}, {"key", key}}}}}}
        .dump();
}

std::vector<PushedMessage> FakeRealtime::defaultAnswer(const std::string& requestText) {
    // Parsing without exceptions: text that isn't JSON gives a discarded value, which is no
    // object, and so gets no answer.
    const auto request = nlohmann::json::parse(requestText, nullptr, false);
    if (!request.is_object() || !request.contains("body")) return {};
    const auto& input = request["body"]["input"];
    return {{successAnswer(input.value("tr_id", ""), input.value("tr_key", ""))}};
}

void FakeRealtime::push(std::size_t connection, PushedMessage message) {
    // The handler holds a raw pointer, as a shared_ptr queued in the context would make the state
    // own itself. The index is checked when the handler runs, and an unknown one is ignored.
    asio::post(state_->context, [state = state_.get(), connection, message = std::move(message)]() mutable {
        if (connection < state->sessions.size()) state->sessions[connection]->push(std::move(message));
    });
}

void FakeRealtime::close(std::size_t connection, bool clean) {
    asio::post(state_->context, [state = state_.get(), connection, clean] {
        if (connection < state->sessions.size()) state->sessions[connection]->close(clean);
    });
}

std::vector<RealtimeConnection> FakeRealtime::connections() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

// The condition is tested at once and again after each change, with the mutex held. It must look
// only at the records passed in: calling connections() from it would lock the same mutex twice.
bool FakeRealtime::waitUntil(const std::function<bool(const std::vector<RealtimeConnection>&)>& condition,
                             std::chrono::milliseconds limit) const {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, limit, [&] { return condition(state_->records); });
}

} // namespace vexo::testing
