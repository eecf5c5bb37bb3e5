/*
 * Makes the asking-price, contract-price and contract-notice sockets as shared objects. Each
 * make() passes the credential and its key, a product code or an HTS id, through makeSocket. The
 * contract-price socket also prints a line when it opens and when it closes.
 */
#include "vexome/realtime/stream_sockets.hpp"

#include "vexome/common/output.hpp"

namespace vexo::Domestic {

namespace {

// The sockets are made shared only: their receive loops hold them.
template <class Socket>
std::shared_ptr<Socket> makeSocket(WebSocketCredential credential, std::string key) {
    // std::make_shared needs a constructor it can reach. This derived type offers a public one
    // that forwards to the socket's, which can therefore be protected.
    struct Made : Socket {
        Made(WebSocketCredential credential, std::string key) : Socket(std::move(credential), std::move(key)) {}
    };
    return std::make_shared<Made>(std::move(credential), std::move(key));
}

} // namespace

std::shared_ptr<AskingPriceWebSocket> AskingPriceWebSocket::make(WebSocketCredential credential, std::string productCode) {
    return makeSocket<AskingPriceWebSocket>(std::move(credential), std::move(productCode));
}

std::shared_ptr<ContractPriceWebSocket> ContractPriceWebSocket::make(WebSocketCredential credential,
                                                                     std::string productCode) {
    return makeSocket<ContractPriceWebSocket>(std::move(credential), std::move(productCode));
}

std::shared_ptr<ContractNoticeWebSocket> ContractNoticeWebSocket::make(WebSocketCredential credential, std::string htsID) {
    return makeSocket<ContractNoticeWebSocket>(std::move(credential), std::move(htsID));
}

void ContractPriceWebSocket::didOpen() { printLine("connected..."); }
void ContractPriceWebSocket::didClose() { printLine("disconnected..."); }

} // namespace vexo::Domestic
