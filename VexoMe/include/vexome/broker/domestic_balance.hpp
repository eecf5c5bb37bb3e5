#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/broker/order_types.hpp"
#include "vexome/quotations/quotation_codes.hpp"

namespace vexo::Domestic {

struct BalanceResult : BrokerAnswer {
    // One holding; also a row of "data/account-stocks.csv", columns in this order.
    struct OutputStock {
        std::string productNo;
        std::string productName;
        std::string tradeDivisionCode;
        std::string previousDayBuyQuantity;
        std::string previousDaySellQuantity;
        std::string todayBuyQuantity;
        std::string todaySellQuantity;
        std::string holdingQuantity;
        std::string orderPossibleQuantity;
        std::string averagePurchasePrice;
        std::string purchaseAmount;
        std::string currentPrice;
        std::string evaluationAmount;
        std::string evaluationProfitLossAmount;
        std::string evaluationProfitLossRate;
        std::string evaluationEarningRate;
        std::string loanDate;
        std::string loanAmount;
        std::string shortSellingAmount;
        std::string expiredDate;
        std::string fluctuationRate;
        std::string netChangeFluctuation;
        std::string marginRequirementRatioName;
        std::string depositRateName;
        std::string substitutePrice;
        std::string stockLoanPrice;

        VEXO_RECORD(OutputStock, "Domestic.BalanceResult.OutputStock",
                    VEXO_FIELD(productNo, "pdno"),
                    VEXO_FIELD(productName, "prdt_name"),
                    VEXO_FIELD(tradeDivisionCode, "trad_dvsn_name"),
                    VEXO_FIELD(previousDayBuyQuantity, "bfdy_buy_qty"),
                    VEXO_FIELD(previousDaySellQuantity, "bfdy_sll_qty"),
                    VEXO_FIELD(todayBuyQuantity, "thdt_buyqty"),
                    VEXO_FIELD(todaySellQuantity, "thdt_sll_qty"),
                    VEXO_FIELD(holdingQuantity, "hldg_qty"),
                    VEXO_FIELD(orderPossibleQuantity, "ord_psbl_qty"),
                    VEXO_FIELD(averagePurchasePrice, "pchs_avg_pric"),
                    VEXO_FIELD(purchaseAmount, "pchs_amt"),
                    VEXO_FIELD(currentPrice, "prpr"),
                    VEXO_FIELD(evaluationAmount, "evlu_amt"),
                    VEXO_FIELD(evaluationProfitLossAmount, "evlu_pfls_amt"),
                    VEXO_FIELD(evaluationProfitLossRate, "evlu_pfls_rt"),
                    VEXO_FIELD(evaluationEarningRate, "evlu_erng_rt"),
                    VEXO_FIELD(loanDate, "loan_dt"),
                    VEXO_FIELD(loanAmount, "loan_amt"),
                    VEXO_FIELD(shortSellingAmount, "stln_slng_chgs"),
                    VEXO_FIELD(expiredDate, "expd_dt"),
                    VEXO_FIELD(fluctuationRate, "fltt_rt"),
                    VEXO_FIELD(netChangeFluctuation, "bfdy_cprs_icdc"),
                    VEXO_FIELD(marginRequirementRatioName, "item_mgna_rt_name"),
                    VEXO_FIELD(depositRateName, "grta_rt_name"),
                    VEXO_FIELD(substitutePrice, "sbst_pric"),
                    VEXO_FIELD(stockLoanPrice, "stck_loan_unpr"))

        static std::vector<std::string> symbols() { return fieldNames<OutputStock>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };

    // The account totals; also a row of "data/account-amount.csv", columns in this order.
    struct OutputAmount {
        std::string depositTotalAmount;
        std::string nextDayCalcAmount;
        std::string nextTwoDayCalcAmount;
        std::string cmaEvaluationAmount;
        std::string previousDayBuyAmount;
        std::string todayBuyAmount;
        std::string nextDayAutoRedemptionAmount;
        std::string previousDaySellAmount;
        std::string todaySellAmount;
        std::string nextTwoDayAutoRedemptionAmount;
        std::string previousDayExpensesAmount;
        std::string todayExpensesAmount;
        std::string totalLoanAmount;
        std::string securitiesEvaluationAmount;
        std::string totalEvaluationAmount;
        std::string netAssetAmount;
        YesNo loanAutoRedemptionAllowable = YesNo::undefined;
        std::string purchaseAmountSum;
        std::string evaluationAmountSum;
        std::string evaluationProfitLossAmountSum;
        std::string shortSellingAmountSum;
        std::string previousDayAssetEvalutionSum;
        std::string assetFluctuationAmount;
        std::string assetFluctuationRate;

        VEXO_RECORD(OutputAmount, "Domestic.BalanceResult.OutputAmount",
                    VEXO_FIELD(depositTotalAmount, "dnca_tot_amt"),
                    VEXO_FIELD(nextDayCalcAmount, "nxdy_excc_amt"),
                    VEXO_FIELD(nextTwoDayCalcAmount, "prvs_rcdl_excc_amt"),
                    VEXO_FIELD(cmaEvaluationAmount, "cma_evlu_amt"),
                    VEXO_FIELD(previousDayBuyAmount, "bfdy_buy_amt"),
                    VEXO_FIELD(todayBuyAmount, "thdt_buy_amt"),
                    VEXO_FIELD(nextDayAutoRedemptionAmount, "nxdy_auto_rdpt_amt"),
                    VEXO_FIELD(previousDaySellAmount, "bfdy_sll_amt"),
                    VEXO_FIELD(todaySellAmount, "thdt_sll_amt"),
                    VEXO_FIELD(nextTwoDayAutoRedemptionAmount, "d2_auto_rdpt_amt"),
                    VEXO_FIELD(previousDayExpensesAmount, "bfdy_tlex_amt"),
                    VEXO_FIELD(todayExpensesAmount, "thdt_tlex_amt"),
                    VEXO_FIELD(totalLoanAmount, "tot_loan_amt"),
                    VEXO_FIELD(securitiesEvaluationAmount, "scts_evlu_amt"),
                    VEXO_FIELD(totalEvaluationAmount, "tot_evlu_amt"),
                    VEXO_FIELD(netAssetAmount, "nass_amt"),
                    VEXO_FIELD(loanAutoRedemptionAllowable, "fncg_gld_auto_rdpt_yn"),
                    VEXO_FIELD(purchaseAmountSum, "pchs_amt_smtl_amt"),
                    VEXO_FIELD(evaluationAmountSum, "evlu_amt_smtl_amt"),
                    VEXO_FIELD(evaluationProfitLossAmountSum, "evlu_pfls_smtl_amt"),
                    VEXO_FIELD(shortSellingAmountSum, "tot_stln_slng_chgs"),
                    VEXO_FIELD(previousDayAssetEvalutionSum, "bfdy_tot_asst_evlu_amt"),
                    VEXO_FIELD(assetFluctuationAmount, "asst_icdc_amt"),
                    VEXO_FIELD(assetFluctuationRate, "asst_icdc_erng_rt"))

        static std::vector<std::string> symbols() { return fieldNames<OutputAmount>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };
    std::optional<std::string> straightInqueryCondition;
    std::optional<std::string> straightInqueryKey;
    std::optional<std::vector<OutputStock>> output1;
    std::optional<std::vector<OutputAmount>> output2;

    VEXO_RECORD(BalanceResult, "Domestic.BalanceResult",
                VEXO_BROKER_ANSWER_FIELDS,
                VEXO_FIELD(straightInqueryCondition, "ctx_area_fk100"),
                VEXO_FIELD(straightInqueryKey, "ctx_area_nk100"),
                VEXO_FIELD(output1, "output1"),
                VEXO_FIELD(output2, "output2"))
};

struct PossibleOrderResult : BrokerAnswer {
    struct OutputPossibleDetail {
        std::string orderPossibleCash;
        std::string orderPossibleSubstitute;
        std::string reusePossibleAmount;
        std::string fundRepurchaseChanges;
        std::string possibleQuantityCalcPrice;
        std::string nonrechargeableBuyAmount;
        std::string nonrechargeableBuyQuantity;
        std::string maxBuyAmount;
        std::string maxBuyQuantity;
        std::string cmaEvaluationAmount;
        std::string overseasReuseAmountWon;
        std::string orderPossibleForeignCurrencyAmountWon;

        VEXO_RECORD(OutputPossibleDetail, "Domestic.PossibleOrderResult.OutputPossibleDetail",
                    VEXO_FIELD(orderPossibleCash, "ord_psbl_cash"),
                    VEXO_FIELD(orderPossibleSubstitute, "ord_psbl_sbst"),
                    VEXO_FIELD(reusePossibleAmount, "ruse_psbl_amt"),
                    VEXO_FIELD(fundRepurchaseChanges, "fund_rpch_chgs"),
                    VEXO_FIELD(possibleQuantityCalcPrice, "psbl_qty_calc_unpr"),
                    VEXO_FIELD(nonrechargeableBuyAmount, "nrcvb_buy_amt"),
                    VEXO_FIELD(nonrechargeableBuyQuantity, "nrcvb_buy_qty"),
                    VEXO_FIELD(maxBuyAmount, "max_buy_amt"),
                    VEXO_FIELD(maxBuyQuantity, "max_buy_qty"),
                    VEXO_FIELD(cmaEvaluationAmount, "cma_evlu_amt"),
                    VEXO_FIELD(overseasReuseAmountWon, "ovrs_re_use_amt_wcrc"),
                    VEXO_FIELD(orderPossibleForeignCurrencyAmountWon, "ord_psbl_frcr_amt_wcrc"))
    };
    std::optional<OutputPossibleDetail> output;

    VEXO_RECORD(PossibleOrderResult, "Domestic.PossibleOrderResult",
                VEXO_BROKER_ANSWER_FIELDS,
                VEXO_FIELD(output, "output"))
};

// The first page of the domestic balance; the continuation keys always go out blank.
struct StockBalanceRequest : OrderRequest<BalanceResult> {
    bool isNext = false;

    StockBalanceRequest(Credential credential, std::string accessToken, bool isNext);

    std::string url() const { return "/uapi/domestic-stock/v1/trading/inquire-balance"; }
    HeaderMap header() const;
    Json body() const;
};

// What the account could buy of one product at a price.
struct StockPossibleOrderRequest : OrderRequest<PossibleOrderResult> {
    std::string productNo;
    OrderDivision orderDivision = OrderDivision::limits;
    std::int64_t orderPrice = 0;
    bool isNext = false;

    StockPossibleOrderRequest(Credential credential, std::string accessToken, std::string productNo,
                              OrderDivision orderDivision, std::int64_t orderPrice, bool isNext);

    std::string url() const { return "/uapi/domestic-stock/v1/trading/inquire-psbl-order"; }
    HeaderMap header() const;
    Json body() const;
};

} // namespace vexo::Domestic
