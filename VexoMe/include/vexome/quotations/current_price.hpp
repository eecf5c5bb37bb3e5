#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/quotations/quotation_codes.hpp"

namespace vexo {

// The present quotation of one domestic product.
struct CurrentPriceResult : BrokerAnswer {
    // The state of the item; there is no code "56".
    enum class StateClass {
        undefined,
        etc,
        underAdmin,
        investmentOption,
        investmentWarning,
        investmentCaution,
        creditWorthy,
        depositAll,
        tradingHalt,
        shortTermOverheating,
    };

    friend constexpr auto codeTable(StateClass) {
        using E = StateClass;
        return makeCodeTable<E>("CurrentPriceResult.StateClass", {
            {E::undefined, "undefined", ""},
            {E::etc, "etc", "00"},
            {E::underAdmin, "underAdmin", "51"},
            {E::investmentOption, "investmentOption", "52"},
            {E::investmentWarning, "investmentWarning", "53"},
            {E::investmentCaution, "investmentCaution", "54"},
            {E::creditWorthy, "creditWorthy", "55"},
            {E::depositAll, "depositAll", "57"},
            {E::tradingHalt, "tradingHalt", "58"},
            {E::shortTermOverheating, "shortTermOverheating", "59"},
        });
    }

    // Also a CSV row. Every enumeration here has a value for the empty code, so a row of empty
    // cells reads back.
    struct OutputDetail {
        StateClass itemStateCode{};
        std::string marginalRate;
        std::string koreanMarketName;
        std::optional<std::string> newHighLowPriceClassCode;
        std::optional<std::string> koreanBusinessTypeName;
        YesNo temporaryStopped{};
        YesNo marketPriceRangeExtended{};
        YesNo closingPriceRangeExtended{};
        YesNo creditAllowable{};
        MarginalRateClass marginalRateClassCode{};
        YesNo elwPublished{};
        std::string currentStockPrice;
        std::string previousDayVariableRatio;
        std::string previousDayVariableRatioSign;
        std::string previousDayDiffRatio;
        std::string accumulatedTradingAmount;
        std::string accumulatedVolume;
        std::string previousDayDiffVolumeRatio;
        std::string stockOpenningPrice;
        std::string highestStockPrice;
        std::string lowestStockPrice;
        std::string maximumStockPrice;
        std::string minimumStockPrice;
        std::string standardStockPrice;
        std::string weightedAverageStockPrice;
        std::string htsForeignRunoutRate;
        std::string foreignNetBuyingQuantity;
        std::string programTradeNetBuyingQuantity;
        std::string pivotSecondDResistancePrice;
        std::string pivotFirstDResistancePrice;
        std::string pivotPointValue;
        std::string pivotFirstDSupportPrice;
        std::string pivotSecondDSupportPrice;
        std::string dResistanceValue;
        std::string dSupportValue;
        std::string capital;
        std::string limitWidthPrice;
        std::string stockFacePrice;
        std::string stockSubstitudePrice;
        std::string askingPriceUnit;
        std::string htsDealQuantityUnit;
        std::string listedStockCount;
        std::string htsTotalMarketValue;
        std::string per;
        std::string pbr;
        std::string settlingMonth;
        std::string volumeTurnoverRate;
        std::string eps;
        std::string bps;
        std::string day250HighestPrice;
        std::string day250HighestPriceDate;
        std::string day250HighestPriceDiffRatio;
        std::string day250LowestPrice;
        std::string day250LowestPriceDate;
        std::string day250LowestPriceDiffRatio;
        std::string annualHighestPrice;
        std::string annualHighestPriceDiffRatio;
        std::string annualHighestPriceDate;
        std::string annualLowestPrice;
        std::string annualLowestPriceDiffRatio;
        std::string annualLowestPriceDate;
        std::string week52HighestPrice;
        std::string week52HighestPriceDiffRatio;
        std::string week52HighestPriceDate;
        std::string week52LowestPrice;
        std::string week52LowestPriceDiffRatio;
        std::string week52LowestPriceDate;
        std::string totalOutstandingloanRate;
        YesNo shortSellingAllowable{};
        std::string shortProductCode;
        std::string facePriceCurrency;
        std::string capitalCurrency;
        std::optional<std::string> approachRate;
        std::string foreignHoldQuantity;
        std::string viClassCode;
        std::string viClassCodeForOvertimeMarketPrice;
        std::string lastShortSellingConclusionQuantity;
        YesNo investmentCareful{};
        MarketWarning marketWarningCode{};
        YesNo shortOverheated{};

        VEXO_RECORD(OutputDetail, "CurrentPriceResult.OutputDetail",
                    VEXO_FIELD(itemStateCode, "iscd_stat_cls_code"),
                    VEXO_FIELD(marginalRate, "marg_rate"),
                    VEXO_FIELD(koreanMarketName, "rprs_mrkt_kor_name"),
                    VEXO_FIELD(newHighLowPriceClassCode, "new_hgpr_lwpr_cls_code"),
                    VEXO_FIELD(koreanBusinessTypeName, "bstp_kor_isnm"),
                    VEXO_FIELD(temporaryStopped, "temp_stop_yn"),
                    VEXO_FIELD(marketPriceRangeExtended, "oprc_rang_cont_yn"),
                    VEXO_FIELD(closingPriceRangeExtended, "clpr_rang_cont_yn"),
                    VEXO_FIELD(creditAllowable, "crdt_able_yn"),
                    VEXO_FIELD(marginalRateClassCode, "grmn_rate_cls_code"),
                    VEXO_FIELD(elwPublished, "elw_pblc_yn"),
                    VEXO_FIELD(currentStockPrice, "stck_prpr"),
                    VEXO_FIELD(previousDayVariableRatio, "prdy_vrss"),
                    VEXO_FIELD(previousDayVariableRatioSign, "prdy_vrss_sign"),
                    VEXO_FIELD(previousDayDiffRatio, "prdy_ctrt"),
                    VEXO_FIELD(accumulatedTradingAmount, "acml_tr_pbmn"),
                    VEXO_FIELD(accumulatedVolume, "acml_vol"),
                    VEXO_FIELD(previousDayDiffVolumeRatio, "prdy_vrss_vol_rate"),
                    VEXO_FIELD(stockOpenningPrice, "stck_oprc"),
                    VEXO_FIELD(highestStockPrice, "stck_hgpr"),
                    VEXO_FIELD(lowestStockPrice, "stck_lwpr"),
                    VEXO_FIELD(maximumStockPrice, "stck_mxpr"),
                    VEXO_FIELD(minimumStockPrice, "stck_llam"),
                    VEXO_FIELD(standardStockPrice, "stck_sdpr"),
                    VEXO_FIELD(weightedAverageStockPrice, "wghn_avrg_stck_prc"),
                    VEXO_FIELD(htsForeignRunoutRate, "hts_frgn_ehrt"),
                    VEXO_FIELD(foreignNetBuyingQuantity, "frgn_ntby_qty"),
                    VEXO_FIELD(programTradeNetBuyingQuantity, "pgtr_ntby_qty"),
                    VEXO_FIELD(pivotSecondDResistancePrice, "pvt_scnd_dmrs_prc"),
                    VEXO_FIELD(pivotFirstDResistancePrice, "pvt_frst_dmrs_prc"),
                    VEXO_FIELD(pivotPointValue, "pvt_pont_val"),
                    VEXO_FIELD(pivotFirstDSupportPrice, "pvt_frst_dmsp_prc"),
                    VEXO_FIELD(pivotSecondDSupportPrice, "pvt_scnd_dmsp_prc"),
                    VEXO_FIELD(dResistanceValue, "dmrs_val"),
                    VEXO_FIELD(dSupportValue, "dmsp_val"),
                    VEXO_FIELD(capital, "cpfn"),
                    VEXO_FIELD(limitWidthPrice, "rstc_wdth_prc"),
                    VEXO_FIELD(stockFacePrice, "stck_fcam"),
                    VEXO_FIELD(stockSubstitudePrice, "stck_sspr"),
                    VEXO_FIELD(askingPriceUnit, "aspr_unit"),
                    VEXO_FIELD(htsDealQuantityUnit, "hts_deal_qty_unit_val"),
                    VEXO_FIELD(listedStockCount, "lstn_stcn"),
                    VEXO_FIELD(htsTotalMarketValue, "hts_avls"),
                    VEXO_FIELD(per, "per"),
                    VEXO_FIELD(pbr, "pbr"),
                    VEXO_FIELD(settlingMonth, "stac_month"),
                    VEXO_FIELD(volumeTurnoverRate, "vol_tnrt"),
                    VEXO_FIELD(eps, "eps"),
                    VEXO_FIELD(bps, "bps"),
                    VEXO_FIELD(day250HighestPrice, "d250_hgpr"),
                    VEXO_FIELD(day250HighestPriceDate, "d250_hgpr_date"),
                    VEXO_FIELD(day250HighestPriceDiffRatio, "d250_hgpr_vrss_prpr_rate"),
                    VEXO_FIELD(day250LowestPrice, "d250_lwpr"),
                    VEXO_FIELD(day250LowestPriceDate, "d250_lwpr_date"),
                    VEXO_FIELD(day250LowestPriceDiffRatio, "d250_lwpr_vrss_prpr_rate"),
                    VEXO_FIELD(annualHighestPrice, "stck_dryy_hgpr"),
                    VEXO_FIELD(annualHighestPriceDiffRatio, "dryy_hgpr_vrss_prpr_rate"),
                    VEXO_FIELD(annualHighestPriceDate, "dryy_hgpr_date"),
                    VEXO_FIELD(annualLowestPrice, "stck_dryy_lwpr"),
                    VEXO_FIELD(annualLowestPriceDiffRatio, "dryy_lwpr_vrss_prpr_rate"),
                    VEXO_FIELD(annualLowestPriceDate, "dryy_lwpr_date"),
                    VEXO_FIELD(week52HighestPrice, "w52_hgpr"),
                    VEXO_FIELD(week52HighestPriceDiffRatio, "w52_hgpr_vrss_prpr_ctrt"),
                    VEXO_FIELD(week52HighestPriceDate, "w52_hgpr_date"),
                    VEXO_FIELD(week52LowestPrice, "w52_lwpr"),
                    VEXO_FIELD(week52LowestPriceDiffRatio, "w52_lwpr_vrss_prpr_ctrt"),
                    VEXO_FIELD(week52LowestPriceDate, "w52_lwpr_date"),
                    VEXO_FIELD(totalOutstandingloanRate, "whol_loan_rmnd_rate"),
                    VEXO_FIELD(shortSellingAllowable, "ssts_yn"),
                    VEXO_FIELD(shortProductCode, "stck_shrn_iscd"),
                    VEXO_FIELD(facePriceCurrency, "fcam_cnnm"),
                    VEXO_FIELD(capitalCurrency, "cpfn_cnnm"),
                    VEXO_FIELD(approachRate, "apprch_rate"),
                    VEXO_FIELD(foreignHoldQuantity, "frgn_hldn_qty"),
                    VEXO_FIELD(viClassCode, "vi_cls_code"),
                    VEXO_FIELD(viClassCodeForOvertimeMarketPrice, "ovtm_vi_cls_code"),
                    VEXO_FIELD(lastShortSellingConclusionQuantity, "last_ssts_cntg_qty"),
                    VEXO_FIELD(investmentCareful, "invt_caful_yn"),
                    VEXO_FIELD(marketWarningCode, "mrkt_warn_cls_code"),
                    VEXO_FIELD(shortOverheated, "short_over_yn"))

        static std::vector<std::string> symbols() { return fieldNames<OutputDetail>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };
    std::optional<OutputDetail> output;

    VEXO_RECORD(CurrentPriceResult, "CurrentPriceResult",
                VEXO_BROKER_ANSWER_FIELDS,
                VEXO_FIELD(output, "output"))
};

namespace Domestic {

// The same transaction id on both servers, and no customer type.
struct StockCurrentPriceRequest : TokenRequest<CurrentPriceResult> {
    std::string productNo;

    StockCurrentPriceRequest(Credential credential, std::string accessToken, std::string productNo);

    std::string url() const { return "/uapi/domestic-stock/v1/quotations/inquire-price"; }
    HeaderMap header() const;
    Json body() const;
};

} // namespace Domestic

} // namespace vexo
