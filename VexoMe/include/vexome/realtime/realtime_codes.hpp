/*
 * Gives the enumerations used with the realtime streams their wire codes, one table beside each
 * type. Converting between a value and its text goes through these tables, since the numeric value
 * of an enumerator often differs from its code. The types cover price direction, trades, market
 * phase, orders and their notices, and the subscription request sent the other way. An enumerator
 * added without a row in its table has no code.
 */
#pragma once

// Codes of the broker's realtime streams. A pushed item without a case of its enumeration
// leaves its field empty (nothing is guessed).

#include "vexome/common/codes.hpp"

namespace vexo::Domestic {

// The codes do not form a scale from rise to fall: each limit comes before its ordinary move, so
// downLimit is "4" and down is "5". Comparing codes by size therefore does not compare price
// moves.
enum class VariableRatioSignType { upLimit, up, noChange, downLimit, down };
// Kept in the enum's own namespace so that argument-dependent lookup finds it from other
// namespaces; moving only one of the two would break that.
constexpr auto codeTable(VariableRatioSignType) {
    using E = VariableRatioSignType;
    return makeCodeTable<E>("VariableRatioSignType", {
        {E::upLimit, "upLimit", "1"},
        {E::up, "up", "2"},
        {E::noChange, "noChange", "3"},
        {E::downLimit, "downLimit", "4"},
        {E::down, "down", "5"},
    }, true);
}

// The codes skip numbers: load has the underlying value 1 but the code "3", so a cast cannot
// replace the table.
enum class ConclusionType { buying, load, selling };
constexpr auto codeTable(ConclusionType) {
    using E = ConclusionType;
    return makeCodeTable<E>("ConclusionType", {
        {E::buying, "buying", "1"},
        {E::load, "load", "3"},
        {E::selling, "selling", "5"},
    }, true);
}

// Read from the first character of its item only.
enum class HourClassCode { onMarket, afterMarket, beforeMarket, viInvoking, overTime_SinglePrice };
// Since only one character of the item is read, each code here must stay one character long; a
// longer one could not match.
constexpr auto codeTable(HourClassCode) {
    using E = HourClassCode;
    return makeCodeTable<E>("HourClassCode", {
        {E::onMarket, "onMarket", "0"},
        {E::afterMarket, "afterMarket", "A"},
        {E::beforeMarket, "beforeMarket", "B"},
        {E::viInvoking, "viInvoking", "C"},
        {E::overTime_SinglePrice, "overTime_SinglePrice", "D"},
    });
}

// Selling comes first here, with "01", while ConclusionType puts buying first, with "1". Convert
// between the two by name, never by position or number.
enum class ContractClass { selling, buying };
constexpr auto codeTable(ContractClass) {
    using E = ContractClass;
    return makeCodeTable<E>("ContractClass", {{E::selling, "selling", "01"}, {E::buying, "buying", "02"}});
}

// In the last six, ioc (immediate or cancel) trades what it can at once and cancels the rest,
// while fok (fill or kill) trades the whole quantity or cancels all of it. Each pair covers
// limits, market price and most favorable price.
enum class OrderClass {
    limits,
    marketPrice,
    conditionalLimits,
    mostFavorLimits,
    mostPriorLimits,
    overTime_BeforeMarket,
    overTime_AfterMarket,
    overTime_SinglePrice,
    treasury,
    treasury_SOption,
    treasury_MoneyTrust,
    iocLimits_Conclusion_CancelResidualQuantity,
    fokLimits_Conclusion_CancelEntireQuantity,
    iocMarketPrice_Conclusion_CancelResidualQuantity,
    fokMarketPrice_Conclusion_CancelEntireQuantity,
    iocMostFavor_Conclusion_CancelResidualQuantity,
    fokMostFavor_Conclusion_CancelEntireQuantity,
};
constexpr auto codeTable(OrderClass) {
    using E = OrderClass;
    // The codes run from "00" to "16" in declaration order and always have two digits, so a number
    // must be padded before it is looked up: 7 becomes "07". overTime_SinglePrice also exists in
    // HourClassCode, where its code is "D".
    return makeCodeTable<E>("OrderClass", {
        {E::limits, "limits", "00"},
        {E::marketPrice, "marketPrice", "01"},
        {E::conditionalLimits, "conditionalLimits", "02"},
        {E::mostFavorLimits, "mostFavorLimits", "03"},
        {E::mostPriorLimits, "mostPriorLimits", "04"},
        {E::overTime_BeforeMarket, "overTime_BeforeMarket", "05"},
        {E::overTime_AfterMarket, "overTime_AfterMarket", "06"},
        {E::overTime_SinglePrice, "overTime_SinglePrice", "07"},
        {E::treasury, "treasury", "08"},
        {E::treasury_SOption, "treasury_SOption", "09"},
        {E::treasury_MoneyTrust, "treasury_MoneyTrust", "10"},
        {E::iocLimits_Conclusion_CancelResidualQuantity, "iocLimits_Conclusion_CancelResidualQuantity", "11"},
        {E::fokLimits_Conclusion_CancelEntireQuantity, "fokLimits_Conclusion_CancelEntireQuantity", "12"},
        {E::iocMarketPrice_Conclusion_CancelResidualQuantity, "iocMarketPrice_Conclusion_CancelResidualQuantity", "13"},
        {E::fokMarketPrice_Conclusion_CancelEntireQuantity, "fokMarketPrice_Conclusion_CancelEntireQuantity", "14"},
        {E::iocMostFavor_Conclusion_CancelResidualQuantity, "iocMostFavor_Conclusion_CancelResidualQuantity", "15"},
        {E::fokMostFavor_Conclusion_CancelEntireQuantity, "fokMostFavor_Conclusion_CancelEntireQuantity", "16"},
    });
}

// Zero means approval, so reading the code as a success flag would invert the result.
enum class RefuseYesNo { approval, refuse };
constexpr auto codeTable(RefuseYesNo) {
    using E = RefuseYesNo;
    return makeCodeTable<E>("RefuseYesNo", {{E::approval, "approval", "0"}, {E::refuse, "refuse", "1"}}, true);
}

// Codes start at "1" while enumerator values start at 0, so unconclused is 0 in memory and "1" on
// the wire.
enum class ConclusionYesNo { unconclused, conclused };
constexpr auto codeTable(ConclusionYesNo) {
    using E = ConclusionYesNo;
    return makeCodeTable<E>("ConclusionYesNo", {{E::unconclused, "unconclused", "1"}, {E::conclused, "conclused", "2"}},
                            true);
}

// Despite the name there are three outcomes, so a two-way test would merge confirm with cancel or
// with orderAccept.
enum class AcceptYesNo { orderAccept, confirm, cancel };
constexpr auto codeTable(AcceptYesNo) {
    using E = AcceptYesNo;
    return makeCodeTable<E>("AcceptYesNo", {
        {E::orderAccept, "orderAccept", "1"},
        {E::confirm, "confirm", "2"},
        {E::cancel, "cancel", "3"},
    }, true);
}

// The "tr_type" of a subscription request.
enum class VexoWebSocketSubscription { subscribed, unsubscribed };
// Unsubscribing has the code "2", not "0", so a boolean cannot be written out in its place.
constexpr auto codeTable(VexoWebSocketSubscription) {
    using E = VexoWebSocketSubscription;
    return makeCodeTable<E>("VexoWebSocketSubscription", {{E::subscribed, "subscribed", "1"}, {E::unsubscribed, "unsubscribed", "2"}});
}

} // namespace vexo::Domestic
