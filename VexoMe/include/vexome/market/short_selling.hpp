#pragma once

#include <array>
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

        bool operator==(const Block&) const = default;

        VEXO_RECORD(Block, "DomesticExtra.ShortSellingBalanceResult.Block",
            (std::string, index1Code, "full_code"),
            (std::string, index2Code, "short_code"),
            (std::string, productName, "codeName"),
            (KrxMarketCode, indexMarketCode, "marketCode"),
            (std::string, marketName, "marketName"))
    };

    // One day of one product; also a row of the short-selling files.
    struct OutBlock {

        bool operator==(const OutBlock&) const = default;

        VEXO_RECORD(OutBlock, "DomesticExtra.ShortSellingBalanceResult.OutBlock",
            (std::string, stockBusinessDate, "RPT_DUTY_OCCR_DD", .decodedWith(&withoutSlashes)), // "yyyyMMdd" once cleaned
            (std::string, shortSellingBalanceQuantity, "BAL_QTY", .decodedWith(&withoutCommas)),
            (std::string, listedStockCount, "LIST_SHRS", .decodedWith(&withoutCommas)),
            (std::string, shortSellingBalanceAmount, "BAL_AMT", .decodedWith(&withoutCommas)),
            (std::string, marketCapital, "MKTCAP", .decodedWith(&withoutCommas)),
            (std::string, shortSellingBalanceRatio, "BAL_RTO"))
    };


    VEXO_RECORD(ShortSellingBalanceResult, "DomesticExtra.ShortSellingBalanceResult",
        (std::optional<std::vector<Block>>, block, "block1"),
        (std::optional<std::vector<OutBlock>>, outBlock, "OutBlock_1"),
        (std::string, currentDatetime, "CURRENT_DATETIME"))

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
