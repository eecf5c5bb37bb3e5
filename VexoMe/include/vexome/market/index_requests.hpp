#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vexome/common/dates.hpp"
#include "vexome/market/krx_request.hpp"

namespace vexo::DomesticExtra {

// An index group of the portal; the code is also the "nn" of the index price files.
enum class IndexType { krx, kospi, kosdaq, theme };
constexpr auto codeTable(IndexType) {
    using E = IndexType;
    return makeCodeTable<E>("DomesticExtra.IndexType", {{E::krx, "krx", "01"},
                                                        {E::kospi, "kospi", "02"},
                                                        {E::kosdaq, "kosdaq", "03"},
                                                        {E::theme, "theme", "04"}});
}

// The prices of every index of one group on one trading day.
struct IndexPriceResult {
    struct Output {
        std::string indexName;
        std::string indexClosingPrice;
        std::string fluctuationTypeCode;
        std::string previousDayVariableRatio;
        std::string fluctuationRate;
        std::string indexOpenningPrice;
        std::string highestIndexPrice;
        std::string lowestIndexPrice;
        std::string accumulatedVolume;
        std::string accumulatedTradingAmount;
        std::string marketCapital;

        bool operator==(const Output&) const = default;

        VEXO_RECORD(Output, "DomesticExtra.IndexPriceResult.Output",
                    VEXO_FIELD(indexName, "IDX_NM"),
                    VEXO_FIELD(indexClosingPrice, "CLSPRC_IDX"),
                    VEXO_FIELD(fluctuationTypeCode, "FLUC_TP_CD"),
                    VEXO_FIELD(previousDayVariableRatio, "CMPPREVDD_IDX"),
                    VEXO_FIELD(fluctuationRate, "FLUC_RT"),
                    VEXO_FIELD(indexOpenningPrice, "OPNPRC_IDX"),
                    VEXO_FIELD(highestIndexPrice, "HGPRC_IDX"),
                    VEXO_FIELD(lowestIndexPrice, "LWPRC_IDX"),
                    VEXO_FIELD(accumulatedVolume, "ACC_TRDVOL"),
                    VEXO_FIELD(accumulatedTradingAmount, "ACC_TRDVAL"),
                    VEXO_FIELD(marketCapital, "MKTCAP"))

        static std::vector<std::string> symbols() { return fieldNames<Output>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };

    std::vector<Output> output;
    std::string currentDatetime;

    VEXO_RECORD(IndexPriceResult, "DomesticExtra.IndexPriceResult",
                VEXO_FIELD(output, "output"),
                VEXO_FIELD(currentDatetime, "CURRENT_DATETIME"))

    // Nothing when the portal's time text does not parse.
    std::optional<Date> currentDate() const { return krxDate(currentDatetime); }
};

// The constituents of one index on one trading day.
struct IndexPortfolioResult {
    struct Output {
        std::string shortProductCode;
        std::string productName;
        std::string indexClosingPrice;
        std::string fluctuationTypeCode;
        std::string comparisionPrice;
        std::string fluctuationRate;
        std::string marketCapital;

        bool operator==(const Output&) const = default;

        VEXO_RECORD(Output, "DomesticExtra.IndexPortfolioResult.Output",
                    VEXO_FIELD(shortProductCode, "ISU_SRT_CD"),
                    VEXO_FIELD(productName, "ISU_ABBRV"),
                    VEXO_FIELD(indexClosingPrice, "TDD_CLSPRC"),
                    VEXO_FIELD(fluctuationTypeCode, "FLUC_TP_CD"),
                    VEXO_FIELD(comparisionPrice, "STR_CMP_PRC"),
                    VEXO_FIELD(fluctuationRate, "FLUC_RT"),
                    VEXO_FIELD(marketCapital, "MKTCAP"))

        static std::vector<std::string> symbols() { return fieldNames<Output>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };

    std::vector<Output> output;
    std::string currentDatetime;

    VEXO_RECORD(IndexPortfolioResult, "DomesticExtra.IndexPortfolioResult",
                VEXO_FIELD(output, "output"),
                VEXO_FIELD(currentDatetime, "CURRENT_DATETIME"))

    std::optional<Date> currentDate() const { return krxDate(currentDatetime); }
};

// The portal's list of indices; its blocks are the rows of the index list file.
struct AllIndicesResult {
    struct Block {
        std::string index1Code;
        std::string index2Code;
        std::string productName;
        KrxMarketCode indexMarketCode{};
        std::string marketName;

        bool operator==(const Block&) const = default;

        VEXO_RECORD(Block, "DomesticExtra.AllIndicesResult.Block",
                    VEXO_FIELD(index1Code, "full_code"),
                    VEXO_FIELD(index2Code, "short_code"),
                    VEXO_FIELD(productName, "codeName"),
                    VEXO_FIELD(indexMarketCode, "marketCode"),
                    VEXO_FIELD(marketName, "marketName"))

        // The two codes joined as they are: "1" and "001" give "1001".
        std::string indexFullCode() const { return index1Code + index2Code; }
        // The group the index is filed under; an unknown market name counts as krx.
        IndexType indexType() const;

        static std::vector<std::string> symbols() { return fieldNames<Block>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };

    std::vector<Block> block;
    std::string currentDatetime;

    VEXO_RECORD(AllIndicesResult, "DomesticExtra.AllIndicesResult",
                VEXO_FIELD(block, "block1"),
                VEXO_FIELD(currentDatetime, "CURRENT_DATETIME"))

    std::optional<Date> currentDate() const { return krxDate(currentDatetime); }
};

struct IndexPriceRequest : KrxRequest<IndexPriceResult> {
    Date date{};
    IndexType indexType{};
    ShareType shareType{};
    MoneyType moneyType{};

    Json body() const;
};

struct IndexPortfolioRequest : KrxRequest<IndexPortfolioResult> {
    std::string indexId;
    std::string indexId2;
    Date date{};
    MoneyType moneyType{};

    Json body() const;
};

struct AllIndicesRequest : KrxRequest<AllIndicesResult> {
    enum class MarketSelection { all, krx, kospi, kosdaq, theme };

    MarketSelection market = MarketSelection::all;

    Json body() const;
};

constexpr auto codeTable(AllIndicesRequest::MarketSelection) {
    using E = AllIndicesRequest::MarketSelection;
    return makeCodeTable<E>("DomesticExtra.AllIndicesRequest.MarketSelection", {{E::all, "all", "1"},
                                                                                 {E::krx, "krx", "2"},
                                                                                 {E::kospi, "kospi", "3"},
                                                                                 {E::kosdaq, "kosdaq", "4"},
                                                                                 {E::theme, "theme", "T"}});
}

} // namespace vexo::DomesticExtra
