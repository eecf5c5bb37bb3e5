/*
 * Turns domestic order choices into codes, price text and headers, for new orders and for
 * revisions or cancellations. The request objects take the order's values at construction, and
 * header() derives the transaction id from a fixed real id and the credential's server.
 */
#include "vexome/broker/domestic_order.hpp"
#include "vexome/common/record_codec.hpp"

namespace vexo::Domestic {

std::string_view orderDivisionCode(OrderDivision division) {
    return division == OrderDivision::marketPrice ? "01" : "00";
}

std::string_view revisionTypeCode(OrderRevisionType type) { return type == OrderRevisionType::cancel ? "02" : "01"; }

// A market order has no price of its own, so a price of 70000 is sent as 0; with another division
// it is sent as 70000.
std::string orderPriceText(OrderDivision division, std::int64_t price) {
    return division == OrderDivision::marketPrice ? "0" : std::to_string(price);
}

StockOrderRequest::StockOrderRequest(Credential credential, std::string token, const Contract& contract)
    : OrderRequest(std::move(credential), std::move(token)), productNo(contract.productNo),
      orderType(contract.orderType),
      orderDivision(contract.orderDivision),
      orderQuantity(contract.orderQuantity),
      orderPrice(contract.orderPrice) {}

HeaderMap StockOrderRequest::header() const {
    // The side chooses the real id, then the server adapts it: a buy on the mock server goes out
    // as VTTC0802U, a sell as VTTC0801U.
    return tokenHeaders(transactionId(orderType == OrderType::buy ? "TTTC0802U" : "TTTC0801U", credential.isMock));
}


// A quantity of 0 sets allQuantity. The initializers read the parameters, which hide the members
// of the same names, so the test does not depend on the order in which members are declared.
StockOrderRevisionRequest::StockOrderRevisionRequest(Credential credential, std::string token, std::string productNo,
                                                     std::string orderOrganizationNo, std::string orderNo,
                                                     OrderDivision orderDivision, OrderRevisionType orderRevisionType,
                                                     std::int64_t orderQuantity, std::int64_t orderPrice)
    : OrderRequest(std::move(credential), std::move(token)), productNo(std::move(productNo)),
      orderOrganizationNo(std::move(orderOrganizationNo)),
      orderNo(std::move(orderNo)),
      orderDivision(orderDivision),
      orderRevisionType(orderRevisionType),
      orderQuantity(orderQuantity),
      orderPrice(orderPrice),
      allQuantity(orderQuantity == 0) {}

HeaderMap StockOrderRevisionRequest::header() const {
    // Revision and cancellation share one id, so orderRevisionType plays no part here.
    return tokenHeaders(transactionId("TTTC0803U", credential.isMock));
}


} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::Domestic::OrderResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::Domestic::OrderResult);
VEXO_RECORD_CODEC(vexo::Domestic::OrderRevisionResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::Domestic::OrderRevisionResult);
