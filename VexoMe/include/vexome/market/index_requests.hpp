/*
 * Three form posts ask the exchange portal for its index list, one group's prices on a day, or one
 * index's constituents on a day, and the records here hold the decoded answers. A caller fills in
 * a request's members; bodyItems() then pairs the form fields with fixed texts or with the member
 * or method that supplies the value. Enumerations are written as the text codes of their
 * codeTable. KrxRequest supplies host, path, method and headers, so the fixed "bld" text decides
 * which statistic comes back.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vexome/common/dates.hpp"
#include "vexome/market/krx_request.hpp"

namespace vexo::DomesticExtra {

// An index group of the portal; the code is also the "nn" of the index price files.
enum class IndexType { krx, kospi, kosdaq, theme };
// The unnamed parameter only selects the overload for this enumeration; its value is not used. The
// codes are text, so the leading zero counts: kospi is "02", not "2".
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

        bool operator==(const Output&) const = default;

        // No column has a decodedWith step, unlike those of the short-selling records, so numbers
        // stay the text the portal sent. Any thousands separators must be removed before
        // arithmetic.
        VEXO_RECORD(Output, "DomesticExtra.IndexPriceResult.Output",
            (std::string, indexName, "IDX_NM"),
            (std::string, indexClosingPrice, "CLSPRC_IDX"),
            (std::string, fluctuationTypeCode, "FLUC_TP_CD"),
            (std::string, previousDayVariableRatio, "CMPPREVDD_IDX"),
            (std::string, fluctuationRate, "FLUC_RT"),
            (std::string, indexOpenningPrice, "OPNPRC_IDX"),
            (std::string, highestIndexPrice, "HGPRC_IDX"),
            (std::string, lowestIndexPrice, "LWPRC_IDX"),
            (std::string, accumulatedVolume, "ACC_TRDVOL"),
            (std::string, accumulatedTradingAmount, "ACC_TRDVAL"),
            (std::string, marketCapital, "MKTCAP"))
    };


    // Neither the rows nor this record name the trading day or the group asked for, so a caller
    // that files the prices has to keep the request's date and indexType beside them.
    VEXO_RECORD(IndexPriceResult, "DomesticExtra.IndexPriceResult",
        (std::vector<Output>, output, "output"),
        (std::string, currentDatetime, "CURRENT_DATETIME"))

    // Nothing when the portal's time text does not parse.
    std::optional<Date> currentDate() const { return krxDate(currentDatetime); }
};

// The constituents of one index on one trading day.
struct IndexPortfolioResult {
    struct Output {

        bool operator==(const Output&) const = default;

        VEXO_RECORD(Output, "DomesticExtra.IndexPortfolioResult.Output",
            (std::string, shortProductCode, "ISU_SRT_CD"),
            (std::string, productName, "ISU_ABBRV"),
            (std::string, indexClosingPrice, "TDD_CLSPRC"),
            (std::string, fluctuationTypeCode, "FLUC_TP_CD"),
            (std::string, comparisionPrice, "STR_CMP_PRC"),
            (std::string, fluctuationRate, "FLUC_RT"),
            (std::string, marketCapital, "MKTCAP"))
    };


    // The rows name products, not the index they belong to; that link exists only in the request
    // that was sent.
    VEXO_RECORD(IndexPortfolioResult, "DomesticExtra.IndexPortfolioResult",
        (std::vector<Output>, output, "output"),
        (std::string, currentDatetime, "CURRENT_DATETIME"))

    std::optional<Date> currentDate() const { return krxDate(currentDatetime); }
};

// The portal's list of indices; its blocks are the rows of the index list file.
struct AllIndicesResult {
    struct Block {

        bool operator==(const Block&) const = default;

        // "full_code" fills only the first part of the code, and the joined form comes from
        // indexFullCode(). The market arrives twice: as a code turned into KrxMarketCode, where
        // "KSQ" gives kosdaq, and as a free name kept as text.
        VEXO_RECORD(Block, "DomesticExtra.AllIndicesResult.Block",
            (std::string, index1Code, "full_code"),
            (std::string, index2Code, "short_code"),
            (std::string, productName, "codeName"),
            (KrxMarketCode, indexMarketCode, "marketCode"),
            (std::string, marketName, "marketName"))

        // The two codes joined as they are: "1" and "001" give "1001".
        std::string indexFullCode() const { return index1Code + index2Code; }
        // The group the index is filed under; an unknown market name counts as krx.
        IndexType indexType() const;
    };


    VEXO_RECORD(AllIndicesResult, "DomesticExtra.AllIndicesResult",
        (std::vector<Block>, block, "block1"),
        (std::string, currentDatetime, "CURRENT_DATETIME"))

    std::optional<Date> currentDate() const { return krxDate(currentDatetime); }
};

struct IndexPriceRequest : KrxRequest<IndexPriceResult> {
    Date date{};
    // Left untouched, the three choices take their first enumerators: group krx sent as "01",
    // shares in unitOne as "1" and money in moneyWon as "1".
    IndexType indexType{};
    ShareType shareType{};
    MoneyType moneyType{};

    // bodyItems() points at this method instead of at date, so "trdDd" carries eight digits such
    // as "20230801".
    std::string tradingDay() const { return yyyyMMdd(date); }
    static constexpr auto bodyItems() {
        using R = IndexPriceRequest;
        return std::to_array<RequestItem<R>>({
            {"idxIndMidclssCd", member<&R::indexType>},
            {"trdDd", member<&R::tradingDay>},
            {"share", member<&R::shareType>},
            {"money", member<&R::moneyType>},
            {"bld", "dbms/MDC/STAT/standard/MDCSTAT00101"},
        });
    }
};

struct IndexPortfolioRequest : KrxRequest<IndexPortfolioResult> {
    // The index is identified by two codes sent in separate form fields, not by one joined code.
    // Both start empty and nothing here checks that they were set.
    std::string indexId;
    std::string indexId2;
    Date date{};
    MoneyType moneyType{};

    std::string tradingDay() const { return yyyyMMdd(date); }
    static constexpr auto bodyItems() {
        using R = IndexPortfolioRequest;
        return std::to_array<RequestItem<R>>({
            {"indIdx", member<&R::indexId>},
            {"indIdx2", member<&R::indexId2>},
            {"trdDd", member<&R::tradingDay>},
            {"money", member<&R::moneyType>},
            {"bld", "dbms/MDC/STAT/standard/MDCSTAT00601"},
        });
    }
};

struct AllIndicesRequest : KrxRequest<AllIndicesResult> {
    enum class MarketSelection { all, krx, kospi, kosdaq, theme };

    MarketSelection market = MarketSelection::all;

    static constexpr auto bodyItems() {
        using R = AllIndicesRequest;
        return std::to_array<RequestItem<R>>({
            {"mktsel", member<&R::market>},
            {"bld", "dbms/comm/finder/finder_equidx"},
        });
    }
};

// These codes are not those of IndexType: kospi is "3" here but "02" there, and theme is the
// letter "T". A value of one enumeration must be mapped to the other by case, never by its code or
// number.
constexpr auto codeTable(AllIndicesRequest::MarketSelection) {
    using E = AllIndicesRequest::MarketSelection;
    return makeCodeTable<E>("DomesticExtra.AllIndicesRequest.MarketSelection", {{E::all, "all", "1"},
                                                                                 {E::krx, "krx", "2"},
                                                                                 {E::kospi, "kospi", "3"},
                                                                                 {E::kosdaq, "kosdaq", "4"},
                                                                                 {E::theme, "theme", "T"}});
}

} // namespace vexo::DomesticExtra
