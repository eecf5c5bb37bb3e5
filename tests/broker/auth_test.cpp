/*
 * Runs login, logout, approval keys and hash keys of an account against a fake broker that records
 * requests and gives scripted answers. A test typically scripts an answer where the default will
 * not do, calls the account, and then compares up to three places: the request the broker
 * received, the account's state in memory, and profile.json in the working directory. Failure
 * cases check that the last two stay as they were. Scripting has to come before the call it is
 * meant for. The closing tests need no broker and look at the request types' logging flags and at
 * how answers are printed.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>

#include "broker_test_support.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/broker/auth_requests.hpp"

namespace {

using namespace std::chrono_literals;
using vexo::Date;
using vexo::GeneralError;
using vexo::Json;
using vexo::VexoAccount;
using vexo::testing::BrokerTest;
using vexo::testing::FakeBroker;
using vexo::testing::ScriptedAnswer;
using vexo::testing::bodyOf;
using vexo::testing::brokerHeaderNames;
using vexo::testing::fileText;

// 2030-01-02 08:30:00 in Korea is 2030-01-01 23:30:00 UTC.
const Date cannedExpiry = Date(std::chrono::sys_days(std::chrono::year(2030) / 1 / 1)) + 23h + 30min;

// The HTTP status is 200 even for bad bodies, so the failures tested with it come from the content
// of the answer and not from the status.
ScriptedAnswer json(std::string body) { return ScriptedAnswer{200, std::move(body)}; }

// The base class is constructed before mockAccount, so the base's setup is done before the account
// is. The file is read afresh on each call of storedFile, which lets a test look at it before and
// after a step.
class Auth : public BrokerTest {
protected:
    VexoAccount mockAccount{FakeBroker::credential(true)};
    static Json storedFile() { return Json::parse(fileText("profile.json")); }
};

TEST_F(Auth, LoginSendsTheKeysAndStoresTokenExpiryAndMode) {
    EXPECT_TRUE(mockAccount.login());

    auto request = broker.lastRequestTo(FakeBroker::tokenPath);
    EXPECT_EQ(request.method, "POST");
    // Parsed values are compared, so the order of members and the spacing in the body do not
    // matter, but an extra member would fail.
    EXPECT_EQ(bodyOf(request),
              Json::parse(R"({"grant_type":"client_credentials","appkey":"FAKE-APPKEY-7f3a","appsecret":"FAKE-SECRET-91c2"})"));
    EXPECT_EQ(request.header("Content-Type"), "application/json; charset=UTF-8");
    EXPECT_TRUE(brokerHeaderNames(request).empty()) << "no broker headers on the token request";

    EXPECT_EQ(mockAccount.accessToken(), FakeBroker::accessToken);
    EXPECT_EQ(mockAccount.accessTokenExpiredDate(), cannedExpiry);
    EXPECT_EQ(mockAccount.isMock(), true);
    auto recent = storedFile()["recent"];
    EXPECT_EQ(recent["accessToken"], FakeBroker::accessToken);
    EXPECT_EQ(recent["isMock"], true);
}

// The counterpart of the mock login above: a mode fixed at true would pass there and fail here.
TEST_F(Auth, TheCredentialsModeIsStored) {
    VexoAccount real(FakeBroker::credential(false));
    real.login();
    EXPECT_EQ(real.isMock(), false);
}

TEST_F(Auth, LoginTwiceKeepsTheSecondTokenAndTheFirstLoginsApprovalKeys) {
    // The answers are used up in order, one per login. The different second expiry makes it a
    // distinct login and not a repeat of the first.
    broker.server().answerSequence(std::string(FakeBroker::tokenPath),
                                   {json(FakeBroker::tokenAnswer("FIRST-TOKEN")),
                                    json(FakeBroker::tokenAnswer("SECOND-TOKEN", "2030-02-01 00:00:00"))});
    mockAccount.login();
    // The key has to be fetched between the two logins, since the test is about whether the second
    // one keeps it.
    EXPECT_EQ(mockAccount.getApprovalKey(), FakeBroker::approvalKey);
    mockAccount.login();

    EXPECT_EQ(broker.requestsTo(FakeBroker::tokenPath).size(), 2u) << "a stored token is never reused";
    EXPECT_EQ(mockAccount.accessToken(), "SECOND-TOKEN");
    // Stops the test on a wrong count, because the next line indexes the first element.
    ASSERT_EQ(mockAccount.approvalKeys().size(), 1u);
    EXPECT_EQ(mockAccount.approvalKeys()[0].key, FakeBroker::approvalKey);
    auto recent = storedFile()["recent"];
    EXPECT_EQ(recent["accessToken"], "SECOND-TOKEN");
    EXPECT_EQ(recent["approvalKeys"].size(), 1u);
}

TEST_F(Auth, ANewAccountStartsWithTheStoredLogin) {
    mockAccount.login();
    // The credential says real while the stored login says mock, so the result shows which of the
    // two wins.
    VexoAccount again(FakeBroker::credential(false));
    EXPECT_EQ(again.accessToken(), FakeBroker::accessToken);
    EXPECT_EQ(again.isMock(), true) << "whatever credential it is given";
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores,
// and must be unique in the table.
struct BadTokenAnswer {
    const char* name;
    std::string body;
};

class AuthBadTokenAnswer : public Auth, public ::testing::WithParamInterface<BadTokenAnswer> {};

TEST_P(AuthBadTokenAnswer, FailsAndStoresNothing) {
    broker.server().answer(std::string(FakeBroker::tokenPath), json(GetParam().body));
    // A try block is used in place of EXPECT_THROW because the error's text is inspected too. An
    // exception of another type escapes and fails the test.
    try {
        mockAccount.login();
        ADD_FAILURE() << "login succeeded";
    } catch (const vexo::DecodingError& error) {
        // Each body in the table contains this token, and one is nothing but the token, so an
        // error that quotes its input is caught here.
        EXPECT_EQ(vexo::errorText(error).find("FAKE-TOKEN-55aa"), std::string::npos) << vexo::errorText(error);
    }
    // Both checks together require that the whole answer is decoded, expiry included, before
    // anything is kept in memory or written.
    EXPECT_FALSE(mockAccount.accessToken());
    EXPECT_FALSE(std::filesystem::exists("profile.json"));
}

// The expiry cases differ in kind: one lacks its seconds, one is well formed but names 30
// February, and one has no separators. The last argument names each case after its entry, so a
// failure shows which body caused it.
INSTANTIATE_TEST_SUITE_P(
    Table, AuthBadTokenAnswer,
    ::testing::Values(BadTokenAnswer{"expiryWithoutSeconds", FakeBroker::tokenAnswer(FakeBroker::accessToken, "2030-01-02 08:30")},
                      BadTokenAnswer{"expiryImpossibleDay", FakeBroker::tokenAnswer(FakeBroker::accessToken, "2030-02-30 08:30:00")},
                      BadTokenAnswer{"expiryOtherForm", FakeBroker::tokenAnswer(FakeBroker::accessToken, "20300102 083000")},
                      BadTokenAnswer{"noExpiresIn", R"({"access_token":"FAKE-TOKEN-55aa","access_token_token_expired":"2030-01-02 08:30:00","token_type":"Bearer"})"},
                      BadTokenAnswer{"notJson", "FAKE-TOKEN-55aa"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Auth, ATransportFailureOfLoginLeavesTheStateAlone) {
    // A successful login first, so that there is a stored state which the failed one could damage.
    mockAccount.login();
    const std::string before = fileText("profile.json");
    ScriptedAnswer dropped;
    dropped.dropConnection = true;
    broker.server().answer(std::string(FakeBroker::tokenPath), dropped);
    // Any exception will do, as the test is about the untouched file and not about the type of a
    // transport error.
    EXPECT_ANY_THROW(mockAccount.login());
    EXPECT_EQ(fileText("profile.json"), before);
}

TEST_F(Auth, ExpiryIsKoreanTimeWhateverTheMachineZone) {
    const char* saved = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    std::string previous = saved ? saved : "";
    // Read as New York time, 08:30 would be 13:30 UTC on the same day, while Korean time gives
    // 23:30 UTC on the day before, so a parser that uses the local zone cannot pass.
    setenv("TZ", "America/New_York", 1);
    tzset();
    auto parsed = vexo::koreanDateTime("2030-01-02 08:30:00");
    // The zone is restored before the checks, as it belongs to the whole process and later tests
    // share it. The C library takes up a changed TZ at tzset, hence the call after each change.
    if (saved) setenv("TZ", previous.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    EXPECT_EQ(parsed, cannedExpiry);
    // The form is strict: a "T" between date and time, an hour of 24 and a leading space each give
    // no date.
    EXPECT_FALSE(vexo::koreanDateTime("2030-01-02T08:30:00"));
    EXPECT_FALSE(vexo::koreanDateTime("2030-01-02 24:00:00"));
    EXPECT_FALSE(vexo::koreanDateTime(" 2030-01-02 08:30:00"));
}

TEST_F(Auth, LogoutRevokesTheStoredTokenAndClearsTheLogin) {
    mockAccount.login();
    // A favourite is saved beside the login so that the end of the test can tell removing the
    // login from emptying the file.
    mockAccount.addLove({"KR7005930003", "삼성전자"}, "g");
    mockAccount.saveProfile();
    EXPECT_TRUE(mockAccount.logout());

    auto request = broker.lastRequestTo(FakeBroker::revokePath);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(bodyOf(request),
              Json::parse(R"({"appkey":"FAKE-APPKEY-7f3a","appsecret":"FAKE-SECRET-91c2","token":"FAKE-TOKEN-55aa"})"));
    EXPECT_FALSE(mockAccount.accessToken());
    auto stored = storedFile();
    // Only the login is dropped from the file. The favourites outlive a logout.
    EXPECT_FALSE(stored.contains("recent"));
    EXPECT_EQ(stored["loves"]["g"].size(), 1u);
}

TEST_F(Auth, LogoutRefusedByTheBrokerFailsAndLeavesTheFile) {
    mockAccount.login();
    const std::string before = fileText("profile.json");
    // The refusal stands in the body, as code 403 inside an HTTP 200 answer, so logout has to read
    // the code and cannot rely on the status.
    broker.server().answer(std::string(FakeBroker::revokePath), json(FakeBroker::revokeAnswer(403, "유효하지 않은 token")));
    try {
        mockAccount.logout();
        ADD_FAILURE() << "logout succeeded";
    } catch (const vexo::LogoutError& error) {
        EXPECT_EQ(vexo::LogoutError::domain, "VexoLogout");
        EXPECT_EQ(error.code(), 403);
        EXPECT_EQ(error.message(), "유효하지 않은 token");
        EXPECT_NE(error.text().find("VexoLogout"), std::string::npos);
    }
    // The account stays logged in both on disk and in memory, so the logout can be tried again
    // with the same token.
    EXPECT_EQ(fileText("profile.json"), before);
    EXPECT_EQ(mockAccount.accessToken(), FakeBroker::accessToken);
}

TEST_F(Auth, LogoutWithoutTokenSendsNothing) {
    try {
        mockAccount.logout();
        ADD_FAILURE() << "logout succeeded";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.which(), GeneralError::Case::invalidAccessToken);
    }
    // The missing token is noticed before any request is made, so not even a refused one reaches
    // the broker.
    EXPECT_EQ(broker.requests().size(), 0u);
}

TEST_F(Auth, ApprovalKeyBodyUsesSecretkeyIsTracedAndStoredWithADayLessAMinute) {
    mockAccount.login();
    ::testing::internal::CaptureStdout();
    // The clock is read on both sides of the call, as the exact moment the account uses is
    // unknown. The capture starts after login, so the printed text belongs to the approval request
    // alone.
    const Date before = vexo::now();
    EXPECT_EQ(mockAccount.getApprovalKey(), FakeBroker::approvalKey);
    const Date after = vexo::now();
    std::string printed = ::testing::internal::GetCapturedStdout();

    auto request = broker.lastRequestTo(FakeBroker::approvalPath);
    EXPECT_EQ(request.method, "POST");
    auto body = bodyOf(request);
    EXPECT_EQ(body, Json::parse(R"({"grant_type":"client_credentials","appkey":"FAKE-APPKEY-7f3a","secretkey":"FAKE-SECRET-91c2"})"));
    EXPECT_FALSE(body.contains("appsecret"));
    EXPECT_NE(printed.find("REQUEST POST "), std::string::npos) << printed;
    EXPECT_NE(printed.find("/oauth2/Approval"), std::string::npos) << printed;
    // The canned keys, secret, token and approval key share this prefix, so one search covers them
    // all.
    EXPECT_EQ(printed.find("FAKE-"), std::string::npos) << printed;

    auto keys = mockAccount.approvalKeys();
    ASSERT_EQ(keys.size(), 1u);
    // A day less a minute is 86400 - 60 = 86340 seconds. The expiry must lie between the two clock
    // readings moved on by that much.
    EXPECT_GE(Date(keys[0].keyExpired), before + 86340s);
    EXPECT_LE(Date(keys[0].keyExpired), after + 86340s);
}

// An approval key needs only the app key and secret, so it can be fetched without a login. With no
// login to attach it to, nothing is kept and no file is created.
TEST_F(Auth, ApprovalKeyWhileLoggedOutIsReturnedButNotStored) {
    EXPECT_EQ(mockAccount.getApprovalKey(), FakeBroker::approvalKey);
    EXPECT_TRUE(mockAccount.approvalKeys().empty());
    EXPECT_FALSE(std::filesystem::exists("profile.json"));
}

TEST_F(Auth, ApprovalKeyAnswerWithoutTheKeyFails) {
    mockAccount.login();
    // Valid JSON under another member name, so it is the missing key that fails and not the
    // parsing.
    broker.server().answer(std::string(FakeBroker::approvalPath), json(R"({"approval":"x"})"));
    EXPECT_THROW(mockAccount.getApprovalKey(), vexo::DecodingError);
    EXPECT_TRUE(mockAccount.approvalKeys().empty());
}

TEST_F(Auth, HashKeySendsTheJsonTextAsOneStringWithTheKeyHeaders) {
    const std::string text = R"({"CANO":"50123456","ACNT_PRDT_CD":"01"})";
    EXPECT_EQ(mockAccount.hashKey(text), FakeBroker::hash);

    auto request = broker.lastRequestTo(FakeBroker::hashKeyPath);
    EXPECT_EQ(request.method, "POST");
    auto body = bodyOf(request);
    // Checked first and fatally: the order text must travel as one string, not as a nested object
    // with the same members.
    ASSERT_TRUE(body["JsonBody"].is_string());
    EXPECT_EQ(body["JsonBody"], text);
    EXPECT_EQ(body.size(), 1u);
    EXPECT_EQ(request.header("appkey"), FakeBroker::appKey);
    EXPECT_EQ(request.header("appsecret"), FakeBroker::appSecret);
    // The exact set also rules out further broker headers. The account is not logged in here, so a
    // hash needs no token.
    EXPECT_EQ(brokerHeaderNames(request), (std::set<std::string>{"appkey", "appsecret"}));
    EXPECT_FALSE(std::filesystem::exists("profile.json")) << "no state changes";
}

// The flag is about answers: the revoke request does send the secret and the token, but its answer
// holds a code and a message.
TEST(AuthRequests, OnlyTheRevokeAnswerMayBeLogged) {
    EXPECT_TRUE(vexo::LoginAuthRequest::carriesCredential);
    EXPECT_TRUE(vexo::ApprovalKeyAuthRequest::carriesCredential);
    EXPECT_TRUE(vexo::HashKeyAuthRequest::carriesCredential);
    EXPECT_FALSE(vexo::LogoutAuthRequest::carriesCredential);
}

TEST(AuthRecords, PrintedAnswersHideTheirSecrets) {
    auto token = vexo::decodeJson<vexo::TokenResult>(std::string_view(FakeBroker::tokenAnswer()));
    EXPECT_EQ(token.expiresIn, 86400);
    EXPECT_EQ(token.tokenType, "Bearer");
    EXPECT_EQ(vexo::describe(token).find("FAKE-TOKEN-55aa"), std::string::npos);
    auto approval = vexo::decodeJson<vexo::ApprovalKeyResult>(std::string_view(FakeBroker::approvalAnswer()));
    // The key must have been decoded for the next check to mean anything, as an empty record would
    // hide it too.
    EXPECT_EQ(approval.approvalKey, FakeBroker::approvalKey);
    EXPECT_EQ(vexo::describe(approval).find("FAKE-APPROVAL-0b0b"), std::string::npos);
}

} // namespace
