/*
 * Drives the account commands of the console (login, logout, buy, sell, buy check, cancel and open
 * bag) against the fake broker. The fixture writes a catalogue and a stored login first, so a run
 * starts logged in unless the test removes profile.json. Tests with several commands feed them to
 * one interactive session, where login state carries over from line to line; the others run a
 * single command. The printed lines are then matched with the requests the broker recorded and
 * with the CSV files under data.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "console_fixture.hpp"
#include "vexome/broker/domestic_balance.hpp"
#include "vexome/common/record.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using nlohmann::json;

class OrderCommandsTest : public ConsoleTest {
protected:
    OrderCommandsTest() {
        writeCatalogue();
        storeLogin();
    }

    // A body that is not JSON throws here and so fails the test.
    json bodyOf(const RecordedRequest& request) { return json::parse(request.body); }
};

TEST_F(OrderCommandsTest, LoginLogoutAndTheirRefusals) {
    // Drops the login stored by the fixture, so that the session starts logged out.
    fs::remove("profile.json");
    // Both sequences refuse first and accept second. The refused token comes with HTTP status 403,
    // the refused revoke as code 500 inside a body sent with status 200, so the console has to
    // read the body to notice it.
    broker.server().answerSequence(std::string(FakeBroker::tokenPath),
                                   {ScriptedAnswer{403, R"({"error_description":"denied","error_code":"EGW00103"})"},
                                    ScriptedAnswer{200, FakeBroker::tokenAnswer()}});
    broker.server().answerSequence(std::string(FakeBroker::revokePath),
                                   {ScriptedAnswer{200, FakeBroker::revokeAnswer(500, "refused")},
                                    ScriptedAnswer{200, FakeBroker::revokeAnswer()}});
    ConsoleRun run = interactive({"open bag", "login mock", "open bag", "login real", "login mock", "logout",
                                  "modify", "logout", "modify", "logout"});
    ASSERT_FALSE(run.timedOut);
    Lines lines = commandLines(run);
    // Ten commands give nine lines, because the first "modify" prints nothing: it runs between the
    // refused logout and the accepted one, while the login still holds. The same command after the
    // accepted logout answers "Need to login".
    ASSERT_EQ(lines.size(), 9u) << run.out;
    EXPECT_EQ(lines[0], "Need to login");
    // The refused token is reported as an error value, and the console stays logged out.
    EXPECT_NE(lines[1].find("access_token"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "Need to login");
    EXPECT_EQ(lines[3], "Success");
    EXPECT_EQ(lines[4], "Already loginged");
    // A refused revoke keeps the login.
    EXPECT_EQ(lines[5], "VexoLogout(500, \"refused\")");
    EXPECT_EQ(lines[6], "Success");
    EXPECT_EQ(lines[7], "Need to login");
    EXPECT_EQ(lines[8], "Need to login");
    // The second attempt was the real server's credential.
    EXPECT_EQ(broker.requestsTo(FakeBroker::tokenPath).size(), 2u);
    EXPECT_EQ(bodyOf(broker.lastRequestTo(FakeBroker::revokePath))["token"], FakeBroker::accessToken);

    // Neither output stream may show a credential or the token, although the session used all of
    // them and printed two failures.
    for (std::string_view secret : {FakeBroker::appKey, FakeBroker::appSecret, FakeBroker::accessToken}) {
        EXPECT_EQ(run.out.find(secret), std::string::npos) << secret;
        EXPECT_EQ(run.err.find(secret), std::string::npos) << secret;
    }
}

TEST_F(OrderCommandsTest, LoginSurvivesARestart) {
    // Without the fixture's login, the one resumed by the second run can only come from the first
    // run.
    fs::remove("profile.json");
    EXPECT_EQ(commandLines(console({"login", "mock"})), Lines{"Success"});
    ConsoleRun next = console({"modify"});
    EXPECT_EQ(next.exitCode, 0);
    // The resume notice is looked for in the whole output, as its first line, and not among the
    // command lines.
    EXPECT_EQ(next.lines().front(), "resume mock login expired at " + std::string(FakeBroker::tokenExpired));
}

TEST_F(OrderCommandsTest, BuyAndSellValidateTheirNumbersBeforeSending) {
    struct Case {
        std::string line;
        std::string printed;
        // The order sent, as division, quantity and price; empty when nothing is sent.
        std::vector<std::string> sent;
    };
    // The two texts differ in the blanks after "orderNo:", two for buying and one for selling, and
    // are compared exactly.
    const std::string bought = "Success 삼성전자 orderNo:  0000117057 at 121052";
    const std::string sold = "Success 삼성전자 orderNo: 0000117057 at 121052";
    // A price of -8282 asks for a market order, sent as division 01 with price 0, while a plain
    // price goes out as division 00. The lowest price accepted here is 100; 99 is refused. A
    // leading plus is accepted and dropped, but separators and fractions are not.
    // 9223372036854775808 is one more than a signed 64-bit number holds, and 18446744073709551617
    // is 2^64 + 1, which would become a quantity of 1 if it wrapped around.
    const Case cases[] = {
        {"buy 005930 -8282 1", bought, {"01", "1", "0"}},
        {"buy 005930 99 1", "Invalid price: 99", {}},
        {"buy 005930 100 1", bought, {"00", "1", "100"}},
        {"buy 005930 +100 +2", bought, {"00", "2", "100"}},
        {"buy 005930 1,000 1", "Invalid price: 1,000", {}},
        {"buy 005930 1.5 1", "Invalid price: 1.5", {}},
        {"buy 005930 0 1", "Invalid price: 0", {}},
        {"buy 005930 -100 1", "Invalid price: -100", {}},
        {"buy 005930 99999999999999999999 1", "Invalid price: 99999999999999999999", {}},
        {"buy 005930 9223372036854775808 1", "Invalid price: 9223372036854775808", {}},
        {"buy 005930 100 0", "Invalid quantity: 0", {}},
        {"buy 005930 100 -8282", "Invalid quantity: -8282", {}},
        {"buy 005930 100 1,000", "Invalid quantity: 1,000", {}},
        {"buy 005930 100 18446744073709551617", "Invalid quantity: 18446744073709551617", {}},
        {"buy 999999 100 1", "No product 999999", {}},
        {"buy 005930 100", "Missing buy paramters: buy (PNO) (PRICE) (QUANTITY)", {}},
        {"buy 005930 100 1 1", "Missing buy paramters: buy (PNO) (PRICE) (QUANTITY)", {}},
        {"sell 005930 100", "Missing sell paramters: sell (PNO) (PRICE) (QUANTITY)", {}},
        {"sell 005930 -8282 3", sold, {"01", "3", "0"}},
        {"sell 005930 71000 1", sold, {"00", "1", "71000"}},
        {"sell 005930 1.5 1", "Invalid price: 1.5", {}},
    };
    std::vector<std::string> input;
    for (const auto& c : cases) input.push_back(c.line);
    ConsoleRun run = interactive(input);
    Lines lines = commandLines(run);
    // Each command must print exactly one line, because line i is matched with case i below.
    ASSERT_EQ(lines.size(), std::size(cases)) << run.out;

    auto orders = broker.requestsTo(FakeBroker::orderCashPath);
    // Index of the next recorded order. It moves only for cases that send something, so orders are
    // matched with those cases in the sequence they were typed.
    std::size_t next = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(lines[i], c.printed) << c.line;
        if (c.sent.empty()) continue;
        // Stops the test before the index below would run past the recorded orders.
        ASSERT_LT(next, orders.size()) << c.line;
        const RecordedRequest& order = orders[next++];
        json body = bodyOf(order);
        EXPECT_EQ(body["PDNO"], "005930") << c.line;
        EXPECT_EQ(body["ORD_DVSN"], c.sent[0]) << c.line;
        EXPECT_EQ(body["ORD_QTY"], c.sent[1]) << c.line;
        EXPECT_EQ(body["ORD_UNPR"], c.sent[2]) << c.line;
        // The body looks alike for both directions; the tr_id header is what tells a buy from a
        // sell.
        EXPECT_EQ(order.header("tr_id"), c.line.starts_with("buy") ? "VTTC0802U" : "VTTC0801U") << c.line;
    }
    // Catches an order sent for a line that was reported as invalid: it would be left over here.
    EXPECT_EQ(next, orders.size());
}

TEST_F(OrderCommandsTest, RefusedOrdersPrintTheBrokersAnswer) {
    // The refusals arrive with HTTP status 200, so success has to be judged from the body. All
    // three routes give the same one, and each of the four commands must print it in the same
    // form.
    broker.server().answer(std::string(FakeBroker::orderCashPath), ScriptedAnswer{200, FakeBroker::refusalAnswer()});
    broker.server().answer(std::string(FakeBroker::orderRevisionPath), ScriptedAnswer{200, FakeBroker::refusalAnswer()});
    broker.server().answer(std::string(FakeBroker::possibleOrderPath), ScriptedAnswer{200, FakeBroker::refusalAnswer()});
    const std::string refused = "Failed 1 APBK0919 주문가능금액을 초과 했습니다";
    ConsoleRun run = interactive({"buy 005930 100 1", "sell 005930 100 1", "cancel 005930 0000117057 1",
                                  "buy check 005930 100"});
    EXPECT_EQ(commandLines(run), (Lines{refused, refused, refused, refused}));
}

TEST_F(OrderCommandsTest, BrokerFailuresArePrintedAndTheLoopGoesOn) {
    // An HTML page with status 500 cannot be read as an order answer. The exact error text is left
    // open; what counts is that it is one non-empty line, is no success, and does not end the
    // session.
    broker.server().answer(std::string(FakeBroker::orderCashPath), ScriptedAnswer{500, "<html>down</html>", "text/html"});
    ConsoleRun run = interactive({"buy 005930 100 1", "localize on"});
    Lines lines = commandLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_FALSE(lines[0].starts_with("Success")) << lines[0];
    EXPECT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[1], "Localization on");
}

TEST_F(OrderCommandsTest, BuyCheckAsksForLimitOrdersOnly) {
    // The market price -8282, valid for buying, is refused here because the check needs a real
    // limit price. Only the last line passes every test, and its plus sign is gone from the
    // request.
    ConsoleRun run = interactive({"buy check 005930 -8282", "buy check 005930 99", "buy check 005930",
                                  "buy check 123456 100", "buy check 005930 +71500"});
    Lines lines = commandLines(run);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[0], "Invalid price: -8282");
    EXPECT_EQ(lines[1], "Invalid price: 99");
    EXPECT_EQ(lines[2], "Missing buy check paramters: buy check (PNO) (PRICE)");
    EXPECT_EQ(lines[3], "No product 123456");
    EXPECT_EQ(lines[4], "Success 삼성전자 OutputPossibleDetail(orderPossibleCash: \"9288000\", orderPossibleSubstitute: \"0\", "
                        "reusePossibleAmount: \"0\", fundRepurchaseChanges: \"0\", possibleQuantityCalcPrice: \"71500\", "
                        "nonrechargeableBuyAmount: \"9275000\", nonrechargeableBuyQuantity: \"129\", maxBuyAmount: \"9275000\", "
                        "maxBuyQuantity: \"129\", cmaEvaluationAmount: \"0\", overseasReuseAmountWon: \"0\", "
                        "orderPossibleForeignCurrencyAmountWon: \"0\")");
    auto asked = broker.requestsTo(FakeBroker::possibleOrderPath);
    // The four refused lines never reached the broker.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryItem("PDNO"), "005930");
    EXPECT_EQ(asked[0].queryItem("ORD_UNPR"), "71500");
    EXPECT_EQ(asked[0].queryItem("ORD_DVSN"), "00");
}

TEST_F(OrderCommandsTest, CancelTakesMinusEightyTwoForTheWholeQuantity) {
    // -82 stands for the whole quantity, while a typed 0 is refused and so cannot be mistaken for
    // it. +5 is an ordinary partial cancel.
    ConsoleRun run = interactive({"cancel 005930 0000117057 -82", "cancel 005930 0000117057 0",
                                  "cancel 005930 0000117057 +5", "cancel 005930 0000117057 1.5",
                                  "cancel 005930 0000117057", "cancel 777777 0000117057 1"});
    Lines lines = commandLines(run);
    const Lines expected{
        "Success 삼성전자 orderNo: 0000117058 at 121153",
        "Invalid quantity: 0",
        "Success 삼성전자 orderNo: 0000117058 at 121153",
        "Invalid quantity: 1.5",
        "Missing cancel paramters: cancel (PNO) (QUANTITY)",
        "No product 777777",
    };
    EXPECT_EQ(lines, expected);
    auto revisions = broker.requestsTo(FakeBroker::orderRevisionPath);
    ASSERT_EQ(revisions.size(), 2u);
    // Cancelling everything is sent as quantity 0 with the all-quantity flag at Y; the partial
    // cancel below sends its own number with the flag at N.
    json whole = bodyOf(revisions[0]);
    EXPECT_EQ(whole["ORGN_ODNO"], "0000117057");
    EXPECT_EQ(whole["ORD_QTY"], "0");
    EXPECT_EQ(whole["QTY_ALL_ORD_YN"], "Y");
    EXPECT_EQ(whole["RVSE_CNCL_DVSN_CD"], "02");
    json part = bodyOf(revisions[1]);
    EXPECT_EQ(part["ORD_QTY"], "5");
    EXPECT_EQ(part["QTY_ALL_ORD_YN"], "N");
}

TEST_F(OrderCommandsTest, OpenBagPrintsAndWritesHoldingsAndTotals) {
    ConsoleRun run = console({"open", "bag"});
    Lines lines = commandLines(run);
    // The holdings are printed and written before the totals, two lines for each.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_TRUE(lines[0].starts_with("OutputStock(productNo: \"005930\", productName: \"삼성전자\", ")) << lines[0];
    EXPECT_EQ(lines[1], "wrote account-stocks.csv with 1");
    EXPECT_TRUE(lines[2].starts_with("OutputAmount(depositTotalAmount: \"9288000\", ")) << lines[2];
    EXPECT_NE(lines[2].find("loanAutoRedemptionAllowable: YesNo.undefined"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "wrote account-amount.csv with 1");

    Lines stocks = fileLines("data/account-stocks.csv");
    // One header line and one row, which agrees with the "with 1" that was printed.
    ASSERT_EQ(stocks.size(), 2u);
    EXPECT_TRUE(stocks[0].starts_with("productNo,productName,tradeDivisionCode,"));
    EXPECT_TRUE(stocks[1].starts_with("005930,삼성전자,현금,"));
    Lines totals = fileLines("data/account-amount.csv");
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_TRUE(totals[0].starts_with("depositTotalAmount,"));
    EXPECT_TRUE(totals[1].starts_with("9288000,"));
}

// Content-Type parameters tens of thousands of characters long once overflowed the HTTP
// thread's stack; the balance is read from its bytes all the same.
TEST_F(OrderCommandsTest, OpenBagWithAnOverlongContentTypeStillWorks) {
    // One type is long in its charset value, the other in the blanks before a parameter, so both
    // ways of reaching the length are tried.
    for (const std::string& contentType : {"application/json; charset=" + std::string(40000, 'a'),
                                           "application/json;" + std::string(40000, ' ') + "x"}) {
        ScriptedAnswer answer{200, FakeBroker::balanceAnswer()};
        answer.contentType = contentType;
        broker.server().answer(std::string(FakeBroker::balancePath), answer);
        ConsoleRun run = interactive({"open bag"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Lines lines = commandLines(run);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "wrote account-amount.csv with 1"), lines.end()) << run.out;
    }
}

TEST_F(OrderCommandsTest, OpenBagWritesOnlyTheListsTheAnswerHas) {
    auto balance = json::parse(FakeBroker::balanceAnswer());
    // A list is left out by removing its key, not by emptying it. With output2 gone the holdings
    // are still printed and written, and no file is made for the totals.
    balance.erase("output2");
    broker.server().answer(std::string(FakeBroker::balancePath), ScriptedAnswer{200, balance.dump()});
    Lines lines = commandLines(console({"open bag"}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "wrote account-stocks.csv with 1");
    EXPECT_TRUE(fs::exists("data/account-stocks.csv"));
    EXPECT_FALSE(fs::exists("data/account-amount.csv"));

    // Removes the file of the first run, which would otherwise still be there when the next run is
    // checked for writing nothing.
    fs::remove("data/account-stocks.csv");
    balance.erase("output1");
    broker.server().answer(std::string(FakeBroker::balancePath), ScriptedAnswer{200, balance.dump()});
    EXPECT_TRUE(commandLines(console({"open bag"})).empty());
    EXPECT_FALSE(fs::exists("data/account-stocks.csv"));
    EXPECT_FALSE(fs::exists("data/account-amount.csv"));
}

TEST_F(OrderCommandsTest, AHoldingsFileThatCannotBeWrittenSkipsTheTotals) {
    // A folder with the file's name makes the write fail. The holdings were already printed by
    // then, so the error is the second and last line, and the totals are neither printed nor
    // written.
    fs::create_directories("data/account-stocks.csv");
    Lines lines = commandLines(console({"open bag"}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("OutputStock("));
    EXPECT_NE(lines[1].find("account-stocks.csv"), std::string::npos) << lines[1];
    EXPECT_FALSE(fs::exists("data/account-amount.csv"));
}

} // namespace
} // namespace vexo::testing
