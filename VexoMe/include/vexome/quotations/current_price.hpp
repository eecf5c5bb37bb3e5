/*
 * Fetches the present quotation of one domestic product from the broker and holds the decoded
 * answer. StockCurrentPriceRequest takes the credential, access token and product number at
 * construction, and its path, headers and body items describe the call. The JSON that returns is
 * decoded into CurrentPriceResult, which carries the broker's general answer fields beside an
 * optional OutputDetail. That detail record is also embedded in CapturePrice, so its fields serve
 * both the broker's wire format and the monthly price files.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/quotations/quotation_codes.hpp"

namespace vexo {

// The present quotation of one domestic product.
struct CurrentPriceResult {
    // The state of the item; there is no code "56".
    enum class StateClass {
        // The empty code, as an empty CSV cell gives it. Being the first enumerator it is also
        // what a value-initialised StateClass holds. It is distinct from etc, which has a code of
        // its own, "00".
        undefined,
        etc,
        underAdmin,
        investmentOption,
        investmentWarning,
        investmentCaution,
        creditWorthy,
        // The gap in the codes falls just before this case, so a code cannot be computed from the
        // enumerator's number: creditWorthy is number 6 with code "55", while depositAll is number
        // 7 with code "57". Conversions have to go through codeTable.
        depositAll,
        tradingHalt,
        shortTermOverheating,
    };

    // As a friend defined inside the class, this overload is found only by argument-dependent
    // lookup: StateClass is a member of CurrentPriceResult, so an unqualified call with a
    // StateClass argument looks here. A qualified call such as vexo::codeTable would not see it.
    friend constexpr auto codeTable(StateClass) {
        using E = StateClass;
        // A state added to the enumeration needs a row here as well, or it has no name and no
        // code.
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
        // Each entry gives the type, the member name and the broker's key. The key must match the
        // broker's JSON, while the member name is what CapturePrice uses for its columns and JSON
        // keys, so renaming a member, even to change its spelling, changes the price files.
        // Prices, volumes and rates stay text and need parsing before arithmetic. Field order
        // differs between similar groups: the 250-day fields run price, date, ratio, but the
        // annual and 52-week fields run price, ratio, date. Three fields are optional:
        // newHighLowPriceClassCode, koreanBusinessTypeName and approachRate.
        VEXO_RECORD(OutputDetail, "CurrentPriceResult.OutputDetail",
            (StateClass, itemStateCode, "iscd_stat_cls_code"),
            (std::string, marginalRate, "marg_rate"),
            (std::string, koreanMarketName, "rprs_mrkt_kor_name"),
            (std::optional<std::string>, newHighLowPriceClassCode, "new_hgpr_lwpr_cls_code"),
            (std::optional<std::string>, koreanBusinessTypeName, "bstp_kor_isnm"),
            (YesNo, temporaryStopped, "temp_stop_yn"),
            (YesNo, marketPriceRangeExtended, "oprc_rang_cont_yn"),
            (YesNo, closingPriceRangeExtended, "clpr_rang_cont_yn"),
            (YesNo, creditAllowable, "crdt_able_yn"),
            (MarginalRateClass, marginalRateClassCode, "grmn_rate_cls_code"),
            (YesNo, elwPublished, "elw_pblc_yn"),
            (std::string, currentStockPrice, "stck_prpr"),
            (std::string, previousDayVariableRatio, "prdy_vrss"),
            (std::string, previousDayVariableRatioSign, "prdy_vrss_sign"),
            (std::string, previousDayDiffRatio, "prdy_ctrt"),
            (std::string, accumulatedTradingAmount, "acml_tr_pbmn"),
            (std::string, accumulatedVolume, "acml_vol"),
            (std::string, previousDayDiffVolumeRatio, "prdy_vrss_vol_rate"),
            (std::string, stockOpenningPrice, "stck_oprc"),
            (std::string, highestStockPrice, "stck_hgpr"),
            (std::string, lowestStockPrice, "stck_lwpr"),
            (std::string, maximumStockPrice, "stck_mxpr"),
            (std::string, minimumStockPrice, "stck_llam"),
            (std::string, standardStockPrice, "stck_sdpr"),
            (std::string, weightedAverageStockPrice, "wghn_avrg_stck_prc"),
            (std::string, htsForeignRunoutRate, "hts_frgn_ehrt"),
            (std::string, foreignNetBuyingQuantity, "frgn_ntby_qty"),
            (std::string, programTradeNetBuyingQuantity, "pgtr_ntby_qty"),
            (std::string, pivotSecondDResistancePrice, "pvt_scnd_dmrs_prc"),
            (std::string, pivotFirstDResistancePrice, "pvt_frst_dmrs_prc"),
            (std::string, pivotPointValue, "pvt_pont_val"),
            (std::string, pivotFirstDSupportPrice, "pvt_frst_dmsp_prc"),
            (std::string, pivotSecondDSupportPrice, "pvt_scnd_dmsp_prc"),
            (std::string, dResistanceValue, "dmrs_val"),
            (std::string, dSupportValue, "dmsp_val"),
            (std::string, capital, "cpfn"),
            (std::string, limitWidthPrice, "rstc_wdth_prc"),
            (std::string, stockFacePrice, "stck_fcam"),
            (std::string, stockSubstitudePrice, "stck_sspr"),
            (std::string, askingPriceUnit, "aspr_unit"),
            (std::string, htsDealQuantityUnit, "hts_deal_qty_unit_val"),
            (std::string, listedStockCount, "lstn_stcn"),
            (std::string, htsTotalMarketValue, "hts_avls"),
            (std::string, per, "per"),
            (std::string, pbr, "pbr"),
            (std::string, settlingMonth, "stac_month"),
            (std::string, volumeTurnoverRate, "vol_tnrt"),
            (std::string, eps, "eps"),
            (std::string, bps, "bps"),
            (std::string, day250HighestPrice, "d250_hgpr"),
            (std::string, day250HighestPriceDate, "d250_hgpr_date"),
            (std::string, day250HighestPriceDiffRatio, "d250_hgpr_vrss_prpr_rate"),
            (std::string, day250LowestPrice, "d250_lwpr"),
            (std::string, day250LowestPriceDate, "d250_lwpr_date"),
            (std::string, day250LowestPriceDiffRatio, "d250_lwpr_vrss_prpr_rate"),
            (std::string, annualHighestPrice, "stck_dryy_hgpr"),
            (std::string, annualHighestPriceDiffRatio, "dryy_hgpr_vrss_prpr_rate"),
            (std::string, annualHighestPriceDate, "dryy_hgpr_date"),
            (std::string, annualLowestPrice, "stck_dryy_lwpr"),
            (std::string, annualLowestPriceDiffRatio, "dryy_lwpr_vrss_prpr_rate"),
            (std::string, annualLowestPriceDate, "dryy_lwpr_date"),
            (std::string, week52HighestPrice, "w52_hgpr"),
            (std::string, week52HighestPriceDiffRatio, "w52_hgpr_vrss_prpr_ctrt"),
            (std::string, week52HighestPriceDate, "w52_hgpr_date"),
            (std::string, week52LowestPrice, "w52_lwpr"),
            (std::string, week52LowestPriceDiffRatio, "w52_lwpr_vrss_prpr_ctrt"),
            (std::string, week52LowestPriceDate, "w52_lwpr_date"),
            (std::string, totalOutstandingloanRate, "whol_loan_rmnd_rate"),
            (YesNo, shortSellingAllowable, "ssts_yn"),
            (std::string, shortProductCode, "stck_shrn_iscd"),
            (std::string, facePriceCurrency, "fcam_cnnm"),
            (std::string, capitalCurrency, "cpfn_cnnm"),
            (std::optional<std::string>, approachRate, "apprch_rate"),
            (std::string, foreignHoldQuantity, "frgn_hldn_qty"),
            (std::string, viClassCode, "vi_cls_code"),
            (std::string, viClassCodeForOvertimeMarketPrice, "ovtm_vi_cls_code"),
            (std::string, lastShortSellingConclusionQuantity, "last_ssts_cntg_qty"),
            (YesNo, investmentCareful, "invt_caful_yn"),
            (MarketWarning, marketWarningCode, "mrkt_warn_cls_code"),
            (YesNo, shortOverheated, "short_over_yn"))
    };

    // The flat entry places the members of BrokerAnswer at the top level of the JSON, next to
    // "output", instead of under a key of their own. Since output is optional, an answer can be
    // decoded without a quotation in it, and callers must test it before reading a price.
    VEXO_RECORD(CurrentPriceResult, "CurrentPriceResult",
        (BrokerAnswer, answer, flat),
        (std::optional<OutputDetail>, output, "output"))
};

namespace Domestic {

// The same transaction id on both servers, and no customer type.
struct StockCurrentPriceRequest : TokenRequest<CurrentPriceResult> {
    // Sent exactly as given; nothing in this struct checks its length or shortens it.
    std::string productNo;

    // Declaring this constructor removes the default one, so a request cannot be built without a
    // credential, a token and a product number. The texts are taken by value and moved on, which
    // spares a copy when the caller passes temporaries. Inside productNo(std::move(productNo)) the
    // inner name is the parameter, not the member.
    StockCurrentPriceRequest(Credential credential, std::string accessToken, std::string productNo)
        : TokenRequest(std::move(credential), std::move(accessToken)), productNo(std::move(productNo)) {}

    // The path alone; the host is not part of this text.
    std::string url() const { return "/uapi/domestic-stock/v1/quotations/inquire-price"; }
    HeaderMap header() const;
    // Static because it describes the fields for the type as a whole; member<&R::productNo> says
    // where a particular request keeps its value.
    static constexpr auto bodyItems() {
        using R = StockCurrentPriceRequest;
        // The first field is a fixed text, so two of these requests differ in their body only by
        // the product number. std::to_array takes the array's length from the list, so a field can
        // be added without adjusting a count.
        return std::to_array<RequestItem<R>>({
            {"FID_COND_MRKT_DIV_CODE", "J"},
            {"FID_INPUT_ISCD", member<&R::productNo>},
        });
    }
};

} // namespace Domestic

} // namespace vexo
