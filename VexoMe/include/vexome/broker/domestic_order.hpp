#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/broker/order_types.hpp"

namespace vexo {

// One domestic cash order as the console hands it over.
struct Contract {
    std::string productNo;
    OrderType orderType = OrderType::buy;
    OrderDivision orderDivision = OrderDivision::limits;
    std::int64_t orderQuantity = 0;
    std::int64_t orderPrice = 0;
};

// One cancellation; quantity 0 cancels the whole remaining quantity.
struct ContractCancel {
    std::string productNo;
    std::string orderNo;
    std::int64_t orderQuantity = 0;
};

namespace Domestic {

// The codes the domestic requests send for the plain order enumerations.
std::string_view orderDivisionCode(OrderDivision division);   // "00" limits, "01" market price
std::string_view revisionTypeCode(OrderRevisionType type);    // "01" modify, "02" cancel
// The unit price sent with an order. The broker takes a market order at price 0, whatever the
// caller put there (the console marks market orders with a negative price).
std::string orderPriceText(OrderDivision division, std::int64_t price);

struct OrderResult {
    struct OutputDetail {
        VEXO_RECORD(OutputDetail, "Domestic.OrderResult.OutputDetail",
            (std::string, orderOrganizationNo, "KRX_FWDG_ORD_ORGNO"),
            (std::string, orderNo, "ODNO"),
            (std::string, orderTime, "ORD_TMD"))
    };

    VEXO_RECORD(OrderResult, "Domestic.OrderResult",
        (BrokerAnswer, answer, flat),
        (std::optional<OutputDetail>, output, "output"))
};

struct OrderRevisionResult {
    struct OutputDetail {
        VEXO_RECORD(OutputDetail, "Domestic.OrderRevisionResult.OutputDetail",
            (std::string, orderOrganizationNo, "KRX_FWDG_ORD_ORGNO"),
            (std::string, orderNo, "ODNO"),
            (std::string, orderTime, "ORD_TMD"))
    };

    VEXO_RECORD(OrderRevisionResult, "Domestic.OrderRevisionResult",
        (BrokerAnswer, answer, flat),
        (std::optional<OutputDetail>, output, "output"))
};

// A cash order, sent exactly once.
struct StockOrderRequest : OrderRequest<OrderResult> {
    std::string productNo;
    OrderType orderType = OrderType::buy;
    OrderDivision orderDivision = OrderDivision::limits;
    std::int64_t orderQuantity = 0;
    std::int64_t orderPrice = 0;

    StockOrderRequest(Credential credential, std::string accessToken, const Contract& contract);

    Method method() const { return Method::post; }
    std::string url() const { return "/uapi/domestic-stock/v1/trading/order-cash"; }
    HeaderMap header() const;
    // "0" for a market order.
    std::string unitPriceText() const { return orderPriceText(orderDivision, orderPrice); }
    std::string_view divisionCode() const { return orderDivisionCode(orderDivision); }
    static constexpr auto bodyItems() {
        using R = StockOrderRequest;
        return std::to_array<RequestItem<R>>({
            {"CANO", member<&R::accountNumber>},
            {"ACNT_PRDT_CD", member<&R::accountProductCode>},
            {"PDNO", member<&R::productNo>},
            {"ORD_DVSN", member<&R::divisionCode>},
            {"ORD_QTY", member<&R::orderQuantity>},
            {"ORD_UNPR", member<&R::unitPriceText>},
        });
    }
};

// A modification or cancellation of an order placed earlier.
struct StockOrderRevisionRequest : OrderRequest<OrderRevisionResult> {
    std::string productNo; // kept with the request, never sent
    std::string orderOrganizationNo;
    std::string orderNo;
    OrderDivision orderDivision = OrderDivision::limits;
    OrderRevisionType orderRevisionType = OrderRevisionType::cancel;
    std::int64_t orderQuantity = 0;
    std::int64_t orderPrice = 0;

    StockOrderRevisionRequest(Credential credential, std::string accessToken, std::string productNo,
                              std::string orderOrganizationNo, std::string orderNo, OrderDivision orderDivision,
                              OrderRevisionType orderRevisionType, std::int64_t orderQuantity,
                              std::int64_t orderPrice);

    // True exactly when the quantity is 0: the revision covers the whole remaining quantity.
    bool isAllQuantity() const { return allQuantity; }

    Method method() const { return Method::post; }
    std::string url() const { return "/uapi/domestic-stock/v1/trading/order-rvsecncl"; }
    HeaderMap header() const;
    // "0" for a market order.
    std::string unitPriceText() const { return orderPriceText(orderDivision, orderPrice); }
    std::string_view divisionCode() const { return orderDivisionCode(orderDivision); }
    std::string_view revisionCode() const { return revisionTypeCode(orderRevisionType); }
    std::string_view allQuantityFlag() const { return allQuantity ? "Y" : "N"; }
    static constexpr auto bodyItems() {
        using R = StockOrderRevisionRequest;
        return std::to_array<RequestItem<R>>({
            {"CANO", member<&R::accountNumber>},
            {"ACNT_PRDT_CD", member<&R::accountProductCode>},
            {"KRX_FWDG_ORD_ORGNO", member<&R::orderOrganizationNo>},
            {"ORGN_ODNO", member<&R::orderNo>},
            {"ORD_DVSN", member<&R::divisionCode>},
            {"RVSE_CNCL_DVSN_CD", member<&R::revisionCode>},
            {"ORD_QTY", member<&R::orderQuantity>},
            {"ORD_UNPR", member<&R::unitPriceText>},
            {"QTY_ALL_ORD_YN", member<&R::allQuantityFlag>},
        });
    }

private:
    bool allQuantity = false;
};

} // namespace Domestic

} // namespace vexo
