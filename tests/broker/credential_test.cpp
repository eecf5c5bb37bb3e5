/*
 * Checks how an account credential is built, from arguments or from a JSON server file in the
 * working directory, and what later comes of it: ten stored digits, the split sent in an order
 * body, the host, the transaction id and the printed form. The CredentialFile tests write their
 * file first and then call fromServerFile, whose flag picks mock-server.json or real-server.json
 * by relative name, so the temporary directory must be in place before. Bad input has to end in a
 * specific error type, and error texts must not carry the key or the secret.
 */
#include <gtest/gtest.h>

#include "broker_test_support.hpp"
#include "vexome/common/query.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/broker/credential.hpp"
#include "vexome/broker/domestic_order.hpp"
#include "vexome/common/files.hpp"

namespace {

using vexo::GeneralError;
using vexo::VexoCredential;
using vexo::testing::TemporaryWorkingDirectory;
using vexo::testing::writeText;

// name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores.
struct AccountNoCase {
    const char* name;
    const char* accountNo;
    const char* stored; // nullptr: refused
};

class CredentialAccountNo : public ::testing::TestWithParam<AccountNoCase> {};

// Everything but digits is dropped before counting: "A50x1234 56-0!1" leaves 5012345601 and
// passes, while "5012-3456-0ab" leaves the nine digits 501234560 and is refused. Eleven digits are
// refused too, not cut to ten.
TEST_P(CredentialAccountNo, ReducesToTenDigitsOrRefuses) {
    const auto& c = GetParam();
    if (c.stored) {
        EXPECT_EQ(VexoCredential::make(true, c.accountNo, "k", "s").accountNo, c.stored);
    } else {
        try {
            VexoCredential::make(true, c.accountNo, "k", "s");
            ADD_FAILURE() << "accepted " << c.accountNo;
        } catch (const GeneralError& error) {
            EXPECT_EQ(error.which(), GeneralError::Case::invalidAccountNo);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CredentialAccountNo,
                         ::testing::Values(AccountNoCase{"hyphenated", "50123456-01", "5012345601"},
                                           AccountNoCase{"plain", "5012345601", "5012345601"},
                                           AccountNoCase{"lettersMixedIn", "A50x1234 56-0!1", "5012345601"},
                                           AccountNoCase{"nineDigits", "501234560", nullptr},
                                           AccountNoCase{"elevenDigits", "50123456011", nullptr},
                                           AccountNoCase{"nineDigitsAndLetters", "5012-3456-0ab", nullptr},
                                           AccountNoCase{"empty", "", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

class CredentialFile : public ::testing::Test {
protected:
    TemporaryWorkingDirectory directory;

    // accountNo is pasted in as raw JSON, so a caller passes the quotes itself; without them the
    // file holds a number. The extra "note" key shows that an unknown key does not disturb
    // reading.
    void writeServerFile(const char* file, const std::string& accountNo, bool isMock = true) {
        writeText(file, std::string(R"({"isMock":)") + (isMock ? "true" : "false") + R"(,"accountNo":)" + accountNo +
                            R"(,"appKey":"FAKE-APPKEY-7f3a","appSecret":"FAKE-SECRET-91c2","note":"ignored"})");
    }
};

TEST_F(CredentialFile, StoresTheDigitsOfAHyphenatedNumberAndBodiesCutThem) {
    writeServerFile("mock-server.json", R"("50123456-01")");
    auto credential = VexoCredential::fromServerFile(true);
    EXPECT_EQ(credential.accountNo, "5012345601");
    EXPECT_EQ(credential.appKey, "FAKE-APPKEY-7f3a");
    EXPECT_EQ(credential.appSecret, "FAKE-SECRET-91c2");

    // The ten digits are cut eight and two: 5012345601 goes out as CANO 50123456 and ACNT_PRDT_CD
    // 01.
    vexo::Domestic::StockOrderRequest order(credential, "t", vexo::Contract{"005930", vexo::OrderType::buy,
                                                                           vexo::OrderDivision::limits, 1, 1});
    EXPECT_EQ(vexo::requestBody(order)["CANO"], "50123456");
    EXPECT_EQ(vexo::requestBody(order)["ACNT_PRDT_CD"], "01");
}

TEST_F(CredentialFile, RefusesWrongDigitCountsReadFromAFile) {
    for (const char* accountNo : {R"("501234560")", R"("50123456011")", R"("")"}) {
        writeServerFile("real-server.json", accountNo, false);
        try {
            VexoCredential::fromServerFile(false);
            ADD_FAILURE() << "accepted " << accountNo;
        } catch (const GeneralError& error) {
            EXPECT_EQ(error.which(), GeneralError::Case::invalidAccountNo) << accountNo;
        }
    }
}

TEST_F(CredentialFile, AnAccountNumberGivenAsAJsonNumberIsADecodingError) {
    writeServerFile("mock-server.json", "5012345601");
    try {
        VexoCredential::fromServerFile(true);
        ADD_FAILURE() << "a JSON number was taken for the account number";
    } catch (const vexo::DecodingError& error) {
        EXPECT_EQ(error.path(), "accountNo");
        // Both sample values begin with FAKE-, so this one search covers key and secret.
        EXPECT_EQ(vexo::errorText(error).find("FAKE-"), std::string::npos);
    }
}

TEST_F(CredentialFile, ADeviceOrAnOversizedFileIsRefusedBeforeItIsRead) {
    // /dev/zero never reaches an end, so a reader that did not check the file first would go on
    // forever. The second file is one byte over the limit, the smallest size that must be refused.
    std::filesystem::create_symlink("/dev/zero", "mock-server.json");
    EXPECT_THROW(VexoCredential::fromServerFile(true), vexo::FileError);
    writeText("real-server.json", std::string(vexo::settingsFileLimit + 1, ' '));
    EXPECT_THROW(VexoCredential::fromServerFile(false), vexo::FileError);
}

TEST_F(CredentialFile, MissingKeyOrFileFails) {
    writeText("mock-server.json", R"({"isMock":true,"accountNo":"5012345601","appKey":"FAKE-APPKEY-7f3a"})");
    EXPECT_THROW(VexoCredential::fromServerFile(true), vexo::DecodingError);
    // No real-server.json was written, so this is the missing file; the check above reads a file
    // without appSecret.
    EXPECT_THROW(VexoCredential::fromServerFile(false), vexo::FileError);
}

// The flag inside the file, not the file's name, chooses the host.
TEST_F(CredentialFile, MockServerFileSayingRealGoesToTheRealHost) {
    // This fixture has no fake broker to supply the hosts, so the test writes them itself.
    writeText("service-hosts.json", R"({"brokerReal":"real.example","brokerMock":"mock.example"})");
    writeServerFile("mock-server.json", R"("5012345601")", false);
    auto credential = VexoCredential::fromServerFile(true);
    EXPECT_FALSE(credential.isMock);
    vexo::Domestic::StockOrderRequest order(credential, "t", vexo::Contract{});
    EXPECT_EQ(order.domain(), "https://real.example:9443");
}

TEST_F(CredentialFile, DomainPortFollowsTheMockFlag) {
    writeText("service-hosts.json", R"({"brokerReal":"real.example","brokerMock":"mock.example"})");
    EXPECT_EQ(vexo::brokerDomain(true), "https://mock.example:29443");
    EXPECT_EQ(vexo::brokerDomain(false), "https://real.example:9443");
}

// A control character in the key or the secret (a NUL would cut the header short) is refused
// by name, never by content.
TEST_F(CredentialFile, ControlCharactersInKeyOrSecretAreRefused) {
    const struct {
        const char* appKey;
        const char* appSecret;
        const char* field; // nullptr: accepted
    } cases[] = {
        {R"(FAKE-APPKEY-7f3a\u0000tail)", "FAKE-SECRET-91c2", "appKey"},
        {"FAKE-APPKEY-7f3a", R"(FAKE-SECRET-91c2\u0000tail)", "appSecret"},
        {R"(FAKE-APPKEY-7f3a\t)", "FAKE-SECRET-91c2", "appKey"},
        {"FAKE-APPKEY-7f3a", R"(FAKE-SECRET-91c2\u007f)", "appSecret"},
        {"FAKE-APPKEY 7f3a 한글", "FAKE-SECRET-91c2", nullptr},
    };
    for (const auto& c : cases) {
        writeText("mock-server.json", std::string(R"({"isMock":true,"accountNo":"5012345601","appKey":")") + c.appKey +
                                          R"(","appSecret":")" + c.appSecret + R"("})");
        if (!c.field) {
            EXPECT_NO_THROW(VexoCredential::fromServerFile(true)) << c.appKey;
            continue;
        }
        try {
            VexoCredential::fromServerFile(true);
            ADD_FAILURE() << "accepted " << c.appKey << " / " << c.appSecret;
        } catch (const vexo::ConfigurationError& error) {
            const std::string text = error.text();
            EXPECT_NE(text.find(c.field), std::string::npos) << text;
            EXPECT_EQ(text.find("FAKE-"), std::string::npos) << text;
        }
    }
}

TEST(Credential, PrintedFormHidesKeyAndSecret) {
    auto text = vexo::describe(vexo::testing::FakeBroker::credential(true));
    EXPECT_EQ(text.find("FAKE-APPKEY-7f3a"), std::string::npos) << text;
    EXPECT_EQ(text.find("FAKE-SECRET-91c2"), std::string::npos) << text;
    EXPECT_NE(text.find("5012345601"), std::string::npos) << text;
}

// Only a T in first place becomes V; FHKST01010100 has its T further in and stays the same on
// mock.
TEST(Credential, MockTransactionIdsSwapTheLeadingT) {
    EXPECT_EQ(vexo::transactionId("TTTC0802U", true), "VTTC0802U");
    EXPECT_EQ(vexo::transactionId("TTTC0802U", false), "TTTC0802U");
    EXPECT_EQ(vexo::transactionId("FHKST01010100", true), "FHKST01010100");
}

} // namespace
