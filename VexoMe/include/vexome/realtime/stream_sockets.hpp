#pragma once

// The three realtime streams of the domestic market. They differ only in their transaction
// id, their key and what they do on the connection events.

#include <memory>
#include <string>

#include "vexome/realtime/websocket.hpp"

namespace vexo::Domestic {

// The ten-level order book of one product.
class AskingPriceWebSocket : public AuthWebSocket {
public:
    static std::shared_ptr<AskingPriceWebSocket> make(WebSocketCredential credential, std::string productCode);
    std::string transactionId() const override { return "H0STASP0"; }
    std::string url() const override { return "/tryitout/" + transactionId(); }
    std::string queueLabel() const override { return "vexome.asking_price_websocket"; }
    const std::string& productCode() const { return transactionKey(); }

protected:
    using AuthWebSocket::AuthWebSocket;
};

// Every trade of one product. Prints "connected..." when the handshake completes and
// "disconnected..." when the connection is closed.
class ContractPriceWebSocket : public AuthWebSocket {
public:
    static std::shared_ptr<ContractPriceWebSocket> make(WebSocketCredential credential, std::string productCode);
    std::string transactionId() const override { return "H0STCNT0"; }
    std::string url() const override { return "/tryitout/" + transactionId(); }
    std::string queueLabel() const override { return "vexome.contact_price_websocket"; }
    const std::string& productCode() const { return transactionKey(); }

protected:
    using AuthWebSocket::AuthWebSocket;
    void didOpen() override;
    void didClose() override;
};

// The order-contract notices of one account: "H0STCNI9" on the mock service, "H0STCNI0" on
// the real one.
class ContractNoticeWebSocket : public AuthWebSocket {
public:
    static std::shared_ptr<ContractNoticeWebSocket> make(WebSocketCredential credential, std::string htsID);
    std::string transactionId() const override { return credential().isMock ? "H0STCNI9" : "H0STCNI0"; }
    std::string url() const override { return "/tryitout/" + transactionId(); }
    std::string queueLabel() const override { return "vexome.contact_notice_websocket"; }
    const std::string& htsID() const { return transactionKey(); }

protected:
    using AuthWebSocket::AuthWebSocket;
};

} // namespace vexo::Domestic
