/*
 * Chooses transaction ids by exchange, server and side for overseas orders, revisions,
 * reservations and reservation cancellations, and builds their headers. Each request's trId()
 * finds its exchange's row in a constexpr table and picks the id, and header() passes that id
 * through tokenHeaders and overseasHeaders. A reservation's body() branches on the same trId(), so
 * the id also decides which keys are sent. Static assertions keep the four id tables complete, so
 * a new exchange in the code table needs a row in each before the code compiles.
 */
#include "vexome/broker/overseas_order.hpp"
#include "vexome/common/record_codec.hpp"

#include <array>
#include <stdexcept>

namespace vexo::Overseas {

namespace {

using X = OverseasExchangeType;

// The mock ids are listed rather than derived: the US sell on the mock server has its own number.
struct SidedIds {
    X exchange;
    std::string_view realBuy, realSell, mockBuy, mockSell;

    // A nasdaq sell gives TTTT1006U on the real server and VTTT1001U on the mock one; swapping the
    // first letter would give VTTT1006U, an id the table does not hold.
    constexpr std::string_view pick(bool isMock, OrderType side) const {
        if (isMock) return side == OrderType::buy ? mockBuy : mockSell;
        return side == OrderType::buy ? realBuy : realSell;
    }
};

struct ServerIds {
    X exchange;
    std::string_view real, mock;

    constexpr std::string_view pick(bool isMock) const { return isMock ? mock : real; }
};

// The three US exchanges share their ids, as do hanoi and hochiminh, but each has its own row
// because the lookup is by exchange.
constexpr std::array<SidedIds, 9> orderIds{{
    {X::nasdaq, "TTTT1002U", "TTTT1006U", "VTTT1002U", "VTTT1001U"},
    {X::newyork, "TTTT1002U", "TTTT1006U", "VTTT1002U", "VTTT1001U"},
    {X::amex, "TTTT1002U", "TTTT1006U", "VTTT1002U", "VTTT1001U"},
    {X::hongkong, "TTTS1002U", "TTTS1001U", "VTTS1002U", "VTTS1001U"},
    {X::shanghai, "TTTS0202U", "TTTS1005U", "VTTS0202U", "VTTS1005U"},
    {X::shenzhen, "TTTS0305U", "TTTS0304U", "VTTS0305U", "VTTS0304U"},
    {X::tokyo, "TTTS0308U", "TTTS0307U", "VTTS0308U", "VTTS0307U"},
    {X::hanoi, "TTTS0311U", "TTTS0310U", "VTTS0311U", "VTTS0310U"},
    {X::hochiminh, "TTTS0311U", "TTTS0310U", "VTTS0311U", "VTTS0310U"},
}};

constexpr std::array<ServerIds, 9> revisionIds{{
    {X::nasdaq, "TTTT1004U", "VTTT1004U"},
    {X::newyork, "TTTT1004U", "VTTT1004U"},
    {X::amex, "TTTT1004U", "VTTT1004U"},
    {X::hongkong, "TTTS1003U", "VTTS1003U"},
    {X::shanghai, "TTTS0302U", "VTTS0302U"},
    {X::shenzhen, "TTTS0306U", "VTTS0306U"},
    {X::tokyo, "TTTS0309U", "VTTS0309U"},
    {X::hanoi, "TTTS0312U", "VTTS0312U"},
    {X::hochiminh, "TTTS0312U", "VTTS0312U"},
}};

// The two real-server reservation ids whose bodies carry more than the common keys.
constexpr std::string_view realOtherReservation = "TTTS3013U";
constexpr std::string_view realUsSellReservation = "TTTT3016U";

// Outside the US one id serves both sides, so on the real server the side travels in the body as
// SLL_BUY_DVSN_CD. Ids that body() compares against are written as the named constants, which
// keeps table and comparison in step.
constexpr std::array<SidedIds, 9> reservationIds{{
    {X::nasdaq, "TTTT3014U", realUsSellReservation, "VTTT3014U", "VTTT3016U"},
    {X::newyork, "TTTT3014U", realUsSellReservation, "VTTT3014U", "VTTT3016U"},
    {X::amex, "TTTT3014U", realUsSellReservation, "VTTT3014U", "VTTT3016U"},
    {X::hongkong, realOtherReservation, realOtherReservation, "VTTS3013U", "VTTS3013U"},
    {X::shanghai, realOtherReservation, realOtherReservation, "VTTS3013U", "VTTS3013U"},
    {X::shenzhen, realOtherReservation, realOtherReservation, "VTTS3013U", "VTTS3013U"},
    {X::tokyo, realOtherReservation, realOtherReservation, "VTTS3013U", "VTTS3013U"},
    {X::hanoi, realOtherReservation, realOtherReservation, "VTTS3013U", "VTTS3013U"},
    {X::hochiminh, realOtherReservation, realOtherReservation, "VTTS3013U", "VTTS3013U"},
}};

// Outside the US the broker has no reservation cancel of its own; the header still carries an
// empty "tr_id".
constexpr std::array<ServerIds, 9> reservationCancelIds{{
    {X::nasdaq, "TTTT3017U", "VTTT3017U"},
    {X::newyork, "TTTT3017U", "VTTT3017U"},
    {X::amex, "TTTT3017U", "VTTT3017U"},
    {X::hongkong, "", ""},
    {X::shanghai, "", ""},
    {X::shenzhen, "", ""},
    {X::tokyo, "", ""},
    {X::hanoi, "", ""},
    {X::hochiminh, "", ""},
}};

struct ProductType {
    X exchange;
    std::optional<HongkongProductType> hongkong; // absent: the row does not read it
    std::string_view code;
};

// The US exchanges have no row: body() asks for a code only under realOtherReservation, which
// their rows do not use. Hong Kong has three rows, so the one-row check below does not fit this
// table.
constexpr std::array<ProductType, 8> productTypes{{
    {X::hongkong, HongkongProductType::default_, "501"},
    {X::hongkong, HongkongProductType::cny, "543"},
    {X::hongkong, HongkongProductType::usd, "558"},
    {X::shanghai, std::nullopt, "551"},
    {X::shenzhen, std::nullopt, "552"},
    {X::tokyo, std::nullopt, "515"},
    {X::hanoi, std::nullopt, "507"},
    {X::hochiminh, std::nullopt, "508"},
}};

// Counts the rows of each listed exchange at compile time. Nine rows with nasdaq twice and
// hochiminh missing have the right size but still fail, because nasdaq counts 2.
template <class Row, std::size_t N>
constexpr bool coversEveryExchangeOnce(const std::array<Row, N>& table) {
    for (const auto& entry : codeTableOf<X>.entries) {
        int rows = 0;
        for (const auto& row : table) rows += row.exchange == entry.value ? 1 : 0;
        if (rows != 1) return false;
    }
    // Each listed exchange has its one row by now, so an equal size rules out extra rows for
    // values outside the code table.
    return N == codeTableOf<X>.entries.size();
}

// rowOf relies on these checks: they keep its throw out of reach for listed exchanges.
static_assert(coversEveryExchangeOnce(orderIds));
static_assert(coversEveryExchangeOnce(revisionIds));
static_assert(coversEveryExchangeOnce(reservationIds));
static_assert(coversEveryExchangeOnce(reservationCancelIds));

// Returns a reference into the table. The id tables live as long as the program, so the views
// picked from them stay valid after the request is gone.
template <class Row, std::size_t N>
constexpr const Row& rowOf(const std::array<Row, N>& table, X exchange) {
    for (const auto& row : table)
        if (row.exchange == exchange) return row;
    // Reached only with an enum value that the code table does not list.
    throw std::logic_error("exchange without a transaction id");
}

std::string exchangeCode(X exchange) { return std::string(codeOf(exchange)); }

} // namespace

// Takes the map by value, so the temporary from tokenHeaders can be moved in, extended and
// returned. Order revisions pass false for sendsCustomerType and go without custtype; the other
// overseas requests send it.
HeaderMap overseasHeaders(HeaderMap header, bool isNext, bool sendsCustomerType) {
    // The key is written either way: N asks for the next page, a single space for the first.
    header["tr_cont"] = std::string(isNext ? "N" : " ");
    if (sendsCustomerType) header["custtype"] = std::string(codeOf(CustomerType::personal));
    return header;
}

// ---------------------------------------------------------------------------------------------

StockOrderRequest::StockOrderRequest(Credential credential, std::string token, OverseasExchangeType exchange,
                                     std::string product, OrderType type, OrderDivision division,
                                     std::int64_t quantity, std::int64_t price, bool next)
    : OrderRequest(std::move(credential), std::move(token)), overseasExchangeCode(exchange),
      productNo(std::move(product)),
      orderType(type),
      orderDivision(division),
      orderQuantity(quantity),
      orderPrice(price),
      isNext(next) {}

std::string_view StockOrderRequest::trId() const {
    return rowOf(orderIds, overseasExchangeCode).pick(credential.isMock, orderType);
}

HeaderMap StockOrderRequest::header() const { return overseasHeaders(tokenHeaders(trId()), isNext, true); }


// ---------------------------------------------------------------------------------------------

StockOrderRevisionRequest::StockOrderRevisionRequest(Credential credential, std::string token,
                                                     OverseasExchangeType exchange, std::string product,
                                                     std::string order, OrderDivision division,
                                                     OrderRevisionType revision, std::int64_t quantity,
                                                     std::int64_t price, bool next)
    : OrderRequest(std::move(credential), std::move(token)), overseasExchangeCode(exchange),
      productNo(std::move(product)),
      orderNo(std::move(order)),
      orderDivision(division),
      orderRevisionType(revision),
      orderQuantity(quantity),
      orderPrice(price),
      isNext(next) {}

// Revisions and cancellations share one id for each exchange and server, so orderRevisionType
// plays no part here.
std::string_view StockOrderRevisionRequest::trId() const {
    return rowOf(revisionIds, overseasExchangeCode).pick(credential.isMock);
}

HeaderMap StockOrderRevisionRequest::header() const { return overseasHeaders(tokenHeaders(trId()), isNext, false); }


// ---------------------------------------------------------------------------------------------

StockPreorderRequest::StockPreorderRequest(Credential credential, std::string token, OverseasExchangeType exchange,
                                           std::string product, OrderType type, std::optional<bool> cancel,
                                           std::optional<std::string> date, std::optional<OrderDivision> division,
                                           std::optional<HongkongProductType> hongkongType,
                                           std::optional<std::string> reservationNo, bool next)
    : OrderRequest(std::move(credential), std::move(token)), overseasExchangeCode(exchange),
      productNo(std::move(product)),
      orderType(type),
      orderCancel(cancel),
      orderDate(std::move(date)),
      orderDivision(division),
      hongkongProductType(hongkongType),
      reservationOrderNo(std::move(reservationNo)),
      isNext(next) {}

std::string_view StockPreorderRequest::trId() const {
    return rowOf(reservationIds, overseasExchangeCode).pick(credential.isMock, orderType);
}

// The first matching row wins. A row without a Hong Kong type matches on the exchange alone, so
// shanghai gives 551 whatever hongkongProductType holds. Hong Kong with cny gives 543, and with no
// type it matches no row and gives nullopt.
std::optional<std::string_view> StockPreorderRequest::productTypeCode() const {
    for (const auto& row : productTypes)
        if (row.exchange == overseasExchangeCode && (!row.hongkong || row.hongkong == hongkongProductType))
            return row.code;
    return std::nullopt;
}

HeaderMap StockPreorderRequest::header() const { return overseasHeaders(tokenHeaders(trId()), isNext, true); }

// Starts from seven common keys and adds to them by transaction id. Mock ids equal neither
// constant, so a mock reservation keeps just the common keys, as does a real US buy, whose id is
// TTTT3014U.
Json StockPreorderRequest::body() const {
    Json body = {
        {"CANNO", accountNumber()},
        {"ACNT_PRDT_CD", accountProductCode()},
        {"PDNO", productNo},
        {"OVRS_EXCG_CD", exchangeCode(overseasExchangeCode)},
        {"FT_ORD_QTY", ""},
        {"FT_ORD_UNPR3", ""},
        {"ORD_SVR_DVSN_CD", "0"},
    };
    const std::string_view id = trId();
    if (id == realOtherReservation) {
        auto typeCode = productTypeCode();
        // For a listed exchange this means Hong Kong with hongkongProductType absent, since the
        // other exchanges of this branch have a row that needs no type.
        if (!typeCode) throw MissingProductTypeError();
        body["SLL_BUY_DVSN_CD"] = orderType == OrderType::sell ? "01" : "02";
        // Any value present asks for a cancellation, false included.
        body["RVSE_CNCL_DVSN_CD"] = orderCancel ? "02" : "00";
        body["PRDT_TYPE_CD"] = *typeCode;
        // Absent values leave their keys out of the body rather than sending empty text.
        if (orderDate) body["RSVN_ORD_RCIT_DT"] = *orderDate;
        if (reservationOrderNo) body["OVRS_RSVN_ODNO"] = *reservationOrderNo;
    } else if (id == realUsSellReservation) {
        // An absent division does not equal limits, so it is sent as 31.
        body["ORD_DVSN"] = orderDivision == OrderDivision::limits ? "00" : "31";
    }
    return body;
}

// ---------------------------------------------------------------------------------------------

StockPreorderCancelRequest::StockPreorderCancelRequest(Credential credential, std::string token,
                                                       OverseasExchangeType exchange, std::string date,
                                                       std::string reservationNo, bool next)
    : OrderRequest(std::move(credential), std::move(token)), overseasExchangeCode(exchange), orderDate(std::move(date)), reservationOrderNo(std::move(reservationNo)),
      isNext(next) {}

// Outside the US this is an empty view, not a failure, because those exchanges still have rows for
// rowOf to find.
std::string_view StockPreorderCancelRequest::trId() const {
    return rowOf(reservationCancelIds, overseasExchangeCode).pick(credential.isMock);
}

HeaderMap StockPreorderCancelRequest::header() const { return overseasHeaders(tokenHeaders(trId()), isNext, true); }


} // namespace vexo::Overseas

VEXO_RECORD_CODEC(vexo::Overseas::PreorderResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::Overseas::PreorderResult);
VEXO_RECORD_CODEC(vexo::Overseas::PreorderCancelResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::Overseas::PreorderCancelResult);
