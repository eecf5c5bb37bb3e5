#pragma once

// The account's outstanding orders and holdings on foreign exchanges. Like the overseas orders
// they have no account operation; callers build and send them.

#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/overseas_order.hpp"
#include "vexome/quotations/quotation_codes.hpp"

namespace vexo::Overseas {

struct OutstandingDetailResult : BrokerAnswer {
    struct OutputDetail {
        std::string orderDate;
        std::string branchNo;
        std::string orderNo;
        std::string originalOrderNo;
        std::string productNo;
        std::string productName;
        std::string sellBuyDivisionCode;
        std::string sellBuyDivisionCodeName;
        std::string reviseCancelDivisionCode;
        std::string reviseCancelDivisionCodeName;
        std::string rejectReason;
        std::string rejectReasonName;
        std::string orderTime;
        std::string tradeMarketName;
        CurrencyCode tradeCurrencyCode{};
        std::string nationCode;
        std::string nationKoreanName;
        std::string futureOrderQuantity;
        std::string futureConclusionQuantity;
        std::string outstandingQuantity;
        std::string futureOrderUnitPrice3;
        std::string futureConclusionUnitPrice3;
        std::string futureConclusionAmount3;
        std::string foreignExchangeCode; // kept as text: answers may name exchanges we have no case for
        std::string processStateName;
        std::string loanTypeCode;
        std::string loadDate;
        YesNo usaAfterMarketExtensionRequested{};

        VEXO_RECORD(OutputDetail, "Overseas.OutstandingDetailResult.OutputDetail",
                    VEXO_FIELD(orderDate, "ord_dt"),
                    VEXO_FIELD(branchNo, "ord_gno_brno"),
                    VEXO_FIELD(orderNo, "odno"),
                    VEXO_FIELD(originalOrderNo, "orgn_odno"),
                    VEXO_FIELD(productNo, "pdno"),
                    VEXO_FIELD(productName, "prdt_name"),
                    VEXO_FIELD(sellBuyDivisionCode, "sll_buy_dvsn_cd"),
                    VEXO_FIELD(sellBuyDivisionCodeName, "sll_buy_dvsn_cd_name"),
                    VEXO_FIELD(reviseCancelDivisionCode, "rvse_cncl_dvsn_cd"),
                    VEXO_FIELD(reviseCancelDivisionCodeName, "rvse_cncl_dvsn_cd_name"),
                    VEXO_FIELD(rejectReason, "rjct_rson"),
                    VEXO_FIELD(rejectReasonName, "rjct_rson_name"),
                    VEXO_FIELD(orderTime, "ord_tmd"),
                    VEXO_FIELD(tradeMarketName, "tr_mket_name"),
                    VEXO_FIELD(tradeCurrencyCode, "tr_crcy_cd"),
                    VEXO_FIELD(nationCode, "natn_cd"),
                    VEXO_FIELD(nationKoreanName, "natn_kor_name"),
                    VEXO_FIELD(futureOrderQuantity, "ft_ord_qty"),
                    VEXO_FIELD(futureConclusionQuantity, "ft_ccld_qty"),
                    VEXO_FIELD(outstandingQuantity, "nccs_qty"),
                    VEXO_FIELD(futureOrderUnitPrice3, "ft_ord_unpr3"),
                    VEXO_FIELD(futureConclusionUnitPrice3, "ft_ccld_unpr3"),
                    VEXO_FIELD(futureConclusionAmount3, "ft_ccld_amt3"),
                    VEXO_FIELD(foreignExchangeCode, "ovrs_excg_cd"),
                    VEXO_FIELD(processStateName, "prcs_stat_name"),
                    VEXO_FIELD(loanTypeCode, "loan_type_cd"),
                    VEXO_FIELD(loadDate, "loan_dt"),
                    VEXO_FIELD(usaAfterMarketExtensionRequested, "usa_amk_exts_rqst_yn"))
    };
    OutputDetail output; // one order, a single object
    std::string continuousQuerySearchCondition200;
    std::string continuousQueryKey200;

    VEXO_RECORD(OutstandingDetailResult, "Overseas.OutstandingDetailResult",
                VEXO_BROKER_ANSWER_FIELDS,
                VEXO_FIELD(output, "output"),
                VEXO_FIELD(continuousQuerySearchCondition200, "ctx_area_fk200"),
                VEXO_FIELD(continuousQueryKey200, "ctx_area_nk200"))
};

struct BalanceResult : BrokerAnswer {
    struct OutputStock {
        std::string accountNo8;
        std::string accountNo2;
        std::string productTypeCode;
        std::string foreignProductNo;
        std::string foreignItemName;
        std::string foreignCurrencyEvaluationProfitLossAmount;
        std::string evaluationProfitLossRate;
        std::string averagePurchasePrice;
        std::string foreignBalanceQuantity;
        std::string orderPossibleQuantity;
        std::string foreignCurrencyPurchaseAmount1;
        std::string foreignStockEvaluationAmount;
        std::string currentPrice2;
        CurrencyCode tradeCurrencyCode{};
        std::string foreignExchangeCode;
        std::string loanTypeCode;
        std::string loadDate;
        std::string expiredDate;

        VEXO_RECORD(OutputStock, "Overseas.BalanceResult.OutputStock",
                    VEXO_FIELD(accountNo8, "cano"),
                    VEXO_FIELD(accountNo2, "acnt_prdt_cd"),
                    VEXO_FIELD(productTypeCode, "prdt_type_cd"),
                    VEXO_FIELD(foreignProductNo, "ovrs_pdno"),
                    VEXO_FIELD(foreignItemName, "ovrs_item_name"),
                    VEXO_FIELD(foreignCurrencyEvaluationProfitLossAmount, "frcr_evlu_pfls_amt"),
                    VEXO_FIELD(evaluationProfitLossRate, "evlu_pfls_rt"),
                    VEXO_FIELD(averagePurchasePrice, "pchs_avg_pric"),
                    VEXO_FIELD(foreignBalanceQuantity, "ovrs_cblc_qty"),
                    VEXO_FIELD(orderPossibleQuantity, "ord_psbl_qty"),
                    VEXO_FIELD(foreignCurrencyPurchaseAmount1, "frcr_pchs_amt1"),
                    VEXO_FIELD(foreignStockEvaluationAmount, "ovrs_stck_evlu_amt"),
                    VEXO_FIELD(currentPrice2, "now_pric2"),
                    VEXO_FIELD(tradeCurrencyCode, "tr_crcy_cd"),
                    VEXO_FIELD(foreignExchangeCode, "ovrs_excg_cd"),
                    VEXO_FIELD(loanTypeCode, "loan_type_cd"),
                    VEXO_FIELD(loadDate, "loan_dt"),
                    VEXO_FIELD(expiredDate, "expd_dt"))
    };

    struct OutputProfit {
        std::string foreignCurrencyPurchaseAmount1;
        std::string foreignRealizedProfitLossAmount;
        std::string foreignTotalProfitLoss;
        std::string realizedEarningRate;
        std::string totalEvaluationProfitLossAmount;
        std::string totalProfitRate;
        std::string foreignCurrencyTotalPurchaseAmount1;
        std::string foreignRealizedProfitLossAmount2;
        std::string foreignCurrencyTotalPurchaseAmount2;

        VEXO_RECORD(OutputProfit, "Overseas.BalanceResult.OutputProfit",
                    VEXO_FIELD(foreignCurrencyPurchaseAmount1, "frcr_pchs_amt1"),
                    VEXO_FIELD(foreignRealizedProfitLossAmount, "ovrs_rlzt_pfls_amt"),
                    VEXO_FIELD(foreignTotalProfitLoss, "ovrs_tot_pfls"),
                    VEXO_FIELD(realizedEarningRate, "rlzt_erng_rt"),
                    VEXO_FIELD(totalEvaluationProfitLossAmount, "tot_evlu_pfls_amt"),
                    VEXO_FIELD(totalProfitRate, "tot_pftrt"),
                    VEXO_FIELD(foreignCurrencyTotalPurchaseAmount1, "frcr_buy_amt_smtl1"),
                    VEXO_FIELD(foreignRealizedProfitLossAmount2, "ovrs_rlzt_pfls_amt2"),
                    VEXO_FIELD(foreignCurrencyTotalPurchaseAmount2, "frcr_buy_amt_smtl2"))
    };
    std::optional<std::string> continuousQuerySearchCondition200;
    std::optional<std::string> continuousQueryKey200;
    std::vector<OutputStock> output1;
    std::vector<OutputProfit> output2;

    VEXO_RECORD(BalanceResult, "Overseas.BalanceResult",
                VEXO_BROKER_ANSWER_FIELDS,
                VEXO_FIELD(continuousQuerySearchCondition200, "ctx_area_fk200"),
                VEXO_FIELD(continuousQueryKey200, "ctx_area_nk200"),
                VEXO_FIELD(output1, "output1"),
                VEXO_FIELD(output2, "output2"))
};

// Outstanding orders on one exchange. The paging keys always go out empty, so a next page is
// asked for by "tr_cont" alone.
struct StockOutstandingDetailRequest : OrderRequest<OutstandingDetailResult> {
    OverseasExchangeType overseasExchangeCode = OverseasExchangeType::nasdaq;
    bool ascending = false;
    bool isNext = false;

    StockOutstandingDetailRequest(Credential credential, std::string accessToken,
                                  OverseasExchangeType overseasExchangeCode, bool ascending, bool isNext);

    std::string url() const { return "/uapi/overseas-stock/v1/trading/inquire-nccs"; }
    HeaderMap header() const;
    Json body() const;
};

// Holdings on one exchange in one trading currency; paged like the outstanding orders.
struct StockBalanceRequest : OrderRequest<BalanceResult> {
    OverseasExchangeType overseasExchangeCode = OverseasExchangeType::nasdaq;
    CurrencyCode tradeCurrencyCode = CurrencyCode::usd;
    bool isNext = false;

    StockBalanceRequest(Credential credential, std::string accessToken, OverseasExchangeType overseasExchangeCode,
                        CurrencyCode tradeCurrencyCode, bool isNext);

    std::string url() const { return "/uapi/overseas-stock/v1/trading/inquire-balance"; }
    HeaderMap header() const;
    Json body() const;
};

} // namespace vexo::Overseas
