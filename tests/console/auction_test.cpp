/*
 * Checks VexoAuction from login to delegate calls, against a fake broker that hands out approval
 * keys and a fake realtime service that records connections and pushes frames. Adding a slot or
 * starting notices asks for a key, opens a stream and subscribes; pushed frames are then parsed
 * and handed to the user's delegate. Delivery happens apart from the test's own flow, so the tests
 * wait for recorded events or printed lines before they check results.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "auction_delegates.hpp"
#include "harness/fake_broker.hpp"
#include "realtime/stream_fixture.hpp"
#include "vexo_auction.hpp"

namespace {

using namespace vexo;
using vexo::testing::askingPriceItems;
using vexo::testing::contractNoticeItems;
using vexo::testing::contractPriceItems;
using vexo::testing::FakeBroker;
using vexo::testing::FakeRealtime;
using vexo::testing::frameText;
using vexo::testing::PushedMessage;
using vexo::testing::ScriptedAnswer;
using Json = nlohmann::json;

// The notice has another product code than the two price frames, so an event's text shows which
// frame it came from.
const std::string tradeFrame = frameText("0", "H0STCNT0", "1", {contractPriceItems("005930")});
const std::string bookFrame = frameText("0", "H0STASP0", "1", {askingPriceItems("005930")});
const std::string noticeFrame = frameText("0", "H0STCNI9", "1", {contractNoticeItems("000660")});

// What the user's delegates were given, in order.
class RecordingAuction final : public VexoAuctionPriceDelegate, public VexoAutionNoticeDelegate {
public:
    void auction(VexoAuction&, const Domestic::ContractPrice& record) override { add("contactPrice " + record.shortCode); }
    void auction(VexoAuction&, const Domestic::AskingPrice& record) override { add("askingPrice " + record.shortCode); }
    void auction(VexoAuction&, const Domestic::ContractNotice& record) override { add("contactNotice " + record.shortCode); }

    // Waits up to ten seconds for at least count events, then returns what has arrived, so a
    // missing event shows up as a failed comparison and not as a hang. The condition is tested
    // before waiting, so events that came earlier count too, and a count of 0 returns at once.
    std::vector<std::string> events(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return events_.size() >= count; });
        return events_;
    }

private:
    void add(std::string event) {
        // Delegate calls can come from more than one stream while the test is reading the list, so
        // both sides take the same lock.
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        changed_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
};

// Gives each test a logged-in account, an auction and one recording delegate. The members are
// built before the constructor body runs, so the broker and the account exist by the time answers
// are scripted and the login is made.
class Auction : public vexo::testing::StreamTest {
protected:
    Auction() {
        // Comes before the login and before any stream is opened, so that the addresses looked up
        // later lead to the fake service.
        service.pointServicesHere();
        // The keys differ so that a test can tell which stream was given which one. Four are
        // enough for two slots with two streams each.
        broker.server().answerSequence(std::string(FakeBroker::approvalPath),
                                       {approval("KEY-ONE-1111"), approval("KEY-TWO-2222"), approval("KEY-THREE-3333"),
                                        approval("KEY-FOUR-4444")});
        account.login();
    }

    static ScriptedAnswer approval(std::string_view key) {
        ScriptedAnswer answer;
        answer.body = FakeBroker::approvalAnswer(key);
        return answer;
    }

    // Looks a connection up by its path, so a test need not assume the order of opening. With no
    // match it records a failure and returns 0, and the test goes on.
    std::size_t connectionTo(std::string_view path) {
        const auto connections = service.connections();
        for (std::size_t i = 0; i < connections.size(); ++i)
            if (connections[i].path == path) return i;
        ADD_FAILURE() << "no connection to " << path;
        return 0;
    }
    Json subscription(std::size_t connection, std::size_t index = 0) {
        // Reads the index-th message the client sent on a connection. at() throws when there is no
        // such message, which fails the test instead of reading past the end.
        return Json::parse(service.connections().at(connection).received.at(index));
    }

    FakeBroker broker;
    VexoAccount account{FakeBroker::credential(true)};
    std::shared_ptr<VexoAuction> auction = std::make_shared<VexoAuction>(account, true);
    // The fixture holds the owning pointer to the delegate. The auction does not keep it alive, as
    // the test that resets it shows.
    std::shared_ptr<RecordingAuction> user = std::make_shared<RecordingAuction>();
};

TEST_F(Auction, ASlotOpensBothPriceStreamsWithAKeyEach) {
    auto slot = auction->addSlot("005930", user);
    ASSERT_EQ(service.connections().size(), 2u);
    const auto trade = connectionTo("/tryitout/H0STCNT0");
    const auto book = connectionTo("/tryitout/H0STASP0");
    EXPECT_EQ(subscription(trade)["header"]["approval_key"], "KEY-ONE-1111");
    EXPECT_EQ(subscription(book)["header"]["approval_key"], "KEY-TWO-2222");
    EXPECT_EQ(subscription(book)["body"]["input"]["tr_key"], "005930");
    EXPECT_EQ(auction->getSlot("005930"), slot);
    EXPECT_EQ(slot->contractPrice()->productCode(), "005930");
    EXPECT_EQ(slot->askingPrice()->productCode(), "005930");

    // The notice goes first on the trade stream. If it were forwarded, it would be recorded ahead
    // of the price and appear among the events compared below.
    service.push(trade, {noticeFrame});
    service.push(trade, {tradeFrame});
    service.push(book, {bookFrame});
    auto events = user->events(2);
    // The two prices come over separate connections, so their order of arrival is not fixed.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"askingPrice 005930", "contactPrice 005930"}))
        << "a record of another kind is not forwarded";
    const auto lines = printed.lines();
    // Approval keys are credentials and must not turn up in any printed line.
    for (const auto& line : lines)
        for (std::string_view key : {"KEY-ONE-1111", "KEY-TWO-2222"}) EXPECT_EQ(line.find(key), std::string::npos);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "connected..."), 1) << "only the contract-price socket says so";
}

// The first slot has connections 0 and 1, the second 2 and 3. With two slots for one product,
// getSlot gives the earlier one and removeSlot takes out just that one, after which the second is
// found.
TEST_F(Auction, TwoSlotsOfOneProductAndRemovingTheFirst) {
    auto first = auction->addSlot("005930", user);
    auto other = std::make_shared<RecordingAuction>();
    auto second = auction->addSlot("005930", other);
    EXPECT_EQ(service.connections().size(), 4u);
    EXPECT_EQ(auction->getSlot("005930"), first);
    EXPECT_EQ(auction->getSlot("000660"), nullptr);
    EXPECT_FALSE(auction->removeSlot("000660"));
    EXPECT_TRUE(auction->removeSlot("005930"));
    EXPECT_EQ(auction->getSlot("005930"), second);
    EXPECT_EQ(auction->slots().size(), 1u);
    EXPECT_FALSE(service.connections()[0].ended) << "a removed slot's streams stay open";

    service.push(0, {tradeFrame});
    service.push(2, {tradeFrame});
    EXPECT_EQ(other->events(1), (std::vector<std::string>{"contactPrice 005930"}));
    // That nothing was forwarded cannot be waited for directly. The loop instead waits, for up to
    // 1000 times 10 ms, until both trade frames have been printed, one from each slot's stream,
    // and the removed slot's delegate is checked after that.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const auto lines = printed.lines();
        if (std::count(lines.begin(), lines.end(), tradeFrame) == 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(user->events(0).empty()) << "the removed slot forwards nothing";
}

TEST_F(Auction, AReleasedDelegateReceivesNothing) {
    auto slot = auction->addSlot("005930", user);
    // This was the only owner, so the delegate is destroyed while the stream stays open. The
    // frames are still received and printed, but there is no one left to call.
    user.reset();
    service.push(connectionTo("/tryitout/H0STCNT0"), {tradeFrame});
    service.push(connectionTo("/tryitout/H0STCNT0"), {tradeFrame});
    EXPECT_TRUE(printedEventually(tradeFrame));
    EXPECT_EQ(slot->delegate(), nullptr);
}

TEST_F(Auction, TheNoticeStreamOfAMockLogin) {
    EXPECT_FALSE(auction->stopNotice()) << "nothing to stop yet";
    EXPECT_TRUE(broker.requestsTo(FakeBroker::approvalPath).empty()) << "no key asked for";

    EXPECT_TRUE(auction->startNotice(user));
    ASSERT_EQ(service.connections().size(), 1u);
    EXPECT_EQ(service.connections()[0].path, "/tryitout/H0STCNI9");
    EXPECT_EQ(subscription(0)["body"]["input"]["tr_id"], "H0STCNI9");
    EXPECT_EQ(subscription(0)["body"]["input"]["tr_key"], FakeBroker::accountNo);
    service.push(0, {noticeFrame});
    EXPECT_EQ(user->events(1), (std::vector<std::string>{"contactNotice 000660"}));

    EXPECT_TRUE(auction->stopNotice());
    // Message 0 was the subscription, and message 1 is the one sent on stopping, with tr_type "2".
    // The close comes after it, and 1000 is the WebSocket code for a normal closure.
    EXPECT_EQ(subscription(0, 1)["header"]["tr_type"], "2");
    ASSERT_TRUE(service.waitUntil([](const auto& records) { return records[0].closedByClient; }));
    EXPECT_EQ(service.connections()[0].closeCode, 1000);
    EXPECT_NE(auction->contractNotice(), nullptr) << "kept after stopping";
}

// A second start opens a connection of its own instead of replacing the first, so the earlier
// delegate goes on receiving notices.
TEST_F(Auction, ASecondNoticeStreamLeavesTheFirstForwarding) {
    auto other = std::make_shared<RecordingAuction>();
    EXPECT_TRUE(auction->startNotice(user));
    EXPECT_TRUE(auction->startNotice(other));
    ASSERT_EQ(service.connections().size(), 2u);
    service.push(0, {noticeFrame});
    EXPECT_EQ(user->events(1), (std::vector<std::string>{"contactNotice 000660"}));
    EXPECT_FALSE(service.connections()[0].ended);
}

TEST_F(Auction, ARefusedPriceStreamAddsNoSlot) {
    // The service answers the first subscription by closing the connection. The streams are opened
    // one after the other, so the failure of the first stops addSlot before the second is tried,
    // and no half-open slot is left in the list.
    service.answerWith([this](std::size_t connection, const std::string&, const std::string&) {
        service.close(connection, false);
        return std::vector<PushedMessage>{};
    });
    try {
        auction->addSlot("005930", user);
        ADD_FAILURE() << "added";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.which(), GeneralError::Case::cannotSubscribeWebSocket);
    }
    EXPECT_TRUE(auction->slots().empty());
    EXPECT_EQ(service.connections().size(), 1u) << "the asking-price stream is never opened";
}

TEST_F(Auction, WithoutALoginNoKeyIsAskedFor) {
    // Drops the token that the fixture's login obtained.
    account.resetAccessToken();
    const auto refused = [](const std::function<void()>& start) {
        try {
            start();
            ADD_FAILURE() << "started";
        } catch (const GeneralError& error) {
            EXPECT_EQ(error.which(), GeneralError::Case::invalidAccessToken);
        }
    };
    refused([&] { auction->addSlot("005930", user); });
    refused([&] { auction->startNotice(user); });
    // Both lists being empty shows that the token is checked before a key is requested or a
    // connection opened.
    EXPECT_TRUE(broker.requestsTo(FakeBroker::approvalPath).empty());
    EXPECT_TRUE(service.connections().empty());
}

// Stands outside the fixture because that logs in with the mock credential. With the real one the
// notices come from H0STCNI0 instead of H0STCNI9.
TEST(RealAuction, TheNoticeStreamOfARealLogin) {
    vexo::testing::TemporaryWorkingDirectory directory;
    vexo::testing::CollectedLines quiet;
    FakeRealtime service;
    FakeBroker broker;
    service.pointServicesHere();
    VexoAccount account{FakeBroker::credential(false)};
    account.login();
    auto auction = std::make_shared<VexoAuction>(account, false);
    // An empty weak pointer is accepted, so the stream can be started without a delegate.
    EXPECT_TRUE(auction->startNotice(std::weak_ptr<VexoAutionNoticeDelegate>()));
    EXPECT_EQ(service.connections().at(0).path, "/tryitout/H0STCNI0");
    auction->contractNotice()->disconnect();
}

TEST(DumpWebSocketData, OneLinePerRecord) {
    vexo::testing::TemporaryWorkingDirectory directory;
    vexo::testing::CollectedLines lines;
    DumpWebSocketData dump;
    auto socket = Domestic::ContractPriceWebSocket::make(vexo::testing::streamCredential(true), "005930");
    // The views point into the vector passed in, here a temporary that lives until the end of the
    // full expression. The record therefore has to be built within the same statement.
    const auto items = [](const std::vector<std::string>& texts) { return std::vector<std::string_view>(texts.begin(), texts.end()); };
    dump.didReceive(*socket, Domestic::WebSocketData(Domestic::ContractPrice::fromArray(items(contractPriceItems("005930")), "")));
    dump.didReceive(*socket, Domestic::WebSocketData(Domestic::AskingPrice::fromArray(items(askingPriceItems("000660")), "")));
    dump.didReceive(*socket, Domestic::WebSocketData(Domestic::ContractNotice::fromArray(items(contractNoticeItems("066570")), "")));
    // A JSON message and a ping print nothing, so five calls give three lines.
    dump.didReceive(*socket, Domestic::JsonUnit{"{}"});
    dump.didPingpong(*socket, "20230612093354");
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{"contractPrice 005930", "askingPrice 000660", "contractNotice 066570"}));
    TestAution quiet;
    VexoAccount account{FakeBroker::credential(true)};
    VexoAuction auction(account, false);
    // Called after the lines were compared, so this checks only that the delegate takes a
    // default-made record without throwing.
    quiet.auction(auction, Domestic::ContractPrice{});
}

} // namespace
