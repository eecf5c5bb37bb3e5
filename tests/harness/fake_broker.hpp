#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/fake_server.hpp"
#include "vexome/broker/credential.hpp"

namespace vexo::testing {

// The broker's REST service on loopback, with realistic answers for authentication, domestic
// orders and the account inquiries. Made inside a temporary working directory: it writes
// service-hosts.json there pointing both broker hosts at itself. The secrets are distinctive
// so that a test can look for them anywhere they must not be.
class FakeBroker {
public:
    static constexpr std::string_view appKey = "FAKE-APPKEY-7f3a";
    static constexpr std::string_view appSecret = "FAKE-SECRET-91c2";
    static constexpr std::string_view accessToken = "FAKE-TOKEN-55aa";
    static constexpr std::string_view approvalKey = "FAKE-APPROVAL-0b0b";
    static constexpr std::string_view hash = "FAKE-HASH-e4d9";
    static constexpr std::string_view accountNo = "5012345601";
    // The expiry text of the canned token: 2030-01-02 08:30:00 Korean time.
    static constexpr std::string_view tokenExpired = "2030-01-02 08:30:00";

    static constexpr std::string_view tokenPath = "/oauth2/tokenP";
    static constexpr std::string_view revokePath = "/oauth2/revokeP";
    static constexpr std::string_view approvalPath = "/oauth2/Approval";
    static constexpr std::string_view hashKeyPath = "/uapi/hashkey";
    static constexpr std::string_view orderCashPath = "/uapi/domestic-stock/v1/trading/order-cash";
    static constexpr std::string_view orderRevisionPath = "/uapi/domestic-stock/v1/trading/order-rvsecncl";
    static constexpr std::string_view balancePath = "/uapi/domestic-stock/v1/trading/inquire-balance";
    static constexpr std::string_view possibleOrderPath = "/uapi/domestic-stock/v1/trading/inquire-psbl-order";

    FakeBroker();

    FakeServer& server() { return server_; }
    std::vector<RecordedRequest> requests() const { return server_.requests(); }
    // The requests made to one path, in order.
    std::vector<RecordedRequest> requestsTo(std::string_view path) const;
    // The last request to a path; fails the test when there was none.
    RecordedRequest lastRequestTo(std::string_view path) const;

    // A credential with the fake secrets for the mock or the real server.
    static Credential credential(bool isMock);

    // Canned answer bodies, also for scripting variations.
    static std::string tokenAnswer(std::string_view token = accessToken, std::string_view expired = tokenExpired);
    static std::string revokeAnswer(int code = 200, std::string_view message = "접근토큰 폐기에 성공하였습니다");
    static std::string approvalAnswer(std::string_view key = approvalKey);
    static std::string hashKeyAnswer();
    static std::string orderAnswer();
    static std::string revisionAnswer();
    static std::string refusalAnswer(); // the normal form of a refused order: no "output"
    static std::string balanceAnswer();
    static std::string possibleOrderAnswer();

private:
    FakeServer server_;
};

} // namespace vexo::testing
