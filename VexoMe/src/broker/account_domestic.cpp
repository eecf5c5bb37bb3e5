/*
 * Sends the account's domestic stock requests: orders, cancellations, balance and
 * order-possibility queries. Each request is built from the stored credential and the current
 * access token, then handed to send, whose answer is returned unchanged. A login must come first,
 * because requireAccessToken throws invalidAccessToken when there is no token, and nothing is sent
 * then.
 */
#include "vexome/broker/domestic_balance.hpp"
#include "vexome/broker/domestic_order.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/common/query.hpp"

namespace vexo {

Domestic::OrderResult VexoAccount::orderStock(const Contract& contract) {
    return send(Domestic::StockOrderRequest(accountCredential, requireAccessToken(), contract));
}

Domestic::OrderRevisionResult VexoAccount::cancelOrder(const ContractCancel& cancel) {
    // A cancel shares the revision request; the limits division and the price 0 are fixed here and
    // do not reflect the original order.
    return send(Domestic::StockOrderRevisionRequest(accountCredential, requireAccessToken(), cancel.productNo, "",
                                                    cancel.orderNo, OrderDivision::limits, OrderRevisionType::cancel,
                                                    cancel.orderQuantity, 0));
}

bool VexoAccount::changeOrder() {
    requireAccessToken();
    return false;
}

Domestic::BalanceResult VexoAccount::getStockBalance() {
    return send(Domestic::StockBalanceRequest(accountCredential, requireAccessToken(), false));
}

Domestic::PossibleOrderResult VexoAccount::canOrderStock(const std::string& productNo, OrderDivision division,
                                                         std::int64_t price) {
    return send(Domestic::StockPossibleOrderRequest(accountCredential, requireAccessToken(), productNo, division,
                                                    price, false));
}

} // namespace vexo
