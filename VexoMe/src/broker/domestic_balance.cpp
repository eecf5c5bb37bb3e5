/*
 * Prepares the headers of the domestic balance and possible-order inquiries and defines the codecs
 * of their results. Each header() turns the real transaction id into the one for the credential's
 * server, puts it in the token headers, and passes the map to pagedHeaders, which marks a first or
 * a following page.
 */
#include "vexome/broker/domestic_balance.hpp"

#include "vexome/broker/domestic_order.hpp"
#include "vexome/common/record_codec.hpp"

namespace vexo::Domestic {

namespace {

HeaderMap pagedHeaders(const HeaderMap& base, bool isNext) {
    HeaderMap header = base;
    // A following page is asked for with N and a first page with a single space, so the header is
    // present either way.
    header["tr_cont"] = std::string(isNext ? "N" : " ");
    return header;
}

} // namespace

StockBalanceRequest::StockBalanceRequest(Credential credential, std::string token, bool next)
    : OrderRequest(std::move(credential), std::move(token)), isNext(next) {}

HeaderMap StockBalanceRequest::header() const {
    return pagedHeaders(tokenHeaders(transactionId("TTTC8434R", credential.isMock)), isNext);
}


StockPossibleOrderRequest::StockPossibleOrderRequest(Credential credential, std::string token, std::string product,
                                                     OrderDivision division, std::int64_t price, bool next)
    : OrderRequest(std::move(credential), std::move(token)), productNo(std::move(product)), orderDivision(division), orderPrice(price), isNext(next) {}

HeaderMap StockPossibleOrderRequest::header() const {
    return pagedHeaders(tokenHeaders(transactionId("TTTC8908R", credential.isMock)), isNext);
}


} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::Domestic::BalanceResult::OutputStock);
VEXO_RECORD_CODEC(vexo::Domestic::BalanceResult::OutputAmount);
VEXO_RECORD_CODEC(vexo::Domestic::BalanceResult);
VEXO_RECORD_CODEC(vexo::Domestic::PossibleOrderResult::OutputPossibleDetail);
VEXO_RECORD_CODEC(vexo::Domestic::PossibleOrderResult);
