/*
 * Gives typed form to the three kinds of record that data frames carry: a trade, an order book and
 * an account notice. The items of one record go to the matching fromArray, which expects itemCount
 * of them and returns a struct that owns its data. That struct then travels to a stream's delegate
 * as a WebSocketData. WebSocketResult spells out the same three types, so a new kind of record has
 * to be added there too. The market tests work on the operation code, which a trade keeps as raw
 * text.
 */
#pragma once

// The records the realtime streams push. Each is built from the items of one record of a data
// frame, leniently: an empty or unreadable number is 0, a flag is true only for "Y", and a code
// item without a case leaves its field empty.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vexome/common/record.hpp"
#include "vexome/realtime/realtime_codes.hpp"

namespace vexo::Domestic {

using SignCode = std::optional<VariableRatioSignType>;
// Ten price levels, nearest first.
using PriceLevels = std::vector<std::int64_t>;

// One trade of one product.
struct ContractPrice {
    // One item per field: the 46 entries of the list below take a single item each. A field added
    // or removed there must change this number too, or the count and the fields no longer agree.
    static constexpr std::size_t itemCount = 46;

    // The strings are copies owned by the record, while fromArray gets only views, so a record may
    // outlive the frame it came from. Sign and code fields are optional so that an unknown code
    // costs one field and not the whole record. A 0 may be a real 0 or an item that could not be
    // read, and tradeStopped is false for an empty item just as for "N"; the record does not keep
    // the difference.
    VEXO_RECORD(ContractPrice, "Domestic.ContractPrice",
        (std::string, shortCode, "shortCode"),
        (std::string, conclusionTime, "conclusionTime"),
        (std::int64_t, currentPrice, "currentPrice"),
        (SignCode, previousDayVariableRatioSign, "previousDayVariableRatioSign"),
        (double, previousDayVariableRatio, "previousDayVariableRatio"),
        (double, previousDayDiffRatio, "previousDayDiffRatio"),
        (std::int64_t, weightedAveragePrice, "weightedAveragePrice"),
        (std::int64_t, openningPrice, "openningPrice"),
        (std::int64_t, highestPrice, "highestPrice"),
        (std::int64_t, lowestPrice, "lowestPrice"),
        (std::int64_t, askingPrice, "askingPrice"),
        (std::int64_t, biddingPrice, "biddingPrice"),
        (std::int64_t, conclusionVolume, "conclusionVolume"),
        (std::int64_t, accumulatedVolume, "accumulatedVolume"),
        (std::int64_t, accumulatedTradingAmount, "accumulatedTradingAmount"),
        (std::int64_t, sellingConclusionCount, "sellingConclusionCount"),
        (std::int64_t, buyingConclusionCount, "buyingConclusionCount"),
        (std::int64_t, netBuyingConclusionCount, "netBuyingConclusionCount"),
        (double, conclusionStrength, "conclusionStrength"),
        (std::int64_t, totalSellingQuantity, "totalSellingQuantity"),
        (std::int64_t, totalBuyingQuantity, "totalBuyingQuantity"),
        (std::optional<ConclusionType>, conclusionType, "conclusionType"),
        (double, buyingRatio, "buyingRatio"),
        (double, previousDay_VolumeDiff_FluctuationRate, "previousDay_VolumeDiff_FluctuationRate"),
        (std::string, openningPriceHour, "openningPriceHour"),
        (SignCode, openningPrice_VariableRatioSign, "openningPrice_VariableRatioSign"),
        (std::int64_t, openningPrice_VariableRatio, "openningPrice_VariableRatio"),
        (std::string, highestPriceHour, "highestPriceHour"),
        (SignCode, highPrice_VariableRatioSign, "highPrice_VariableRatioSign"),
        (std::int64_t, highPrice_VariableRatio, "highPrice_VariableRatio"),
        (std::string, lowestPriceHour, "lowestPriceHour"),
        (SignCode, lowPrice_VariableRatioSign, "lowPrice_VariableRatioSign"),
        (std::int64_t, lowPrice_VariableRatio, "lowPrice_VariableRatio"),
        (std::string, businessDate, "businessDate"),
        (std::string, marketOperationCode, "marketOperationCode"),
        (bool, tradeStopped, "tradeStopped"),
        (std::int64_t, askingPrice_ResidualQuantity, "askingPrice_ResidualQuantity"),
        (std::int64_t, biddingPrice_ResidualQuantity, "biddingPrice_ResidualQuantity"),
        (std::int64_t, askingPrice_TotalResidualQuantity, "askingPrice_TotalResidualQuantity"),
        (std::int64_t, biddingPrice_TotalResidualQuantity, "biddingPrice_TotalResidualQuantity"),
        (double, volumeTurnoverRate, "volumeTurnoverRate"),
        (std::int64_t, previousDaySameTime_AccumulatedTradingQuantity, "previousDaySameTime_AccumulatedTradingQuantity"),
        (double, previousDaySameTime_AccumulatedTradingQuantityRatio, "previousDaySameTime_AccumulatedTradingQuantityRatio"),
        (std::optional<HourClassCode>, hourClassCode, "hourClassCode"),
        (std::string, marketTerminationCode, "marketTerminationCode"),
        (std::int64_t, viStandardPrice, "viStandardPrice"))

    // `source` is the whole record's text, used only in the error of a wrong item count.
    static ContractPrice fromArray(std::span<const std::string_view> array, std::string_view source);
};

// The ten-level order book of one product.
struct AskingPrice {
    // Items outnumber fields here: 19 fields take one item each and the four price-level lists
    // take ten each, so 19 + 4 * 10 = 59, although the list below has only 23 entries.
    static constexpr std::size_t itemCount = 59;
    // The length of each of the four lists, tied to itemCount: with 5 levels the same fields would
    // need 19 + 4 * 5 = 39 items.
    static constexpr std::size_t levels = 10;

    // Prices and volumes are parallel lists, both nearest first, so askingPrices[0] belongs with
    // askingPriceVolumes[0]. PriceLevels is a plain vector and does not enforce its length: code
    // that fills a record by hand must supply ten entries per list before a reader indexes them.
    VEXO_RECORD(AskingPrice, "Domestic.AskingPrice",
        (std::string, shortCode, "shortCode"),
        (std::string, businessTime, "businessTime"),
        (std::optional<HourClassCode>, hourClassCode, "hourClassCode"),
        (PriceLevels, askingPrices, "askingPrices"),
        (PriceLevels, biddingPrices, "biddingPrices"),
        (PriceLevels, askingPriceVolumes, "askingPriceVolumes"),
        (PriceLevels, biddingPriceVolumes, "biddingPriceVolumes"),
        (std::int64_t, askingPrice_TotalResidualQuantity, "askingPrice_TotalResidualQuantity"),
        (std::int64_t, biddingPrice_TotalResidualQuantity, "biddingPrice_TotalResidualQuantity"),
        (std::int64_t, askingPrice_Overtime_TotalResidualQuantity, "askingPrice_Overtime_TotalResidualQuantity"),
        (std::int64_t, biddingPrice_Overtime_TotalResidualQuantity, "biddingPrice_Overtime_TotalResidualQuantity"),
        (std::int64_t, expectedConclusionPrice, "expectedConclusionPrice"),
        (std::int64_t, expectedConclusionQuantity, "expectedConclusionQuantity"),
        (std::int64_t, expectedVolume, "expectedVolume"),
        (double, expectedConclusion_VariableRatio, "expectedConclusion_VariableRatio"),
        (SignCode, expectedConclusion_VariableRatioSign, "expectedConclusion_VariableRatioSign"),
        (double, expectedConclusion_PreviousDayDiffRatio, "expectedConclusion_PreviousDayDiffRatio"),
        (std::int64_t, accumulatedVolume, "accumulatedVolume"),
        (std::int64_t, askingPrice_TotalResidualQuantity_IncreaseDecrease, "askingPrice_TotalResidualQuantity_IncreaseDecrease"),
        (std::int64_t, biddingPrice_TotalResidualQuantity_IncreaseDecrease, "biddingPrice_TotalResidualQuantity_IncreaseDecrease"),
        (std::int64_t, askingPrice_Overtime_TotalResidualQuantity_IncreaseDecrease, "askingPrice_Overtime_TotalResidualQuantity_IncreaseDecrease"),
        (std::int64_t, biddingPrice_Overtime_TotalResidualQuantity_IncreaseDecrease, "biddingPrice_Overtime_TotalResidualQuantity_IncreaseDecrease"),
        (std::string, tradeCode, "tradeCode"))

    static AskingPrice fromArray(std::span<const std::string_view> array, std::string_view source);
};

// One order-contract notice of the account.
struct ContractNotice {
    // One item per field again. Mock and real notices come under different transaction ids but
    // share this record type, so the one count serves both.
    static constexpr std::size_t itemCount = 23;

    // Order, account and branch numbers stay strings because an integer would lose leading zeros:
    // "00012" would become 12. The fields refused, conclused and accepted are optional codes and
    // not flags, so an empty one means that the code was not recognized and must not be read as a
    // "no".
    VEXO_RECORD(ContractNotice, "Domestic.ContractNotice",
        (std::string, customerID, "customerID"),
        (std::string, accountNo, "accountNo"),
        (std::string, orderNo, "orderNo"),
        (std::string, originalOrderNo, "originalOrderNo"),
        (std::optional<ContractClass>, contractClass, "contractClass"),
        (std::string, revisionType, "revisionType"),
        (std::optional<OrderClass>, orderClass, "orderClass"),
        (std::string, orderCondition, "orderCondition"),
        (std::string, shortCode, "shortCode"),
        (std::int64_t, conclusionQuantity, "conclusionQuantity"),
        (std::int64_t, conclusionPrice, "conclusionPrice"),
        (std::string, conclusionTime, "conclusionTime"),
        (std::optional<RefuseYesNo>, refused, "refused"),
        (std::optional<ConclusionYesNo>, conclused, "conclused"),
        (std::optional<AcceptYesNo>, accepted, "accepted"),
        (std::string, branchNo, "branchNo"),
        (std::int64_t, orderQuantity, "orderQuantity"),
        (std::string, accountName, "accountName"),
        (std::string, productName, "productName"),
        (std::string, creditClass, "creditClass"),
        (std::string, creditLoanDate, "creditLoanDate"),
        (std::string, productName40, "productName40"),
        (std::int64_t, orderPrice, "orderPrice"))

    static ContractNotice fromArray(std::span<const std::string_view> array, std::string_view source);
};

// A record as it reaches a stream's delegate.
using WebSocketData = std::variant<ContractPrice, AskingPrice, ContractNotice>;

// The tests of a contract price's two-character market-operation code. Characters are whole
// user-perceived characters; a code too short to have the character tested is false.
bool isBeforeMarket(std::string_view code);
// The size in bytes does not tell whether a code is long enough: "e" followed by U+0301 takes
// three bytes of UTF-8 but is one character, which leaves no second one to test.
bool isOnMarket(std::string_view code);
bool isAfterMarket(std::string_view code);
// False also covers an empty or cut-off code, so a false from one of these tests does not make
// another one true.
bool isOverTime_SinglePrice(std::string_view code);
bool isGeneralBuyIn(std::string_view code);
bool isTheDayBuyIn(std::string_view code);
bool isGeneral(std::string_view code);
bool isClosingPrice(std::string_view code);
bool isBulk(std::string_view code);
bool isBasket(std::string_view code);
bool isClearanceSale(std::string_view code);
bool isBuyIn(std::string_view code);

// The item readings, also for other pushed formats.
std::int64_t integerItem(std::string_view item);
// The 0 for unreadable text comes without an error, so a caller that must tell it from a real 0
// has to look at the item itself.
double realItem(std::string_view item);
// The match is exact: "y", "1" and an empty item all give false.
bool flagItem(std::string_view item);

} // namespace vexo::Domestic
