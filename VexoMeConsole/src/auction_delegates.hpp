#pragma once

// Delegates for trying the realtime streams out; nothing in the console makes them.

#include "vexo_auction.hpp"

namespace vexo {

// Prints one line per record: "contractPrice ", "askingPrice " or "contractNotice " and the
// record's short code.
class DumpWebSocketData final : public Domestic::WebSocketDelegate {
public:
    void didPingpong(Domestic::AuthWebSocket&, const std::string&) override {}
    void didReceive(Domestic::AuthWebSocket& socket, const Domestic::WebSocketItem& item) override;
};

// Takes every record and does nothing with it.
class TestAution final : public VexoAuctionPriceDelegate, public VexoAutionNoticeDelegate {
public:
    void auction(VexoAuction&, const Domestic::ContractPrice&) override {}
    void auction(VexoAuction&, const Domestic::AskingPrice&) override {}
    void auction(VexoAuction&, const Domestic::ContractNotice&) override {}
};

} // namespace vexo
