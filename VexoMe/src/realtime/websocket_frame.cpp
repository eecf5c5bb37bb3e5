/*
 * Runs one stream subscription over a WebSocket: it connects, sends subscribe and unsubscribe
 * requests, and hands what arrives to the delegate. Each message comes in on the queue's serial
 * thread through receive() and postMessage(), which has the parser cut it into units. A unit that
 * answers a subscription also goes into the slot on which request() blocks in the caller's thread.
 * One mutex guards the delegate, queue, socket and slot, and each is copied out under it so that
 * calls on the copies run unlocked. connect() must come before a request, which otherwise throws.
 */
#include "vexome/realtime/websocket.hpp"

#include <algorithm>

#include "vexome/common/base_address.hpp"
#include "vexome/common/dates.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/service_hosts.hpp"
#include "vexome/common/utf8.hpp"
#include "vexome/realtime/key_material.hpp"
#include "websocket_connection.hpp"

namespace vexo::Domestic {

// The first text wins. A second one, or one that comes after finish(), is dropped, so an answer
// cannot change once a waiter may have read it.
void OneShotAnswer::yield(std::string text) {
    std::lock_guard lock(mutex_);
    if (finished_ || answer_) return;
    answer_ = std::move(text);
    changed_.notify_all();
}

// Keeps an answer already stored; a waiter without one wakes and gets nothing.
void OneShotAnswer::finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

// The predicate is tested before waiting, so an answer that came earlier returns at once, and a
// spurious wakeup goes on waiting. The result is empty on timeout or after a finish() without an
// answer. The answer is copied, not taken.
std::optional<std::string> OneShotAnswer::next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [this] { return answer_ || finished_; });
    return answer_;
}

std::string WebSocket::userAgent() const {
    return "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
           "Chrome/114.0.0.0 Safari/537.36";
}

namespace {

// The ids under which the service answers a subscription; "(null)" when it could not tell.
bool isAnswerId(std::string_view trId) {
    return isRecordTransactionId(trId) || trId == "(null)";
}

// "?", "#", "%", spaces and control characters are left out, so a path can carry no query,
// fragment, escape or line break into the handshake.
bool isPathCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/' || c == '.' ||
           c == '_' || c == '-' || c == '~';
}

bool isStreamPath(std::string_view path) {
    return path.starts_with('/') && std::all_of(path.begin(), path.end(), isPathCharacter);
}

// Failures to write are not failures of the stream.
void writeLog(std::string_view transactionId, std::string_view text) {
    try {
        const std::string path = "log/" + yyyyMMdd_HHmmssSSSS_forFile(now()) + "_" + std::string(transactionId) + ".json";
        writeFileAtomically(path, text, defaultFileMode, FileSync::none);
    } catch (...) {
    }
}

} // namespace

AuthWebSocket::AuthWebSocket(WebSocketCredential credential, std::string transactionKey)
    : credential_(std::move(credential)), transactionKey_(std::move(transactionKey)) {}

AuthWebSocket::~AuthWebSocket() = default;

std::string AuthWebSocket::domain() const {
    return serviceBase(Service::brokerRealtime, "ws", credential_.isMock ? 31000 : 21000);
}

// Gives nothing in the cases where connect() throws invalidUrl.
std::optional<std::string> AuthWebSocket::queryUrl() const {
    const std::string base = domain();
    const std::string path = url();
    if (!splitWebSocketAddress(base) || !isStreamPath(path)) return std::nullopt;
    return base + path;
}

std::shared_ptr<WebSocketDelegate> AuthWebSocket::delegate() const {
    std::lock_guard lock(mutex_);
    return delegate_;
}

void AuthWebSocket::setDelegate(std::shared_ptr<WebSocketDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

// Tells whether a connection object is held, not whether its handshake is done: it is true as soon
// as connect() has stored the socket.
bool AuthWebSocket::isConnected() const {
    std::lock_guard lock(mutex_);
    return socket_ != nullptr;
}

void AuthWebSocket::connect() {
    // The host setting is read once: the checks of queryUrl() on the parts that are used.
    const std::string base = domain();
    const auto parts = splitWebSocketAddress(base);
    if (!parts || !isStreamPath(url())) throw QueryError(QueryError::Case::invalidUrl);
    std::string host(parts->host);
    // An IPv6 literal loses its brackets: "[::1]" has five characters, so substr(1, 3) leaves
    // "::1".
    if (host.starts_with('[')) host = host.substr(1, host.size() - 2);
    const std::string port = parts->port.empty() ? "80" : std::string(parts->port);
    // Each connection is a new session of at most one connection per host.
    printLine("1 -1");

    // The events hold this object weakly, since it owns the connection that keeps them; strong
    // references would form a cycle. The holder passed to start() keeps it alive while the receive
    // loop runs.
    std::weak_ptr<AuthWebSocket> weak = weak_from_this();
    WebSocketConnection::Events events;
    events.opened = [weak] {
        if (auto self = weak.lock()) self->didOpen();
    };
    events.closed = [weak] {
        if (auto self = weak.lock()) self->didClose();
    };
    events.received = [weak](std::string_view data, bool binary) {
        auto self = weak.lock();
        return self && self->receive(data, binary);
    };
    events.failed = [weak](const std::string& errorText) {
        if (auto self = weak.lock()) self->loopFailed(errorText);
    };
    // The lock is held until socket_ is set, so an event that needs the mutex waits and then sees
    // the new connection. The queue is made once and reused when connecting again.
    std::lock_guard lock(mutex_);
    if (!queue_) queue_ = std::make_shared<SerialQueue>(queueLabel());
    socket_ = WebSocketConnection::start(queue_, host, port, url(), {timeout(), messageLimit}, std::move(events),
                                         shared_from_this());
}

void AuthWebSocket::disconnect() {
    std::shared_ptr<WebSocketConnection> connection;
    {
        std::lock_guard lock(mutex_);
        // Only one caller can take the socket out, so a repeated disconnect() finds null and does
        // nothing.
        connection = std::exchange(socket_, nullptr);
    }
    if (connection) connection->close();
}

bool AuthWebSocket::subscribe() { return request(VexoWebSocketSubscription::subscribed); }
bool AuthWebSocket::unsubscribe() { return request(VexoWebSocketSubscription::unsubscribed); }

// True for result code "0" with an output, false when no answer came in time or the loop failed;
// another answer throws with the service's codes. Don't call it from the queue's thread, such as
// in a delegate callback: the answer arrives on that thread, which would be blocked here.
bool AuthWebSocket::request(VexoWebSocketSubscription trType) {
    std::shared_ptr<WebSocketConnection> connection;
    {
        std::lock_guard lock(mutex_);
        connection = socket_;
    }
    if (!connection) throw GeneralError(GeneralError::Case::invalidWebSocket);
    const std::string text = SubscriptionRequest::make(credential_, trType, transactionId(), transactionKey_).text();
    auto slot = std::make_shared<OneShotAnswer>();
    {
        // Stored before sending, so that no answer can come before its receiver.
        std::lock_guard lock(mutex_);
        // There is one slot, so requests have to run one after another: a new one replaces the
        // slot of the one before.
        streamContinuation_ = slot;
    }
    connection->send(text);
    const auto answer = slot->next(timeout());
    if (!answer) return false;
    const auto result = decodeJson<SubscriptionResult>(std::string_view(*answer));
    if (result.body.output && result.body.resultCode == "0") return true;
    throw GeneralError::webSocketError(result.body.resultCode, result.body.messageCode, result.body.message);
}

// The return value steers the receive loop. Binary data that is not UTF-8 is skipped and the loop
// goes on; an exception ends it.
bool AuthWebSocket::receive(std::string_view data, bool binary) {
    if (binary && !isValidUtf8(data)) return true;
    // A text with a subscription answer's "iv" and "key" in it goes nowhere but to the parser.
    const bool printable = !carriesKeyMaterial(data);
    if (responseDataLoggable() && printable) writeLog(transactionId(), data);
    try {
        postMessage(data, printable);
    } catch (const std::exception& error) {
        // Returning false does not raise the `failed` event, so the waiting request is released
        // here.
        loopFailed(errorText(error));
        return false;
    }
    return true;
}

void AuthWebSocket::postMessage(std::string_view text, bool printable) {
    if (printable) printLine(text);
    // One message may complete several units, or none while a unit is still in pieces.
    for (const auto& unit : parser_.parseData(text)) {
        if (const auto* json = unit.json()) {
            const auto envelope = decodeJson<GeneralResult>(std::string_view(json->text));
            const std::string& trId = envelope.header.trId;
            if (trId == "PINGPONG") {
                if (envelope.header.dateTime)
                    if (auto receiver = delegate()) receiver->didPingpong(*this, *envelope.header.dateTime);
            } else if (isAnswerId(trId)) {
                if (auto answer = waitingAnswer()) {
                    // yield() has to come first, because after finish() it would drop the text.
                    answer->yield(json->text);
                    answer->finish();
                }
            }
            // Reached for each JSON unit, so the delegate gets pings and subscription answers here
            // as well.
            if (auto receiver = delegate()) receiver->didReceive(*this, WebSocketItem(*json));
        } else if (auto receiver = delegate()) {
            receiver->didReceive(*this, WebSocketItem(*unit.data()));
        }
    }
}

std::shared_ptr<OneShotAnswer> AuthWebSocket::waitingAnswer() const {
    std::lock_guard lock(mutex_);
    return streamContinuation_;
}

void AuthWebSocket::loopFailed(const std::string& errorText) {
    printLine(errorText);
    // A wait for an answer ends with the loop that would have brought it.
    if (auto answer = waitingAnswer()) answer->finish();
}

} // namespace vexo::Domestic
