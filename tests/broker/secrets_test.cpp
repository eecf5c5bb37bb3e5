/*
 * Runs a whole account session against the fake broker with response logging switched on, then
 * searches the captured output and the files on disk for four secrets. Ordinary calls come first,
 * then four scripted failures, so that error texts pass through the same search as normal answers.
 * The files are scanned twice: before the accepted logout, when only the profile may hold the
 * token and approval key, and after it, when no file may hold a secret.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "broker_test_support.hpp"
#include "vexome/broker/domestic_balance.hpp"
#include "vexome/broker/domestic_order.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/broker/auth_requests.hpp"

namespace {

namespace fs = std::filesystem;
using vexo::Contract;
using vexo::ContractCancel;
using vexo::OrderDivision;
using vexo::OrderType;
using vexo::VexoAccount;
using vexo::testing::BrokerTest;
using vexo::testing::FakeBroker;
using vexo::testing::ScriptedAnswer;
using vexo::testing::fileText;

// The file scan and the output checks both walk this list, so a secret added here is searched for
// in both.
const std::string_view secrets[] = {FakeBroker::appKey, FakeBroker::appSecret, FakeBroker::accessToken,
                                    FakeBroker::approvalKey};

// Sets the variable for its own lifetime and puts the earlier state back, so later tests in the
// process are not affected.
class ResponseLoggingOn {
public:
    ResponseLoggingOn() {
        // The value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* value = std::getenv("VEXO_RESPONSE_LOGGABLE")) saved_ = value;
        setenv("VEXO_RESPONSE_LOGGABLE", "1", 1);
    }
    ~ResponseLoggingOn() {
        // A variable that was set but empty is restored as empty; only one that was absent is
        // removed.
        if (saved_) setenv("VEXO_RESPONSE_LOGGABLE", saved_->c_str(), 1);
        else unsetenv("VEXO_RESPONSE_LOGGABLE");
    }

private:
    std::optional<std::string> saved_;
};

class Secrets : public BrokerTest {
protected:
    // Built after the BrokerTest base and before the test body, so logging is on for each request
    // the body makes.
    ResponseLoggingOn logging;

    // Every file below the working directory that holds one of the secrets, with the secret.
    static std::vector<std::string> filesHoldingSecrets() {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(".")) {
            if (!entry.is_regular_file()) continue;
            const std::string text = fileText(entry.path());
            // A file holding two secrets gives two entries, one for each, such as "profile.json:
            // FAKE-TOKEN-55aa".
            for (auto secret : secrets)
                if (text.find(secret) != std::string::npos)
                    found.push_back(entry.path().lexically_relative(".").string() + ": " + std::string(secret));
        }
        // Directory iteration has no fixed order, and the test compares the whole list.
        std::sort(found.begin(), found.end());
        return found;
    }

    static std::size_t logCount() {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator("log")) ++count;
        return count;
    }
};

TEST_F(Secrets, NeverReachLogsOrOutputAndOnlyTheProfileHoldsTheToken) {
    // logCount and the last loop iterate over this directory and would throw if it did not exist.
    fs::create_directory("log");
    std::vector<std::string> errors;
    // Adds one text when the operation throws and nothing when it succeeds. With four calls below,
    // the later count of 4 proves that each scripted failure really failed.
    auto keep = [&](auto operation) {
        try {
            operation();
        } catch (const std::exception& error) {
            errors.push_back(vexo::errorText(error));
        }
    };
    std::vector<std::string> whileLoggedIn;
    std::optional<std::string> unexpected;

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // An exception must not leave this block, or the output capture would still be running when
    // the test ended.
    try {
        VexoAccount account(FakeBroker::credential(true));
        account.login();
        account.getApprovalKey();
        account.hashKey(R"({"CANO":"50123456"})");
        account.orderStock(Contract{"005930", OrderType::buy, OrderDivision::marketPrice, 1, -8282});
        account.cancelOrder(ContractCancel{"005930", "0000117057", 0});
        account.getStockBalance();
        account.canOrderStock("005930", OrderDivision::limits, 71500);

        // Answers that fail to decode are logged with their error, except those carrying secrets.
        auto& server = broker.server();
        server.answer(std::string(FakeBroker::orderCashPath), ScriptedAnswer{200, R"({"rt_cd":"0"})"});
        keep([&] { account.orderStock(Contract{"005930", OrderType::sell, OrderDivision::limits, 1, 1}); });
        // The body carries the access token beside an unreadable time, so an error text or log
        // quoting the body would be found by the search.
        server.answer(std::string(FakeBroker::tokenPath),
                      ScriptedAnswer{200, FakeBroker::tokenAnswer(FakeBroker::accessToken, "not a time")});
        keep([&] { account.login(); });
        // The key has the wrong type, so decoding fails while another member still carries the
        // secret text.
        server.answer(std::string(FakeBroker::approvalPath),
                      ScriptedAnswer{200, R"({"approval_key":7,"x":"FAKE-APPROVAL-0b0b"})"});
        keep([&] { account.getApprovalKey(); });
        server.answer(std::string(FakeBroker::revokePath), ScriptedAnswer{200, FakeBroker::revokeAnswer(500, "error")});
        keep([&] { account.logout(); });

        std::puts(vexo::describe(account.credential()).c_str());
        std::puts(vexo::describe(account.profile()).c_str());
        for (const auto& text : errors) vexo::printError(text);
        // Must run before the logout below, after which no file may hold a secret.
        whileLoggedIn = filesHoldingSecrets();

        server.answer(std::string(FakeBroker::revokePath), ScriptedAnswer{200, FakeBroker::revokeAnswer()});
        account.logout();
    } catch (const std::exception& error) {
        unexpected = vexo::errorText(error);
    }
    std::fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Checked only once both captures have ended, so that the failure message reaches the real
    // output.
    ASSERT_FALSE(unexpected) << *unexpected;

    EXPECT_EQ(whileLoggedIn,
              (std::vector<std::string>{"profile.json: FAKE-APPROVAL-0b0b", "profile.json: FAKE-TOKEN-55aa"}));
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_GE(logCount(), 7u) << "the ordinary answers were logged, so the scan saw them";
    // Shows that request traces were captured at all; without it, finding no secret in the output
    // could mean that nothing was printed.
    EXPECT_NE(out.find("REQUEST POST"), std::string::npos);
    EXPECT_FALSE(err.empty());
    for (auto secret : secrets) {
        EXPECT_EQ(out.find(secret), std::string::npos) << secret << " in standard output:\n" << out;
        EXPECT_EQ(err.find(secret), std::string::npos) << secret << " in standard error:\n" << err;
    }
    EXPECT_TRUE(filesHoldingSecrets().empty());
    for (const auto& entry : fs::directory_iterator("log")) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("tokenP"), std::string::npos) << name;
        EXPECT_EQ(name.find("Approval"), std::string::npos) << name;
        EXPECT_EQ(name.find("hashkey"), std::string::npos) << name;
    }
}

} // namespace
