#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "harness/fake_server.hpp"
#include "support/working_directory.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/common/errors.hpp"

namespace vexo::testing {

inline constexpr std::string_view quoteAppKey = "QUOTE-APPKEY-3c1d";
inline constexpr std::string_view quoteAppSecret = "QUOTE-SECRET-77e0";
inline constexpr std::string_view quoteToken = "QUOTE-TOKEN-a9b8";

inline ScriptedAnswer jsonAnswer(std::string body) {
    ScriptedAnswer answer;
    answer.body = std::move(body);
    answer.charset = "UTF-8";
    return answer;
}

// The broker's real and mock hosts as two loopback services, in a fresh working directory, with
// an account that has logged in (or not).
class QuotationServers : public ::testing::Test {
protected:
    TemporaryWorkingDirectory directory;
    FakeServer real;
    FakeServer mock;

    QuotationServers() {
        std::ofstream hosts("service-hosts.json", std::ios::trunc);
        hosts << nlohmann::json{{"brokerReal", real.baseUrl()}, {"brokerMock", mock.baseUrl()}}.dump();
    }

    static Credential credential(bool isMock) {
        return VexoCredential::make(isMock, "50123456-01", std::string(quoteAppKey), std::string(quoteAppSecret));
    }

    FakeServer& server(bool isMock) { return isMock ? mock : real; }

    std::unique_ptr<VexoAccount> account(bool isMock, bool loggedIn = true) {
        auto made = std::make_unique<VexoAccount>(credential(isMock));
        if (loggedIn) made->setAccessToken(std::string(quoteToken), now() + std::chrono::hours(12), isMock);
        return made;
    }

    std::size_t requestsMade() const { return real.requestCount() + mock.requestCount(); }

    // The one request the server saw.
    static RecordedRequest onlyRequest(const FakeServer& server) {
        auto requests = server.requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? RecordedRequest{} : requests.front();
    }

    // The broker headers every quotation request carries.
    static void expectBrokerHeaders(const RecordedRequest& request, std::string_view trId) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.header("authorization"), "Bearer " + std::string(quoteToken));
        EXPECT_EQ(request.header("appkey"), std::string(quoteAppKey));
        EXPECT_EQ(request.header("appsecret"), std::string(quoteAppSecret));
        EXPECT_EQ(request.header("tr_id"), std::string(trId));
    }

    // Without a login the operation fails before anything is sent.
    template <class Operation>
    void expectRefusedWithoutLogin(Operation operation) {
        auto loggedOut = account(false, false);
        try {
            operation(*loggedOut);
            ADD_FAILURE() << "sent without a login";
        } catch (const GeneralError& error) {
            EXPECT_EQ(error.which(), GeneralError::Case::invalidAccessToken);
        }
        EXPECT_EQ(requestsMade(), 0u);
    }
};

// A failure's GeneralError case, or a test failure when it is of another kind.
template <class Operation>
std::optional<GeneralError::Case> generalErrorOf(Operation operation) {
    try {
        operation();
    } catch (const GeneralError& error) {
        return error.which();
    } catch (...) {
        ADD_FAILURE() << "failed with another error";
        return std::nullopt;
    }
    ADD_FAILURE() << "did not fail";
    return std::nullopt;
}

} // namespace vexo::testing

namespace vexo::testing {

inline std::string joinedCells(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
    return line;
}

// A stored row of `count` cells is refused with the line, the count and the expected count.
template <Record R>
void expectRowLengthRefused(std::size_t count, std::int64_t expected) {
    std::vector<std::string> cells(count, "0");
    std::string line = joinedCells(cells);
    try {
        fromRow<R>(cells, line);
        ADD_FAILURE() << "a row of " << count << " cells was read";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.which(), GeneralError::Case::incorrectArrayItems);
        std::vector<ErrorPayload> payload{line, static_cast<std::int64_t>(count), expected};
        EXPECT_EQ(error.payload(), payload);
    }
}

} // namespace vexo::testing
