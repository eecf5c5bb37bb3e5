/*
 * Pairs each of two domestic account queries, the balance and what the account could buy of one
 * product, with the record that holds its answer. A request is built from a credential and an
 * access token; its url(), header() and bodyItems() give the parts of the call, and the record
 * named as the argument of OrderRequest is what comes back. Body entries are either fixed texts or
 * members looked up on the request, so codes and price text are worked out from its fields.
 * Amounts and quantities stay the broker's text, and a caller that calculates with them has to
 * convert them first.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/broker/domestic_order.hpp"
#include "vexome/broker/order_types.hpp"
#include "vexome/common/codes.hpp"

namespace vexo::Domestic {

struct BalanceResult {
    // One holding; also a row of "data/account-stocks.csv", columns in this order.
    struct OutputStock {
        // Moving or inserting an entry shifts the columns of the CSV, so rows written before the
        // change no longer line up with rows written after it. The quoted key ties a member to the
        // broker's answer, and the two do not always agree word for word: tradeDivisionCode is
        // filled from "trad_dvsn_name".
        VEXO_RECORD(OutputStock, "Domestic.BalanceResult.OutputStock",
            (std::string, productNo, "pdno"),
            (std::string, productName, "prdt_name"),
            (std::string, tradeDivisionCode, "trad_dvsn_name"),
            (std::string, previousDayBuyQuantity, "bfdy_buy_qty"),
            (std::string, previousDaySellQuantity, "bfdy_sll_qty"),
            (std::string, todayBuyQuantity, "thdt_buyqty"),
            (std::string, todaySellQuantity, "thdt_sll_qty"),
            (std::string, holdingQuantity, "hldg_qty"),
            (std::string, orderPossibleQuantity, "ord_psbl_qty"),
            (std::string, averagePurchasePrice, "pchs_avg_pric"),
            (std::string, purchaseAmount, "pchs_amt"),
            (std::string, currentPrice, "prpr"),
            (std::string, evaluationAmount, "evlu_amt"),
            (std::string, evaluationProfitLossAmount, "evlu_pfls_amt"),
            (std::string, evaluationProfitLossRate, "evlu_pfls_rt"),
            (std::string, evaluationEarningRate, "evlu_erng_rt"),
            (std::string, loanDate, "loan_dt"),
            (std::string, loanAmount, "loan_amt"),
            (std::string, shortSellingAmount, "stln_slng_chgs"),
            (std::string, expiredDate, "expd_dt"),
            (std::string, fluctuationRate, "fltt_rt"),
            (std::string, netChangeFluctuation, "bfdy_cprs_icdc"),
            (std::string, marginRequirementRatioName, "item_mgna_rt_name"),
            (std::string, depositRateName, "grta_rt_name"),
            (std::string, substitutePrice, "sbst_pric"),
            (std::string, stockLoanPrice, "stck_loan_unpr"))
    };

    // The account totals; also a row of "data/account-amount.csv", columns in this order.
    struct OutputAmount {
        // The order is bound to its CSV file just as in OutputStock. loanAutoRedemptionAllowable
        // is the one member with a type of its own, YesNo, while the others keep the text as it
        // came.
        VEXO_RECORD(OutputAmount, "Domestic.BalanceResult.OutputAmount",
            (std::string, depositTotalAmount, "dnca_tot_amt"),
            (std::string, nextDayCalcAmount, "nxdy_excc_amt"),
            (std::string, nextTwoDayCalcAmount, "prvs_rcdl_excc_amt"),
            (std::string, cmaEvaluationAmount, "cma_evlu_amt"),
            (std::string, previousDayBuyAmount, "bfdy_buy_amt"),
            (std::string, todayBuyAmount, "thdt_buy_amt"),
            (std::string, nextDayAutoRedemptionAmount, "nxdy_auto_rdpt_amt"),
            (std::string, previousDaySellAmount, "bfdy_sll_amt"),
            (std::string, todaySellAmount, "thdt_sll_amt"),
            (std::string, nextTwoDayAutoRedemptionAmount, "d2_auto_rdpt_amt"),
            (std::string, previousDayExpensesAmount, "bfdy_tlex_amt"),
            (std::string, todayExpensesAmount, "thdt_tlex_amt"),
            (std::string, totalLoanAmount, "tot_loan_amt"),
            (std::string, securitiesEvaluationAmount, "scts_evlu_amt"),
            (std::string, totalEvaluationAmount, "tot_evlu_amt"),
            (std::string, netAssetAmount, "nass_amt"),
            (YesNo, loanAutoRedemptionAllowable, "fncg_gld_auto_rdpt_yn"),
            (std::string, purchaseAmountSum, "pchs_amt_smtl_amt"),
            (std::string, evaluationAmountSum, "evlu_amt_smtl_amt"),
            (std::string, evaluationProfitLossAmountSum, "evlu_pfls_smtl_amt"),
            (std::string, shortSellingAmountSum, "tot_stln_slng_chgs"),
            (std::string, previousDayAssetEvalutionSum, "bfdy_tot_asst_evlu_amt"),
            (std::string, assetFluctuationAmount, "asst_icdc_amt"),
            (std::string, assetFluctuationRate, "asst_icdc_erng_rt"))
    };

    // The four payload members are optional, so test each before reading it: a BalanceResult in
    // hand does not prove that the query succeeded, and only resultCode in the envelope tells
    // that. The totals in output2 come as a list as well, so check that it is not empty before
    // taking its first row.
    VEXO_RECORD(BalanceResult, "Domestic.BalanceResult",
        (BrokerAnswer, answer, flat),
        (std::optional<std::string>, straightInqueryCondition, "ctx_area_fk100"),
        (std::optional<std::string>, straightInqueryKey, "ctx_area_nk100"),
        (std::optional<std::vector<OutputStock>>, output1, "output1"),
        (std::optional<std::vector<OutputAmount>>, output2, "output2"))
};

struct PossibleOrderResult {
    struct OutputPossibleDetail {
        // These are plain texts too, including the quantities, so comparing maxBuyQuantity with a
        // wanted quantity needs a conversion: as text, "9" sorts after "10".
        VEXO_RECORD(OutputPossibleDetail, "Domestic.PossibleOrderResult.OutputPossibleDetail",
            (std::string, orderPossibleCash, "ord_psbl_cash"),
            (std::string, orderPossibleSubstitute, "ord_psbl_sbst"),
            (std::string, reusePossibleAmount, "ruse_psbl_amt"),
            (std::string, fundRepurchaseChanges, "fund_rpch_chgs"),
            (std::string, possibleQuantityCalcPrice, "psbl_qty_calc_unpr"),
            (std::string, nonrechargeableBuyAmount, "nrcvb_buy_amt"),
            (std::string, nonrechargeableBuyQuantity, "nrcvb_buy_qty"),
            (std::string, maxBuyAmount, "max_buy_amt"),
            (std::string, maxBuyQuantity, "max_buy_qty"),
            (std::string, cmaEvaluationAmount, "cma_evlu_amt"),
            (std::string, overseasReuseAmountWon, "ovrs_re_use_amt_wcrc"),
            (std::string, orderPossibleForeignCurrencyAmountWon, "ord_psbl_frcr_amt_wcrc"))
    };

    // Unlike the balance, the detail is a single object and there are no continuation keys. It is
    // optional, so look at it only after checking that it is there.
    VEXO_RECORD(PossibleOrderResult, "Domestic.PossibleOrderResult",
        (BrokerAnswer, answer, flat),
        (std::optional<OutputPossibleDetail>, output, "output"))
};

// The first page of the domestic balance; the continuation keys always go out blank.
struct StockBalanceRequest : OrderRequest<BalanceResult> {
    // bodyItems() does not read this flag, so the body is the same for either value.
    bool isNext = false;

    // The credential and the token are held by value in the base types, so a later login or logout
    // does not alter a request that is already built.
    StockBalanceRequest(Credential credential, std::string accessToken, bool isNext);

    // Only the path: the host comes from domain() of the base, which follows the credential's
    // isMock.
    std::string url() const { return "/uapi/domestic-stock/v1/trading/inquire-balance"; }
    HeaderMap header() const;
    static constexpr auto bodyItems() {
        using R = StockBalanceRequest;
        // The ten account digits go out in two parts: "1234567801" becomes CANO "12345678" and
        // ACNT_PRDT_CD "01". The blank entries hold one space, not an empty text.
        return std::to_array<RequestItem<R>>({
            {"CANO", member<&R::accountNumber>},
            {"ACNT_PRDT_CD", member<&R::accountProductCode>},
            {"AFHR_FLPR_YN", "N"},
            {"OFL_YN", " "},
            {"INQR_DVSN", "02"},
            {"UNPR_DVSN", "01"},
            {"FUND_STTL_ICLD_YN", "N"},
            {"FNCG_AMT_AUTO_RDPT_YN", "N"},
            {"PRCS_DVSN", "01"},
            {"CTX_AREA_FK100", " "},
            {"CTX_AREA_NK100", " "},
        });
    }
};

// What the account could buy of one product at a price.
struct StockPossibleOrderRequest : OrderRequest<PossibleOrderResult> {
    std::string productNo;
    // Decides both the division code and the price text, so the two entries in the body cannot
    // disagree about the kind of order.
    OrderDivision orderDivision = OrderDivision::limits;
    // Kept as the caller gave it and turned into text by unitPriceText(): with marketPrice a value
    // of -1 goes out as "0", while with limits the price itself is sent.
    std::int64_t orderPrice = 0;
    bool isNext = false;

    // accessToken and productNo are neighbours of the same type, so swapping them compiles without
    // a warning; keep to the order given here.
    StockPossibleOrderRequest(Credential credential, std::string accessToken, std::string productNo,
                              OrderDivision orderDivision, std::int64_t orderPrice, bool isNext);

    std::string url() const { return "/uapi/domestic-stock/v1/trading/inquire-psbl-order"; }
    HeaderMap header() const;
    // "0" for a market order.
    std::string unitPriceText() const { return orderPriceText(orderDivision, orderPrice); }
    // Gives "00" for limits and "01" for marketPrice, the same codes a cash order uses.
    std::string_view divisionCode() const { return orderDivisionCode(orderDivision); }
    static constexpr auto bodyItems() {
        using R = StockPossibleOrderRequest;
        // unitPriceText and divisionCode are methods, so their values follow the current
        // orderDivision and orderPrice and need no separate update when a field changes.
        return std::to_array<RequestItem<R>>({
            {"CANO", member<&R::accountNumber>},
            {"ACNT_PRDT_CD", member<&R::accountProductCode>},
            {"PDNO", member<&R::productNo>},
            {"ORD_UNPR", member<&R::unitPriceText>},
            {"ORD_DVSN", member<&R::divisionCode>},
            {"CMA_EVLU_AMT_ICLD_YN", "N"},
            {"OVRS_ICLD_YN", "N"},
        });
    }
};

} // namespace vexo::Domestic
