/*
 * Prepares the headers of the overseas inquiries for outstanding orders and balances. Each
 * header() picks the real or mock id with ServerIds, wraps it in the token headers and lets
 * overseasHeaders add the paging mark and the customer type. The exchange is kept in the request
 * but plays no part in the choice of id.
 */
#include "vexome/broker/overseas_inquiry.hpp"
#include "vexome/common/record_codec.hpp"

#include <string_view>

namespace vexo::Overseas {

namespace {

// The inquiries have one id per server, whatever the exchange.
struct ServerIds {
    std::string_view real, mock;

    constexpr std::string_view pick(bool isMock) const { return isMock ? mock : real; }
};

// Both ids are written out, so the header takes them as they are, without the T to V swap of
// transactionId.
constexpr ServerIds outstandingIds{"TTTS3018R", "VTTS3018R"};
constexpr ServerIds balanceIds{"TTTS3012R", "VTTS3012R"};

} // namespace

StockOutstandingDetailRequest::StockOutstandingDetailRequest(Credential credential, std::string token,
                                                             OverseasExchangeType exchange, bool ascendingOrder,
                                                             bool next)
    : OrderRequest(std::move(credential), std::move(token)), overseasExchangeCode(exchange), ascending(ascendingOrder), isNext(next) {}

HeaderMap StockOutstandingDetailRequest::header() const {
    // The final true asks for the custtype header, which both inquiries send.
    return overseasHeaders(tokenHeaders(outstandingIds.pick(credential.isMock)), isNext, true);
}


StockBalanceRequest::StockBalanceRequest(Credential credential, std::string token, OverseasExchangeType exchange,
                                         CurrencyCode currency, bool next)
    : OrderRequest(std::move(credential), std::move(token)), overseasExchangeCode(exchange), tradeCurrencyCode(currency), isNext(next) {}

HeaderMap StockBalanceRequest::header() const {
    return overseasHeaders(tokenHeaders(balanceIds.pick(credential.isMock)), isNext, true);
}


} // namespace vexo::Overseas

VEXO_RECORD_CODEC(vexo::Overseas::OutstandingDetailResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::Overseas::OutstandingDetailResult);
VEXO_RECORD_CODEC(vexo::Overseas::BalanceResult::OutputStock);
VEXO_RECORD_CODEC(vexo::Overseas::BalanceResult::OutputProfit);
VEXO_RECORD_CODEC(vexo::Overseas::BalanceResult);
