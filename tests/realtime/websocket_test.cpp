/*
 * Drives the stream sockets against a scripted fake service and checks what subscribe returns or
 * throws, what reaches the delegate, and what is printed and logged. subscribe sends its request
 * and blocks until an answer, a close, an error or the timeout ends the wait, while a receiving
 * loop on another thread hands units and records to the delegate. Scripts are therefore set before
 * connecting, and effects of the loop are awaited with items(count), printedEventually or
 * waitUntil before they are compared. The last two tests open no connection and look only at
 * addresses and host settings.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>

#include "realtime/stream_fixture.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/service_hosts.hpp"
#include "harness/service_hosts_file.hpp"

namespace {

using namespace vexo::Domestic;
using vexo::GeneralError;
using vexo::testing::contractPriceItems;
using vexo::testing::FakeRealtime;
using vexo::testing::frameText;
using vexo::testing::PushedMessage;
using vexo::testing::RecordingDelegate;
using vexo::testing::StreamTest;
using vexo::testing::streamApprovalKey;
using vexo::testing::streamCredential;
using Json = nlohmann::json;

// The two keep-alives differ only in the datetime: both reach the delegate as JSON units, but just
// the one with a datetime also triggers didPingpong.
const std::string pingpong = R"({"header":{"tr_id":"PINGPONG","datetime":"20230612093354"}})";
const std::string bareping = R"({"header":{"tr_id":"PINGPONG"}})";
// The parts are joined by bars, giving "|H0STCNT0|001|005930" inside the text, which
// SecretsGoNowhere looks for.
const std::string tradeFrame = frameText("0", "H0STCNT0", "001", {contractPriceItems()});

// Builds a service answer. `withOutput` adds the iv and key, without which even an rt_cd of 0
// counts as refused; `withKey` set to false leaves out tr_key. The same arguments give the same
// text, so tests can call it again to get the expected delivery.
std::string answerText(std::string_view trId, std::string_view rtCd, bool withOutput, bool withKey = true,
                       std::string_view encrypt = "N") {
    Json header{{"tr_id", trId}, {"encrypt", encrypt}};
    if (withKey) header["tr_key"] = "005930";
    Json body{{"rt_cd", rtCd}, {"msg_cd", "OPSP0001"}, {"msg1", "ANSWER MESSAGE"}};
    if (withOutput) body["output"] = {{"iv", FakeRealtime::iv}, {"key", FakeRealtime::key}};
    return Json{{"header", header}, {"body", body}}.dump();
}

// Every subscription request is answered with these messages.
FakeRealtime::Script answering(std::vector<PushedMessage> messages) {
    // The messages are captured by value because the script runs long after this call has
    // returned. A second request gets the same list again.
    return [messages](std::size_t, const std::string&, const std::string&) { return messages; };
}

class WebSocketFrame : public StreamTest {
protected:
    // Base classes are built first, so the services already point at the fake when this socket is
    // made.
    std::shared_ptr<ContractPriceWebSocket> socket = ContractPriceWebSocket::make(streamCredential(false), "005930");
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();

    // The delegate is in place before any test connects, so no early delivery is missed.
    WebSocketFrame() { socket->setDelegate(delegate); }
    // Runs before the StreamTest members are destroyed, so the socket is closed while the fake,
    // the directory and the line collector still exist. It also runs for tests that did not
    // connect or have already disconnected.
    ~WebSocketFrame() override { socket->disconnect(); }

    // at() throws when the connection or request is absent, which fails the test instead of
    // reading out of bounds.
    Json request(std::size_t connection, std::size_t index) {
        return Json::parse(service.connections().at(connection).received.at(index));
    }
};

TEST_F(WebSocketFrame, SubscribeSendsTheRequestAndTakesTheAnswer) {
    socket->connect();
    EXPECT_TRUE(socket->subscribe());
    EXPECT_TRUE(socket->unsubscribe());

    ASSERT_EQ(service.connections().size(), 1u);
    EXPECT_EQ(service.connections()[0].path, "/tryitout/H0STCNT0");
    // Comparing parsed JSON ignores the order of keys; the exact text is compared separately below
    // because the order matters there.
    const Json expected{{"header", {{"approval_key", streamApprovalKey}, {"custtype", "P"}, {"tr_type", "1"},
                                    {"content-type", "utf-8"}}},
                        {"body", {{"input", {{"tr_id", "H0STCNT0"}, {"tr_key", "005930"}}}}}};
    EXPECT_EQ(request(0, 0), expected);
    EXPECT_EQ(service.connections()[0].received.at(0),
              R"({"header":{"approval_key":")" + std::string(streamApprovalKey) +
                  R"(","custtype":"P","tr_type":"1","content-type":"utf-8"},"body":{"input":{"tr_id":"H0STCNT0","tr_key":"005930"}}})")
        << "keys in their declared order, header first";
    // Subscribing and unsubscribing differ only in tr_type, 1 against 2.
    Json unsubscribe = expected;
    unsubscribe["header"]["tr_type"] = "2";
    EXPECT_EQ(request(0, 1), unsubscribe);
    const auto lines = printed.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "1 -1");
    EXPECT_TRUE(printedEventually("connected..."));
    EXPECT_EQ(delegate->items(2).size(), 2u) << "the answers reach the delegate too";
}

TEST_F(WebSocketFrame, AnswersDecideTheSubscription) {
    struct Case {
        const char* name;
        std::string answer;
        // Receives subscribe as a callable, so a row can expect a result as well as an exception.
        std::function<void(const std::function<bool()>&)> expect;
    };
    const auto errorCarries = [](std::vector<std::string> payload) {
        // The payload is copied into the returned function because that function stays in the
        // table after errorCarries has returned.
        return [payload](const std::function<bool()>& subscribe) {
            try {
                subscribe();
                ADD_FAILURE() << "no error";
            } catch (const GeneralError& error) {
                EXPECT_EQ(error.which(), GeneralError::Case::webSocketError);
                std::vector<vexo::ErrorPayload> expected(payload.begin(), payload.end());
                // The error carries rt_cd, msg_cd and msg1 in this order.
                EXPECT_EQ(error.payload(), expected);
            }
        };
    };
    const auto decodingFails = [](const std::function<bool()>& subscribe) {
        EXPECT_THROW(subscribe(), vexo::DecodingError);
    };
    const auto succeeds = [](const std::function<bool()>& subscribe) { EXPECT_TRUE(subscribe()); };
    // Refusals raise a webSocketError with the service's own texts, while an answer that does not
    // fit the expected shape raises a DecodingError. The "no output" row shows that an rt_cd of 0
    // is not enough by itself.
    const std::vector<Case> cases{
        {"success", answerText("H0STCNT0", "0", true), succeeds},
        {"encrypted frames change nothing", answerText("H0STCNT0", "0", true, true, "Y"), succeeds},
        {"(null) ends the wait too", answerText("(null)", "0", true), succeeds},
        {"refused", answerText("H0STCNT0", "1", true), errorCarries({"1", "OPSP0001", "ANSWER MESSAGE"})},
        {"no output", answerText("H0STCNT0", "0", false), errorCarries({"0", "OPSP0001", "ANSWER MESSAGE"})},
        {"(null) without tr_key", answerText("(null)", "1", false, false), decodingFails},
        {"an unknown encrypt", answerText("H0STCNT0", "0", true, true, "X"), decodingFails},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.answerWith(answering({{c.answer}}));
        // A new socket for each row keeps a loop that ended with an error from affecting the next
        // one; the fixture's own socket stays unconnected here.
        auto other = ContractPriceWebSocket::make(streamCredential(false), "005930");
        other->connect();
        c.expect([&] { return other->subscribe(); });
        other->disconnect();
    }
}

TEST_F(WebSocketFrame, TwoAnswersInOneMessage) {
    const std::string first = answerText("H0STCNT0", "0", true);
    const std::string second = answerText("H0STCNT0", "1", false);
    // The two objects follow each other with no separator, so the socket has to find the end of
    // the first one itself. The second is a refusal, which must not overturn the success of the
    // first.
    service.answerWith(answering({{first + second}}));
    socket->connect();
    EXPECT_TRUE(socket->subscribe()) << "the first answer decides";
    EXPECT_EQ(delegate->items(2), (std::vector<std::string>{"json " + first, "json " + second}));
    EXPECT_TRUE(logFiles().empty()) << "a message with key material is not logged";
    for (const auto& line : printed.lines()) EXPECT_EQ(line.find("iv"), std::string::npos) << line;
}

TEST_F(WebSocketFrame, KeepAlivesFramesAndBinaryMessages) {
    // The second member marks a message as binary. The bytes FF FE are not valid UTF-8, so five
    // messages give only four items. The answer comes last, so the others have been received by
    // the time subscribe returns true.
    service.answerWith(answering({{pingpong}, {bareping}, {tradeFrame, true}, {std::string("\xff\xfe", 2), true},
                                  {answerText("H0STCNT0", "0", true)}}));
    socket->connect();
    EXPECT_TRUE(socket->subscribe());
    EXPECT_EQ(delegate->items(4), (std::vector<std::string>{"json " + pingpong, "json " + bareping, "contractPrice 005930",
                                                            "json " + answerText("H0STCNT0", "0", true)}));
    EXPECT_EQ(delegate->pingpongs(), (std::vector<std::string>{"20230612093354"})) << "only with a datetime";

    const auto files = logFiles();
    ASSERT_EQ(files.size(), 3u) << "keep-alives and the frame; not the bad binary, not the answer";
    // Matches names such as 20230612_093354_0001_H0STCNT0.json.
    const std::regex name(R"(\d{8}_\d{6}_\d{4}_H0STCNT0\.json)");
    std::vector<std::string> texts;
    for (const auto& [file, text] : files) {
        EXPECT_TRUE(std::regex_match(file, name)) << file;
        texts.push_back(text);
    }
    // Files come sorted by name, which need not be the order of arrival, so both sides are sorted
    // by content before comparing.
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> expected{pingpong, bareping, tradeFrame};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(printedEventually(tradeFrame));
}

TEST_F(WebSocketFrame, WithoutALogFolderNothingIsWrittenAndReceivingGoesOn) {
    // Done before connecting, while the folder is still empty: remove throws on a folder that
    // holds files.
    std::filesystem::remove("log");
    service.answerWith(answering({{pingpong}, {answerText("H0STCNT0", "0", true)}}));
    socket->connect();
    EXPECT_TRUE(socket->subscribe());
    EXPECT_EQ(delegate->items(2).size(), 2u);
    // The socket must not create the folder by itself.
    EXPECT_FALSE(std::filesystem::exists("log"));
}

TEST_F(WebSocketFrame, CloseWhileSubscribeWaitsGivesFalse) {
    service.answerWith(answering({}));
    socket->connect();
    // subscribe blocks this thread, so the close has to come from another one. Waiting for the
    // first request makes the close fall after sending, while the answer is still awaited.
    std::thread closer([&] {
        service.waitUntil([](const auto& records) { return !records.empty() && !records[0].received.empty(); });
        service.close(0, false);
    });
    EXPECT_FALSE(socket->subscribe());
    // Destroying a thread that was not joined would terminate the program.
    closer.join();
}

// A socket that gives its opening, and then a subscribe its answer, half a second.
class QuickSocket : public ContractPriceWebSocket {
public:
    // A public constructor lets make_shared build the subclass directly, since make() returns the
    // base type.
    QuickSocket() : ContractPriceWebSocket(streamCredential(false), "005930") {}
    std::chrono::milliseconds timeout() const override { return std::chrono::milliseconds(500); }
};

TEST_F(WebSocketFrame, AnUnansweredSubscribeEndsAfterTheTimeout) {
    // The request arrives but gets no message back. That ends in false, unlike a failed opening,
    // which throws.
    service.answerWith(answering({}));
    auto quick = std::make_shared<QuickSocket>();
    quick->connect();
    EXPECT_FALSE(quick->subscribe());
    quick->disconnect();
}

// A loopback port whose listen queue is full and never taken: a further connect stays unanswered.
class UnansweredPort {
public:
    // Binds to port 0 so that the system picks a free port, then reads that port back. The chain
    // stops at the first failing call, and the filler connects last because it needs the port and
    // a listening socket.
    UnansweredPort() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Points at `address` itself, so after getsockname has filled in the port, the connect
        // below goes to that port and not to 0.
        const auto* any = reinterpret_cast<sockaddr*>(&address);
        if (::bind(listener_.fd, any, length) != 0 || ::listen(listener_.fd, 0) != 0 ||
            ::getsockname(listener_.fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::connect(filler_.fd, any, length) != 0)
            ADD_FAILURE() << "no loopback listener";
        port_ = ntohs(address.sin_port);
    }
    int port() const { return port_; }

private:
    // Closes its socket on destruction, also when the constructor above has reported a failure.
    struct Descriptor {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ~Descriptor() { ::close(fd); }
    };
    Descriptor listener_;
    Descriptor filler_; // the one connection the queue holds
    int port_ = 0;
};

TEST_F(WebSocketFrame, AStalledOpeningFailsAfterTheTimeout) {
    const std::string timedOut = R"(transportError(1, "The socket was closed due to a timeout"))";
    // Declared outside the loop because the port must stay blocked while the second case runs.
    UnansweredPort unanswered;
    // The first case stalls after the TCP connection is made, the second while it is being made;
    // both must end in the same error.
    const std::vector<std::pair<std::string, std::function<void()>>> stalls{
        {"upgrade unanswered", [&] { service.leaveUpgradesUnanswered(); }},
        {"connect unanswered",
         [&] { vexo::testing::pointServicesAt({{"brokerRealtime", "ws://127.0.0.1:" + std::to_string(unanswered.port())}}); }},
    };
    for (const auto& [name, stall] : stalls) {
        SCOPED_TRACE(name);
        stall();
        auto quick = std::make_shared<QuickSocket>();
        // connect() does not report the stall; the error comes out of subscribe().
        quick->connect();
        const auto started = std::chrono::steady_clock::now();
        try {
            quick->subscribe();
            ADD_FAILURE() << "subscribed";
        } catch (const vexo::TransportError& error) {
            EXPECT_EQ(error.text(), timedOut);
        }
        // Far above the 500 ms of QuickSocket, so a slow machine passes, yet short enough to show
        // that the override is used.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_TRUE(printedEventually(timedOut)) << "the loop ends with it";
        // There is no "connected..." line because the opening did not complete. Taking the lines
        // also empties the collector, so the next case starts from nothing.
        EXPECT_EQ(printed.taken(), (std::vector<std::string>{"1 -1", timedOut}));
        quick->disconnect();
    }
}

// A service close frame is a close, also when the service then drops the connection unread.
TEST_F(WebSocketFrame, AServiceCloseIsReportedAsAClose) {
    const std::vector<std::pair<std::string, std::function<void()>>> closes{
        {"closing handshake",
         [&] {
             // Closes from inside the script, so the request has certainly arrived and subscribe
             // is waiting. The empty list means no answer goes out.
             service.answerWith([&](std::size_t connection, const std::string&, const std::string&) {
                 service.close(connection, true);
                 return std::vector<PushedMessage>{};
             });
         }},
        {"close frame, then a reset",
         [&] { service.answerWith(answering({PushedMessage::closeFrameThenDrop(std::chrono::milliseconds(200))})); }},
    };
    for (const auto& [name, close] : closes) {
        SCOPED_TRACE(name);
        close();
        auto other = ContractPriceWebSocket::make(streamCredential(false), "005930");
        other->connect();
        // A close by the service gives false here, not an exception; the reason appears only in
        // the printed line.
        EXPECT_FALSE(other->subscribe());
        EXPECT_TRUE(connectionsEnded());
        EXPECT_TRUE(printedEventually(R"(transportError(1, "The WebSocket stream was gracefully closed at both endpoints"))"));
        // The transport error is printed last, so having waited for it above makes this exact
        // comparison complete.
        EXPECT_EQ(printed.taken(), (std::vector<std::string>{
                                       "1 -1", "connected...", "disconnected...",
                                       R"(transportError(1, "The WebSocket stream was gracefully closed at both endpoints"))"}));
        other->disconnect();
    }
}

// A text of more than the message limit is refused before it is read; the limit itself is taken.
TEST_F(WebSocketFrame, MessagesUpToTheLimitAreTaken) {
    // Pads a keep-alive to exactly `size` bytes. The head has 38 and the closing quote and brace
    // 2, so a size of 100 gets 60 x's. A size below 40 would wrap around in the unsigned
    // subtraction.
    const auto paddedPing = [](std::size_t size) {
        const std::string head = R"({"header":{"tr_id":"PINGPONG"},"pad":")";
        return head + std::string(size - head.size() - 2, 'x') + "\"}";
    };
    socket->connect();
    EXPECT_TRUE(socket->subscribe());
    service.push(0, {tradeFrame});
    service.push(0, {paddedPing(AuthWebSocket::messageLimit)});
    // Three items: the answer to subscribe, the trade frame and the padded keep-alive.
    const auto items = delegate->items(3);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1], "contractPrice 005930");
    // The 5 is the length of the "json " prefix that the delegate adds.
    EXPECT_EQ(items[2].size(), 5 + AuthWebSocket::messageLimit);

    // One byte over the limit. The trade frame behind it must not be delivered, because the
    // refusal ends the receiving.
    service.push(0, {paddedPing(AuthWebSocket::messageLimit + 1)});
    service.push(0, {tradeFrame});
    EXPECT_TRUE(printedEventually(R"(transportError(6, "A message is larger than 1 MiB."))"));
    // The close code may only be read once the fake has seen the client's close, hence the wait.
    ASSERT_TRUE(service.waitUntil([](const auto& records) { return records.at(0).closedByClient; }));
    EXPECT_EQ(service.connections()[0].closeCode, 1009) << "too big";
    EXPECT_EQ(delegate->items(3).size(), 3u) << "nothing of it or after it";
    // The refused text must not turn up in the output either.
    for (const auto& line : printed.lines()) EXPECT_LT(line.size(), AuthWebSocket::messageLimit + 1);
}

TEST_F(WebSocketFrame, AJsonTextWithoutTrIdEndsTheLoop) {
    // The first message holds a unit without tr_id and then a good keep-alive, and the second is
    // good as a whole. Neither keep-alive may be delivered once the fault has ended the loop.
    service.answerWith(answering({{R"({"header":{}})" + pingpong}, {bareping}}));
    socket->connect();
    EXPECT_FALSE(socket->subscribe()) << "the loop ended before an answer";
    EXPECT_TRUE(printedEventually(R"(keyNotFound("header.tr_id", "No value associated with the key."))"));
    // items(0) does not wait; that is enough here because the loop has already printed its error.
    EXPECT_TRUE(delegate->items(0).empty()) << "the units after the fault are lost";
    EXPECT_TRUE(delegate->pingpongs().empty());
}

TEST_F(WebSocketFrame, WithoutAConnectionNothingIsSent) {
    // The inner catch checks which case it is and throws again, so that EXPECT_THROW still sees
    // the type.
    EXPECT_THROW(
        try { socket->subscribe(); } catch (const GeneralError& error) {
            EXPECT_EQ(error.which(), GeneralError::Case::invalidWebSocket);
            throw;
        },
        GeneralError);
    // Disconnecting without a connection must do no harm, and the socket can still connect
    // afterwards.
    socket->disconnect();
    socket->connect();
    EXPECT_TRUE(socket->subscribe());
    socket->disconnect();
    EXPECT_FALSE(socket->isConnected());
    EXPECT_THROW(socket->unsubscribe(), GeneralError);
    ASSERT_TRUE(service.waitUntil([](const auto& records) { return records.size() == 1 && records[0].closedByClient; }));
    // 1000 is the code for a normal closure, in contrast to 1009 for a message that is too big.
    EXPECT_EQ(service.connections()[0].closeCode, 1000);
    EXPECT_TRUE(printedEventually("disconnected..."));
    // Only the successful subscribe reached the service; the two calls that threw sent nothing.
    EXPECT_EQ(service.connections()[0].received.size(), 1u);
}

TEST_F(WebSocketFrame, ASecondConnectOpensASecondConnection) {
    socket->connect();
    socket->connect();
    EXPECT_TRUE(socket->subscribe());
    // Both connections have to be recorded before the first one is looked at below.
    ASSERT_TRUE(service.waitUntil([](const auto& records) { return records.size() == 2; }));
    const auto lines = printed.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "1 -1"), 2);
    EXPECT_FALSE(service.connections()[0].ended) << "the first stays open";
}

// The approval key, the answer's iv and key: never on standard output or error, never in log/.
TEST_F(WebSocketFrame, SecretsGoNowhere) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Sends the key material in several shapes: followed by a frame, behind a keep-alive, cut in
    // two at 40 characters, with a stray letter at the end, without tr_key, and whole. The split
    // halves are not valid JSON, so hiding secrets cannot depend on parsing succeeding. The frame
    // on its own is the one that may be logged, and the intact answer comes last.
    service.answerWith([](std::size_t, const std::string&, const std::string& text) {
        const auto answer = FakeRealtime::defaultAnswer(text).at(0).data;
        const std::string unkeyed = answerText("(null)", "0", true, false);
        return std::vector<PushedMessage>{{answer + tradeFrame}, {pingpong + answer}, {answer.substr(0, 40)},
                                          {answer.substr(40) + "x"}, {unkeyed}, {tradeFrame}, {answer}};
    });
    socket->connect();
    EXPECT_TRUE(socket->subscribe());
    EXPECT_TRUE(socket->unsubscribe());
    // Only gives the deliveries time to arrive; the result is not needed.
    delegate->items(8);
    socket->disconnect();
    // Waits for the connections to end before the output is gathered, so that late lines are
    // searched too.
    connectionsEnded();
    std::string everything = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    everything += printed.joined();
    for (const auto& [name, text] : logFiles()) everything += name + text;
    for (std::string_view secret : {streamApprovalKey, FakeRealtime::iv, FakeRealtime::key})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
    // Shows that output was really collected; without it, an empty text would pass the search
    // above.
    EXPECT_NE(everything.find("|H0STCNT0|001|005930"), std::string::npos) << "a frame alone is printed and logged";
}

TEST(StreamSockets, AddressesIdsAndKeys) {
    vexo::testing::TemporaryWorkingDirectory directory;
    {
        // The inner block closes the stream, so the settings are on disk before a socket looks
        // them up.
        std::ofstream hosts("service-hosts.json");
        hosts << R"({"brokerRealtime":"broker-stream.example.com"})";
    }
    const auto real = ContractPriceWebSocket::make(streamCredential(false), "005930");
    EXPECT_EQ(real->domain(), "ws://broker-stream.example.com:21000");
    EXPECT_EQ(real->queryUrl(), "ws://broker-stream.example.com:21000/tryitout/H0STCNT0");
    EXPECT_EQ(real->productCode(), real->transactionKey());
    EXPECT_EQ(real->queueLabel(), "vexome.contact_price_websocket");
    const auto book = AskingPriceWebSocket::make(streamCredential(true), "000660");
    // A bare host gets its port from the credential: 31000 for mock, 21000 for real.
    EXPECT_EQ(book->domain(), "ws://broker-stream.example.com:31000");
    EXPECT_EQ(book->url(), "/tryitout/H0STASP0");
    EXPECT_EQ(book->productCode(), "000660");
    const auto mockNotice = ContractNoticeWebSocket::make(streamCredential(true), "5012345601");
    // For notices the mock flag changes the transaction id as well as the port: H0STCNI9 for mock,
    // H0STCNI0 for real.
    EXPECT_EQ(mockNotice->queryUrl(), "ws://broker-stream.example.com:31000/tryitout/H0STCNI9");
    EXPECT_EQ(mockNotice->htsID(), mockNotice->transactionKey());
    const auto realNotice = ContractNoticeWebSocket::make(streamCredential(false), "5012345601");
    EXPECT_EQ(realNotice->queryUrl(), "ws://broker-stream.example.com:21000/tryitout/H0STCNI0");
    EXPECT_EQ(realNotice->timeout(), std::chrono::seconds(15));
    EXPECT_EQ(realNotice->credential().approvalKey, streamApprovalKey);
}

TEST(StreamSockets, TheRealtimeHostTakesOnlyALoopbackWebSocketAddress) {
    vexo::testing::TemporaryWorkingDirectory directory;
    // Replaces the whole settings file on each call; the stream closes when the lambda returns, so
    // the next serviceBase call reads the new value.
    const auto setting = [](const std::string& value) {
        std::ofstream hosts("service-hosts.json");
        hosts << Json{{"brokerRealtime", value}}.dump();
    };
    setting("ws://127.0.0.1:4567");
    EXPECT_EQ(vexo::serviceBase(vexo::Service::brokerRealtime, "ws", 21000), "ws://127.0.0.1:4567");
    // The first is a WebSocket address away from the loopback; the other two are loopback
    // addresses with a different scheme.
    for (const std::string refused : {"ws://stream.example.com:21000", "http://127.0.0.1:4567", "wss://127.0.0.1:1"}) {
        setting(refused);
        EXPECT_THROW(vexo::serviceBase(vexo::Service::brokerRealtime, "ws", 21000), vexo::ConfigurationError) << refused;
    }
    setting("ws://127.0.0.1:4567");
    EXPECT_THROW(vexo::serviceBase(vexo::Service::brokerReal, "https", 9443), vexo::ConfigurationError)
        << "no other service takes it: the key is missing";
    // The temporary stream is destroyed at the end of this statement, which writes the text out
    // before the next line reads it. Now the key is present, so the refusal is about the address
    // itself.
    std::ofstream("service-hosts.json") << R"({"brokerReal":"ws://127.0.0.1:4567"})";
    EXPECT_THROW(vexo::serviceBase(vexo::Service::brokerReal, "https", 9443), vexo::ConfigurationError);
}

} // namespace
