/*
 * Covers four stages of an overseas listing: the decisions to list and to delist, and the listing
 * and delisting that carry them out. Decision rows hold planned dates and the board's vote, while
 * the rows for the events themselves hold a confirmation date instead. All four use the same
 * period-shaped request, and the list at the end sends each to its own path.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Shares on an overseas exchange: the decisions to list and delist them, and the listing and
// delisting themselves.

struct OverseaListingDecisionResult {
    struct Item {
        // The fragment ostk has two senses in these keys: lstprstk_ostk_cnt and tisstk_ostk count
        // common stock, but psmth_ostk_sl is the sale of old stock, the counterpart of new stock
        // in psmth_nstk_sl. Read the member name before reusing a key.
        VEXO_RECORD(Item, "DomesticDart.OverseaListingDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, listingCommonStockQuantity, "lstprstk_ostk_cnt"),
            (std::string, listingEtcStockQuantity, "lstprstk_estk_cnt"),
            (std::string, issuedTotalCommonStock, "tisstk_ostk"),
            (std::string, issuedTotalEtcStock, "tisstk_estk"),
            (std::string, publicOfferingMethod_IssuedNewStock, "psmth_nstk_sl"),
            (std::string, publicOfferingMethod_OldStockSales, "psmth_ostk_sl"),
            (std::string, financingPurpose_IssuedNewStock, "fdpp"),
            (std::string, listingStock_OriginalListing, "lststk_orlst"),
            (std::string, listingStock_DRListing, "lststk_drlst"),
            (std::string, listingExchangeNation, "lstex_nt"),
            (std::string, listingPurpose, "lstpp"),
            (std::string, listingScheduleDate, "lstprd"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"))
    };

    VEXO_DART_LIST_RESULT(OverseaListingDecisionResult)
};

// The stock quantities use the same dlststk_ keys as OverseaDelistingResult. The two dates are
// both planned ones: dlstrq_prd for the delisting request and dlst_prd for the delisting.
struct OverseaDelistingDecisionResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.OverseaDelistingDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, delistingCommonStockQuantity, "dlststk_ostk_cnt"),
            (std::string, delistingEtcStockQuantity, "dlststk_estk_cnt"),
            (std::string, listingExchangeNation, "lstex_nt"),
            (std::string, delistingRequestScheduleDate, "dlstrq_prd"),
            (std::string, delistingScheduleDate, "dlst_prd"),
            (std::string, delistingReason, "dlst_rs"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"))
    };

    VEXO_DART_LIST_RESULT(OverseaDelistingDecisionResult)
};

// The quantity members have the same names as in the listing decision but other keys:
// lststk_ostk_cnt here, lstprstk_ostk_cnt there. Copying a key between the two records would
// compile and ask for the wrong one. This is also the only one of the four rows with a stock code
// of its own.
struct OverseaListingResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.OverseaListingResult.Item",
            (DartRowHead, head, flat),
            (std::string, listingCommonStockQuantity, "lststk_ostk_cnt"),
            (std::string, listingEtcStockQuantity, "lststk_estk_cnt"),
            (std::string, listingExchangeNation, "lstex_nt"),
            (std::string, stockCode, "stk_cd"),
            (std::string, listingDate, "lstd"),
            (std::string, confirmDate, "cfd"))
    };

    VEXO_DART_LIST_RESULT(OverseaListingResult)
};

// Records the end of trading under tredd in place of the planned dates of the decision, and keeps
// the reason under the same dlst_rs key.
struct OverseaDelistingResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.OverseaDelistingResult.Item",
            (DartRowHead, head, flat),
            (std::string, listingExchangeNation, "lstex_nt"),
            (std::string, delistingCommonStockQuantity, "dlststk_ostk_cnt"),
            (std::string, delistingEtcStockQuantity, "dlststk_estk_cnt"),
            (std::string, tradingEndDate, "tredd"),
            (std::string, delistingReason, "dlst_rs"),
            (std::string, confirmDate, "cfd"))
    };

    VEXO_DART_LIST_RESULT(OverseaDelistingResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_OVERSEAS_LISTING_APIS(X)                                                                         \
    X(OverseaListingDecisionRequest, OverseaListingDecisionResult, DartPeriodRequest, "/api/ovLstDecsn.json")      \
    X(OverseaDelistingDecisionRequest, OverseaDelistingDecisionResult, DartPeriodRequest, "/api/ovDlstDecsn.json") \
    X(OverseaListingRequest, OverseaListingResult, DartPeriodRequest, "/api/ovLst.json")                           \
    X(OverseaDelistingRequest, OverseaDelistingResult, DartPeriodRequest, "/api/ovDlst.json")

// Makes four VEXO_DART_API calls. The paths differ by small parts, such as ovLst for the listing
// and ovLstDecsn for its decision, so each must stay beside its own result type.
VEXO_DART_OVERSEAS_LISTING_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
