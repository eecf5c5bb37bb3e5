#pragma once

#include <array>
// Orders on foreign exchanges: orders, revisions, reservations and reservation cancellations.
// No account operation sends them; callers build them with the login's credential and token
// and hand them to query() or send().

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/broker/domestic_order.hpp"
#include "vexome/broker/order_types.hpp"
#include "vexome/common/errors.hpp"

namespace vexo {

enum class CurrencyCode { usd, hkd, cny, jpy, vnd };

constexpr auto codeTable(CurrencyCode) {
    using E = CurrencyCode;
    return makeCodeTable<E>("CurrencyCode", {
        {E::usd, "usd", "USD"},
        {E::hkd, "hkd", "HKD"},
        {E::cny, "cny", "CNY"},
        {E::jpy, "jpy", "JPY"},
        {E::vnd, "vnd", "VND"},
    });
}

// Chooses the product type code of a Hong Kong reservation; `default_` is the plain listing.
enum class HongkongProductType { default_, cny, usd };

namespace Overseas {

// A Hong Kong reservation on the real server without its product type: the broker has no code
// for it, so the request is refused when it is about to be sent, before anything leaves.
class MissingProductTypeError : public Error {
public:
    MissingProductTypeError() : Error("missingHongkongProductType") {}
};

// The overseas header convention: the token headers with the transaction id, "tr_cont" always
// ("N" for a next page, else one blank), and "custtype" "P" where the request sends it.
HeaderMap overseasHeaders(HeaderMap tokenHeaders, bool isNext, bool sendsCustomerType);

struct PreorderResult {
    struct OutputDetail {
        VEXO_RECORD(OutputDetail, "Overseas.PreorderResult.OutputDetail",
            (std::string, orderNo, "ODNO"),
            (std::string, reservationOrderReceiptDate, "RSVN_ORD_RCIT_DT"),
            (std::string, reservationOrderNo, "OVRS_RSVN_ODNO"))
    };

    VEXO_RECORD(PreorderResult, "Overseas.PreorderResult",
        (BrokerAnswer, answer, flat),
        (std::optional<OutputDetail>, output, "output"))
};

struct PreorderCancelResult {
    struct OutputDetail {
        VEXO_RECORD(OutputDetail, "Overseas.PreorderCancelResult.OutputDetail",
            (std::string, reservationOrderNo, "OVRS_RSVN_ODNO"))
    };

    VEXO_RECORD(PreorderCancelResult, "Overseas.PreorderCancelResult",
        (BrokerAnswer, answer, flat),
        (std::optional<OutputDetail>, output, "output"))
};

// An order; the price is a whole number and is sent as given, also for a market order.
struct StockOrderRequest : OrderRequest<Domestic::OrderResult> {
    OverseasExchangeType overseasExchangeCode = OverseasExchangeType::nasdaq;
    std::string productNo;
    OrderType orderType = OrderType::buy;
    OrderDivision orderDivision = OrderDivision::limits;
    std::int64_t orderQuantity = 0;
    std::int64_t orderPrice = 0;
    bool isNext = false;

    StockOrderRequest(Credential credential, std::string accessToken, OverseasExchangeType overseasExchangeCode,
                      std::string productNo, OrderType orderType, OrderDivision orderDivision,
                      std::int64_t orderQuantity, std::int64_t orderPrice, bool isNext);

    Method method() const { return Method::post; }
    std::string url() const { return "/uapi/overseas-stock/v1/trading/order"; }
    HeaderMap header() const;
    std::string_view divisionCode() const { return Domestic::orderDivisionCode(orderDivision); }
    static constexpr auto bodyItems() {
        using R = StockOrderRequest;
        return std::to_array<RequestItem<R>>({
            {"CANNO", member<&R::accountNumber>},
            {"ACNT_PRDT_CD", member<&R::accountProductCode>},
            {"OVRS_EXCG_CD", member<&R::overseasExchangeCode>},
            {"PDNO", member<&R::productNo>},
            {"ORD_QTY", member<&R::orderQuantity>},
            {"OVRS_ORD_UNPR", member<&R::orderPrice>},
            {"ORD_SVR_DVSN_CD", "0"},
            {"ORD_DVSN", member<&R::divisionCode>},
        });
    }

private:
    std::string_view trId() const;
};

// A modification or cancellation of an order. The order division is kept with the record but
// the broker takes none with a revision.
struct StockOrderRevisionRequest : OrderRequest<Domestic::OrderRevisionResult> {
    OverseasExchangeType overseasExchangeCode = OverseasExchangeType::nasdaq;
    std::string productNo;
    std::string orderNo;
    OrderDivision orderDivision = OrderDivision::limits;
    OrderRevisionType orderRevisionType = OrderRevisionType::cancel;
    std::int64_t orderQuantity = 0;
    std::int64_t orderPrice = 0;
    bool isNext = false;

    StockOrderRevisionRequest(Credential credential, std::string accessToken,
                              OverseasExchangeType overseasExchangeCode, std::string productNo, std::string orderNo,
                              OrderDivision orderDivision, OrderRevisionType orderRevisionType,
                              std::int64_t orderQuantity, std::int64_t orderPrice, bool isNext);

    Method method() const { return Method::post; }
    std::string url() const { return "/uapi/overseas-stock/v1/trading/order-rvsecncl"; }
    HeaderMap header() const;
    std::string_view revisionCode() const { return Domestic::revisionTypeCode(orderRevisionType); }
    static constexpr auto bodyItems() {
        using R = StockOrderRevisionRequest;
        return std::to_array<RequestItem<R>>({
            {"CANNO", member<&R::accountNumber>},
            {"ACNT_PRDT_CD", member<&R::accountProductCode>},
            {"OVRS_EXCG_CD", member<&R::overseasExchangeCode>},
            {"PDNO", member<&R::productNo>},
            {"ORGN_ODNO", member<&R::orderNo>},
            {"RVSE_CNCL_DVSN_CD", member<&R::revisionCode>},
            {"ORD_QTY", member<&R::orderQuantity>},
            {"OVRS_ORD_UNPR", member<&R::orderPrice>},
            {"ORD_SVR_DVSN_CD", "0"},
        });
    }

private:
    std::string_view trId() const;
};

// A reservation order; it carries no quantity or price. Outside the US exchanges the same
// request also cancels a reservation (`orderCancel` present, with its date and number).
// body() throws MissingProductTypeError for a Hong Kong reservation on the real server
// without `hongkongProductType`; query() hands that to the completion and sends nothing.
struct StockPreorderRequest : OrderRequest<PreorderResult> {
    OverseasExchangeType overseasExchangeCode = OverseasExchangeType::nasdaq;
    std::string productNo;
    OrderType orderType = OrderType::buy;
    std::optional<bool> orderCancel;
    std::optional<std::string> orderDate;
    std::optional<OrderDivision> orderDivision;
    std::optional<HongkongProductType> hongkongProductType;
    std::optional<std::string> reservationOrderNo;
    bool isNext = false;

    StockPreorderRequest(Credential credential, std::string accessToken, OverseasExchangeType overseasExchangeCode,
                         std::string productNo, OrderType orderType, std::optional<bool> orderCancel,
                         std::optional<std::string> orderDate, std::optional<OrderDivision> orderDivision,
                         std::optional<HongkongProductType> hongkongProductType,
                         std::optional<std::string> reservationOrderNo, bool isNext);

    Method method() const { return Method::post; }
    std::string url() const { return "/uapi/overseas-stock/v1/trading/order-resv"; }
    HeaderMap header() const;
    Json body() const;

private:
    std::string_view trId() const;
    std::optional<std::string_view> productTypeCode() const;
};

// The cancellation of a reservation on a US exchange; other exchanges have no id for it.
struct StockPreorderCancelRequest : OrderRequest<PreorderCancelResult> {
    OverseasExchangeType overseasExchangeCode = OverseasExchangeType::nasdaq;
    std::string orderDate;
    std::string reservationOrderNo;
    bool isNext = false;

    StockPreorderCancelRequest(Credential credential, std::string accessToken,
                               OverseasExchangeType overseasExchangeCode, std::string orderDate,
                               std::string reservationOrderNo, bool isNext);

    Method method() const { return Method::post; }
    std::string url() const { return "/uapi/overseas-stock/v1/trading/order-resv-ccnl"; }
    HeaderMap header() const;
    static constexpr auto bodyItems() {
        using R = StockPreorderCancelRequest;
        return std::to_array<RequestItem<R>>({
            {"CANNO", member<&R::accountNumber>},
            {"ACNT_PRDT_CD", member<&R::accountProductCode>},
            {"RSYN_ORD_RCTT_DT", member<&R::orderDate>},
            {"OVRS_RSVN_ODNO", member<&R::reservationOrderNo>},
        });
    }

private:
    std::string_view trId() const;
};

} // namespace Overseas

} // namespace vexo
