/*
 * Pairs each of two queries on foreign exchanges, outstanding orders and holdings, with the record
 * that holds its answer. The caller supplies the credential, a token and the exchange; the base
 * types add the host and the account digits, and bodyItems() lists what goes into the body. Both
 * requests ask for a further page through the header and not through the body. BalanceResult and
 * StockBalanceRequest also exist in the Domestic namespace with other members, so code that uses
 * both markets should qualify the names.
 */
#pragma once

#include <array>
// The account's outstanding orders and holdings on foreign exchanges. Like the overseas orders
// they have no account operation; callers build and send them.

#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/overseas_order.hpp"
#include "vexome/common/codes.hpp"

namespace vexo::Overseas {

struct OutstandingDetailResult {
    struct OutputDetail {
        // tradeCurrencyCode and usaAfterMarketExtensionRequested have types of their own; the rest
        // is the broker's text, quantities and prices included. loadDate is filled from "loan_dt",
        // so go by the key when comparing a member with a raw answer.
        VEXO_RECORD(OutputDetail, "Overseas.OutstandingDetailResult.OutputDetail",
            (std::string, orderDate, "ord_dt"),
            (std::string, branchNo, "ord_gno_brno"),
            (std::string, orderNo, "odno"),
            (std::string, originalOrderNo, "orgn_odno"),
            (std::string, productNo, "pdno"),
            (std::string, productName, "prdt_name"),
            (std::string, sellBuyDivisionCode, "sll_buy_dvsn_cd"),
            (std::string, sellBuyDivisionCodeName, "sll_buy_dvsn_cd_name"),
            (std::string, reviseCancelDivisionCode, "rvse_cncl_dvsn_cd"),
            (std::string, reviseCancelDivisionCodeName, "rvse_cncl_dvsn_cd_name"),
            (std::string, rejectReason, "rjct_rson"),
            (std::string, rejectReasonName, "rjct_rson_name"),
            (std::string, orderTime, "ord_tmd"),
            (std::string, tradeMarketName, "tr_mket_name"),
            (CurrencyCode, tradeCurrencyCode, "tr_crcy_cd"),
            (std::string, nationCode, "natn_cd"),
            (std::string, nationKoreanName, "natn_kor_name"),
            (std::string, futureOrderQuantity, "ft_ord_qty"),
            (std::string, futureConclusionQuantity, "ft_ccld_qty"),
            (std::string, outstandingQuantity, "nccs_qty"),
            (std::string, futureOrderUnitPrice3, "ft_ord_unpr3"),
            (std::string, futureConclusionUnitPrice3, "ft_ccld_unpr3"),
            (std::string, futureConclusionAmount3, "ft_ccld_amt3"),
            (std::string, foreignExchangeCode, "ovrs_excg_cd"), // kept as text: answers may name exchanges we have no case for
            (std::string, processStateName, "prcs_stat_name"),
            (std::string, loanTypeCode, "loan_type_cd"),
            (std::string, loadDate, "loan_dt"),
            (YesNo, usaAfterMarketExtensionRequested, "usa_amk_exts_rqst_yn"))
    };

    // Apart from the envelope, nothing here is optional, so the type has no state of its own for a
    // missing order. Look at resultCode before relying on output.
    VEXO_RECORD(OutstandingDetailResult, "Overseas.OutstandingDetailResult",
        (BrokerAnswer, answer, flat),
        (OutputDetail, output, "output"), // one order, a single object
        (std::string, continuousQuerySearchCondition200, "ctx_area_fk200"),
        (std::string, continuousQueryKey200, "ctx_area_nk200"))
};

struct BalanceResult {
    struct OutputStock {
        // The account comes back in the same two parts in which requests send it: "12345678" in
        // accountNo8 and "01" in accountNo2 together make the ten digits of the credential's
        // accountNo.
        VEXO_RECORD(OutputStock, "Overseas.BalanceResult.OutputStock",
            (std::string, accountNo8, "cano"),
            (std::string, accountNo2, "acnt_prdt_cd"),
            (std::string, productTypeCode, "prdt_type_cd"),
            (std::string, foreignProductNo, "ovrs_pdno"),
            (std::string, foreignItemName, "ovrs_item_name"),
            (std::string, foreignCurrencyEvaluationProfitLossAmount, "frcr_evlu_pfls_amt"),
            (std::string, evaluationProfitLossRate, "evlu_pfls_rt"),
            (std::string, averagePurchasePrice, "pchs_avg_pric"),
            (std::string, foreignBalanceQuantity, "ovrs_cblc_qty"),
            (std::string, orderPossibleQuantity, "ord_psbl_qty"),
            (std::string, foreignCurrencyPurchaseAmount1, "frcr_pchs_amt1"),
            (std::string, foreignStockEvaluationAmount, "ovrs_stck_evlu_amt"),
            (std::string, currentPrice2, "now_pric2"),
            (CurrencyCode, tradeCurrencyCode, "tr_crcy_cd"),
            (std::string, foreignExchangeCode, "ovrs_excg_cd"),
            (std::string, loanTypeCode, "loan_type_cd"),
            (std::string, loadDate, "loan_dt"),
            (std::string, expiredDate, "expd_dt"))
    };

    struct OutputProfit {
        // "frcr_pchs_amt1" is a key in OutputStock as well. The two do not clash, because each
        // record is read from its own list, output1 or output2.
        VEXO_RECORD(OutputProfit, "Overseas.BalanceResult.OutputProfit",
            (std::string, foreignCurrencyPurchaseAmount1, "frcr_pchs_amt1"),
            (std::string, foreignRealizedProfitLossAmount, "ovrs_rlzt_pfls_amt"),
            (std::string, foreignTotalProfitLoss, "ovrs_tot_pfls"),
            (std::string, realizedEarningRate, "rlzt_erng_rt"),
            (std::string, totalEvaluationProfitLossAmount, "tot_evlu_pfls_amt"),
            (std::string, totalProfitRate, "tot_pftrt"),
            (std::string, foreignCurrencyTotalPurchaseAmount1, "frcr_buy_amt_smtl1"),
            (std::string, foreignRealizedProfitLossAmount2, "ovrs_rlzt_pfls_amt2"),
            (std::string, foreignCurrencyTotalPurchaseAmount2, "frcr_buy_amt_smtl2"))
    };

    // Only the paging keys are optional here, whereas the domestic balance makes its lists
    // optional too. The lists are plain vectors, so check for an empty one before taking its first
    // element.
    VEXO_RECORD(BalanceResult, "Overseas.BalanceResult",
        (BrokerAnswer, answer, flat),
        (std::optional<std::string>, continuousQuerySearchCondition200, "ctx_area_fk200"),
        (std::optional<std::string>, continuousQueryKey200, "ctx_area_nk200"),
        (std::vector<OutputStock>, output1, "output1"),
        (std::vector<OutputProfit>, output2, "output2"))
};

// Outstanding orders on one exchange. The paging keys always go out empty, so a next page is
// asked for by "tr_cont" alone.
struct StockOutstandingDetailRequest : OrderRequest<OutstandingDetailResult> {
    // Placed in the body directly, without a translating method such as divisionCode(), because
    // this enumeration has a code table: hongkong, for example, is paired with "SEHK".
    OverseasExchangeType overseasExchangeCode = OverseasExchangeType::nasdaq;
    bool ascending = false;
    // Missing from bodyItems(), so the bodies for a first and for a following page are identical.
    bool isNext = false;

    // The two flags at the end are both bool, so swapping them compiles silently and would change
    // the sorting when another page was meant.
    StockOutstandingDetailRequest(Credential credential, std::string accessToken,
                                  OverseasExchangeType overseasExchangeCode, bool ascending, bool isNext);

    std::string url() const { return "/uapi/overseas-stock/v1/trading/inquire-nccs"; }
    // The only place where isNext can take effect, since neither the path nor the body depends on
    // it. Dropping it here would make a request for the next page look like one for the first.
    HeaderMap header() const;
    std::string_view sortOrder() const { return ascending ? "DS" : ""; }
    static constexpr auto bodyItems() {
        using R = StockOutstandingDetailRequest;
        // Names both methods and a field: the account parts and the sort order are computed when
        // looked up, while the exchange is read straight from its member.
        return std::to_array<RequestItem<R>>({
            {"CANNO", member<&R::accountNumber>},
            {"ACNT_PRDT_CD", member<&R::accountProductCode>},
            {"OVRS_EXCG_CD", member<&R::overseasExchangeCode>},
            {"SORT_SQN", member<&R::sortOrder>},
            {"CTX_AREA_FK200", ""},
            {"CTX_AREA_NK200", ""},
        });
    }
};

// Holdings on one exchange in one trading currency; paged like the outstanding orders.
struct StockBalanceRequest : OrderRequest<BalanceResult> {
    OverseasExchangeType overseasExchangeCode = OverseasExchangeType::nasdaq;
    // Chosen independently of the exchange: picking tokyo does not change the currency, so the
    // caller has to pass a pair that belongs together.
    CurrencyCode tradeCurrencyCode = CurrencyCode::usd;
    // As with the outstanding orders, this affects the header and leaves the body unchanged.
    bool isNext = false;

    // None of the parameters has a default, so a caller always states exchange, currency and page;
    // the initializers above do not make them optional.
    StockBalanceRequest(Credential credential, std::string accessToken, OverseasExchangeType overseasExchangeCode,
                        CurrencyCode tradeCurrencyCode, bool isNext);

    // Differs from the domestic balance path only in "overseas-stock", and the host is again
    // chosen by the credential.
    std::string url() const { return "/uapi/overseas-stock/v1/trading/inquire-balance"; }
    HeaderMap header() const;
    static constexpr auto bodyItems() {
        using R = StockBalanceRequest;
        // The table is static and the same for every request; the values come from the instance
        // being sent, so two requests with different exchanges share it without affecting each
        // other.
        return std::to_array<RequestItem<R>>({
            {"CANNO", member<&R::accountNumber>},
            {"ACNT_PRDT_CD", member<&R::accountProductCode>},
            {"OVRS_EXCG_CD", member<&R::overseasExchangeCode>},
            {"TR_CRCY_CD", member<&R::tradeCurrencyCode>},
            {"CTX_AREA_FK200", ""},
            {"CTX_AREA_NK200", ""},
        });
    }
};

} // namespace vexo::Overseas
