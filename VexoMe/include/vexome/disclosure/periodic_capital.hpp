/*
 * Describes DART answers about a company's capital: how raised money was spent, share totals,
 * share issues and decreases, dividends and treasury stock. Each result wraps a comparable Item
 * row that maps members to JSON keys, and a list macro completes it. The table near the end binds
 * each result to its request type and path, with the DartBalanceRequest shape throughout. The rows
 * are independent of one another, so nothing here checks, for example, that treasury stock agrees
 * between the share totals and the treasury stock answer.
 */
#pragma once

// How raised capital was spent, share totals, share issues and decreases, dividends and treasury
// stock, as a company's periodic reports give them.
// Every value is the text the service sent; nothing is parsed, trimmed or summed.

#include <optional>
#include <string>

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

// Nearly the same row as PublicEquitySpendResult. Three keys differ: the plan is cptal_use_plan
// here and on_dclrt_cptal_use_plan there, and the purpose and procured amount begin with mtrpt_
// here and with rs_ there.
struct PrivateEquitySpendResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // Planned and actual use stand side by side: the mtrpt_ keys give the planned purpose and
        // amount, the real_cptal_use_dtls_ keys the actual ones, and diffOccurrenceReason the
        // reason for a difference. The difference itself has no field, so a caller who needs it
        // has to parse and subtract the two amounts.
        VEXO_RECORD(Item, "DomesticDart.PrivateEquitySpendResult.Item",
            (DartRowHead, head, flat),
            (std::string, seperation, "se_nm"),
            (std::string, times, "tm"),
            (std::string, payDate, "pay_de"),
            (std::string, payAmount, "pay_amount"),
            (std::string, capitalUsePlan, "cptal_use_plan"),
            (std::string, realCapitalUseStatus, "real_cptal_use_sttus"),
            (std::string, mainReport_CapitalUsePlan_UsePurpose, "mtrpt_cptal_use_plan_useprps"),
            (std::string, mainReport_CapitalUsePlan_ProcuredAmount, "mtrpt_cptal_use_plan_prcure_amount"),
            (std::string, realCapitalUseDetailContent, "real_cptal_use_dtls_cn"),
            (std::string, realCapitalUseDetailAmount, "real_cptal_use_dtls_amount"),
            (std::string, diffOccurrenceReason, "dffrnc_occrrnc_resn"))
    };

    VEXO_DART_LIST_RESULT(PrivateEquitySpendResult)
};

// Kept apart from the private row because the plan comes from another document, the securities
// report, under other keys. Reading one answer with the other's row would leave the three
// differing plan fields without a matching key.
struct PublicEquitySpendResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // The member names for the plan differ from the private row as well, so shared code can
        // use payAmount or realCapitalUseDetailAmount on both but has to choose the plan fields by
        // type.
        VEXO_RECORD(Item, "DomesticDart.PublicEquitySpendResult.Item",
            (DartRowHead, head, flat),
            (std::string, seperation, "se_nm"),
            (std::string, times, "tm"),
            (std::string, payDate, "pay_de"),
            (std::string, payAmount, "pay_amount"),
            (std::string, declaredCapitalUsePlan, "on_dclrt_cptal_use_plan"),
            (std::string, realCapitalUseStatus, "real_cptal_use_sttus"),
            (std::string, securitiesReport_CapitalUsePlan_UsePurpose, "rs_cptal_use_plan_useprps"),
            (std::string, securitiesReport_CapitalUsePlan_ProcuredAmount, "rs_cptal_use_plan_prcure_amount"),
            (std::string, realCapitalUseDetailContent, "real_cptal_use_dtls_cn"),
            (std::string, realCapitalUseDetailAmount, "real_cptal_use_dtls_amount"),
            (std::string, diffOccurrenceReason, "dffrnc_occrrnc_resn"))
    };

    VEXO_DART_LIST_RESULT(PublicEquitySpendResult)
};

struct StockTotalStatusResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // seperation, from the key se, says which line of the table a row is, so read it before
        // adding rows together; a line that is itself a total would be counted twice. The label
        // key is se here but se_nm in the two spending rows. issuedTotalStock, treasuryStock and
        // distributingStock are separate values from the service, and none is worked out from the
        // others.
        VEXO_RECORD(Item, "DomesticDart.StockTotalStatusResult.Item",
            (DartRowHead, head, flat),
            (std::string, seperation, "se"),
            (std::string, issusingStock, "isu_stock_totqy"),
            (std::string, nowToIssueTotalStock, "now_to_isu_stock_totqy"),
            (std::string, nowToReduceTotalStock, "now_to_dcrs_stock_totqy"),
            (std::string, capitalReduction, "redc"),
            (std::string, profitRedemption, "profit_incnr"),
            (std::string, redeemableStockRepay, "rdmstk_repy"),
            (std::string, etc, "etc"),
            (std::string, issuedTotalStock, "istc_totqy"),
            (std::string, treasuryStock, "tesstk_co"),
            (std::string, distributingStock, "distb_stock_co"))
    };

    VEXO_DART_LIST_RESULT(StockTotalStatusResult)
};

// Issues and decreases share one row type and one set of fields. There is no separate field for
// the direction, so issueDecreaseStyle has to be read along with issueDecreaseQuantity before
// shares are added up.
struct RecapitalizationResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // The two price keys differ by one part: isu_dcrs_mstvdv_fval_amount is the face price and
        // isu_dcrs_mstvdv_amount the price per share of the issue or decrease. Dropping fval would
        // still compile and would put the issue price in the face price field.
        VEXO_RECORD(Item, "DomesticDart.RecapitalizationResult.Item",
            (DartRowHead, head, flat),
            (std::string, issueDecreaseDate, "isu_dcrs_de"),
            (std::string, issueDecreaseStyle, "isu_dcrs_stle"),
            (std::string, issueDecreaseStockKind, "isu_dcrs_stock_knd"),
            (std::string, issueDecreaseQuantity, "isu_dcrs_qy"),
            (std::string, issueDecreaseStockFacePrice, "isu_dcrs_mstvdv_fval_amount"),
            (std::string, issueDecreasePricePerStock, "isu_dcrs_mstvdv_amount"))
    };

    VEXO_DART_LIST_RESULT(RecapitalizationResult)
};

// A row is one item with three terms across it, so a series over time is read along thisTerm,
// formerTerm and beforeFormerTerm and not down the list. What the three values measure depends on
// seperation, so values from different rows should not be added without checking it.
struct DividendResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // The key for the oldest term is lwfr, which does not follow the thstrm and frmtrm pattern
        // of the other two. Since stockKind may be absent, rows are best matched by seperation and
        // stockKind together; two rows with the same seperation may differ in stock kind alone.
        VEXO_RECORD(Item, "DomesticDart.DividendResult.Item",
            (DartRowHead, head, flat),
            (std::string, seperation, "se"),
            (std::optional<std::string>, stockKind, "stock_knd"), // sent only for items of one stock kind
            (std::string, thisTerm, "thstrm"),
            (std::string, formerTerm, "frmtrm"),
            (std::string, beforeFormerTerm, "lwfr"))
    };

    VEXO_DART_LIST_RESULT(DividendResult)
};

struct TreasuryStockGainDisposalResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // The way the shares were acquired is given by three labels, gainMethod1 to gainMethod3,
        // so a grouping key needs all three along with stockKind. The change_qy_ keys split the
        // movement into gain, disposal and retirement. termEndQuantity is read and not calculated:
        // a row with a basis of 100, a gain of 20, a disposal of 5, a retirement of 10 and a term
        // end of 90 is kept as sent, although the movements lead to 105.
        VEXO_RECORD(Item, "DomesticDart.TreasuryStockGainDisposalResult.Item",
            (DartRowHead, head, flat),
            (std::string, gainMethod1, "acqs_mth1"),
            (std::string, gainMethod2, "acqs_mth2"),
            (std::string, gainMethod3, "acqs_mth3"),
            (std::string, stockKind, "stock_knd"), // required here, unlike the dividend row's
            (std::string, basisQuantity, "bsis_qy"),
            (std::string, gainQuantity, "change_qy_acqs"),
            (std::string, disposalQuantity, "change_qy_dsps"),
            (std::string, retirementQuantity, "change_qy_incnr"),
            (std::string, termEndQuantity, "trmend_qy"),
            (std::string, remark, "rm"))
    };

    VEXO_DART_LIST_RESULT(TreasuryStockGainDisposalResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_CAPITAL_REPORTS(X)                                                                           \
    X(PrivateEquitySpendRequest, PrivateEquitySpendResult,                                                     \
      DartBalanceRequest, "/api/prvsrpCptalUseDtls.json")                                                      \
    X(PublicEquitySpendRequest, PublicEquitySpendResult,                                                       \
      DartBalanceRequest, "/api/pssrpCptalUseDtls.json")                                                       \
    X(StockTotalStatusRequest, StockTotalStatusResult,                                                         \
      DartBalanceRequest, "/api/stockTotqySttus.json")                                                         \
    X(RecapitalizationRequest, RecapitalizationResult,                                                         \
      DartBalanceRequest, "/api/irdsSttus.json")                                                               \
    X(DividendRequest, DividendResult,                                                                         \
      DartBalanceRequest, "/api/alotMatter.json")                                                              \
    X(TreasuryStockGainDisposalRequest, TreasuryStockGainDisposalResult,                                       \
      DartBalanceRequest, "/api/tesstkAcqsDspsSttus.json")

// Expands the table below the six result structs it names. The private and public paths differ in
// their first letters, prvsrp and pssrp, and their rows are close enough in shape that exchanging
// the paths would still compile.
VEXO_DART_CAPITAL_REPORTS(VEXO_DART_API)

} // namespace vexo::DomesticDart
