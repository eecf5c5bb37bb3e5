#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/common/dates.hpp"
#include "vexome/market/krx_request.hpp"

namespace vexo::DomesticExtra {

// The portal writes dates as "2023/08/01" and amounts with thousands separators.
std::string withoutSlashes(std::string_view text);
std::string withoutCommas(std::string_view text);

// Without a range: the portal's product list for these statistics. With one: the daily
// short-selling balances of one product.
struct ShortSellingBalanceResult {
    // An entry of the product list.
    struct Block {
        std::string index1Code;
        std::string index2Code;
        std::string productName;
        KrxMarketCode indexMarketCode{};
        std::string marketName;

        bool operator==(const Block&) const = default;

        VEXO_RECORD(Block, "DomesticExtra.ShortSellingBalanceResult.Block",
                    VEXO_FIELD(index1Code, "full_code"),
                    VEXO_FIELD(index2Code, "short_code"),
                    VEXO_FIELD(productName, "codeName"),
                    VEXO_FIELD(indexMarketCode, "marketCode"),
                    VEXO_FIELD(marketName, "marketName"))
    };

    // One day of one product; also a row of the short-selling files.
    struct OutBlock {
        std::string stockBusinessDate; // "yyyyMMdd" once cleaned
        std::string shortSellingBalanceQuantity;
        std::string listedStockCount;
        std::string shortSellingBalanceAmount;
        std::string marketCapital;
        std::string shortSellingBalanceRatio;

        bool operator==(const OutBlock&) const = default;

        VEXO_RECORD(OutBlock, "DomesticExtra.ShortSellingBalanceResult.OutBlock",
                    VEXO_FIELD(stockBusinessDate, "RPT_DUTY_OCCR_DD").decodedWith(&withoutSlashes),
                    VEXO_FIELD(shortSellingBalanceQuantity, "BAL_QTY").decodedWith(&withoutCommas),
                    VEXO_FIELD(listedStockCount, "LIST_SHRS").decodedWith(&withoutCommas),
                    VEXO_FIELD(shortSellingBalanceAmount, "BAL_AMT").decodedWith(&withoutCommas),
                    VEXO_FIELD(marketCapital, "MKTCAP").decodedWith(&withoutCommas),
                    VEXO_FIELD(shortSellingBalanceRatio, "BAL_RTO"))

        static std::vector<std::string> symbols() { return fieldNames<OutBlock>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };

    std::optional<std::vector<Block>> block;
    std::optional<std::vector<OutBlock>> outBlock;
    std::string currentDatetime;

    VEXO_RECORD(ShortSellingBalanceResult, "DomesticExtra.ShortSellingBalanceResult",
                VEXO_FIELD(block, "block1"),
                VEXO_FIELD(outBlock, "OutBlock_1"),
                VEXO_FIELD(currentDatetime, "CURRENT_DATETIME"))

    // Nothing when the portal's time text does not parse.
    std::optional<Date> currentDate() const { return krxDate(currentDatetime); }
};

struct ShortSellingBalanceRequest : KrxRequest<ShortSellingBalanceResult> {
    struct DataRange {
        std::string isinCode;
        Date startDate{};
        Date endDate{};
    };

    std::optional<DataRange> range;
    ShareType shareType{};
    MoneyType moneyType{};

    Json body() const;
};

} // namespace vexo::DomesticExtra
