/*
 * Describes two DART answers about who owns a company's shares, one for large block holdings and
 * one for executives and major shareholders. Each result wraps an Item row that maps members to
 * JSON keys, and the table near the end binds each result to a request type and path. Both
 * requests take the DartCorporationRequest shape, unlike the periodic reports, which use
 * DartBalanceRequest.
 */
#pragma once

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

// Holders of a large block of a company's shares.
struct BlockSharesOwnershipResult {
    struct Item {
        // The receipt and corporation fields are spelled out as entries here, with no DartRowHead
        // in front. Quantity and ratio each come with a change field whose key adds _irds, as in
        // stkqy and stkqy_irds, so swapping the two keys would still compile but would exchange a
        // holding with its change.
        VEXO_RECORD(Item, "DomesticDart.BlockSharesOwnershipResult.Item",
            (std::string, receiptNo, "rcept_no"),
            (std::string, receiptDate, "rcept_dt"),
            (std::string, corporationCode, "corp_code"),
            (std::string, corporationName, "corp_name"),
            (std::string, reportType, "report_tp"),
            (std::string, representativeReporter, "repror"),
            (std::string, stockQuantity, "stkqy"),
            (std::string, stockQuantityIncreaseDecrease, "stkqy_irds"),
            (std::string, stockRatio, "stkrt"),
            (std::string, stockRatioIncreaseDecrease, "stkrt_irds"),
            (std::string, contractStockQuantity, "ctr_stkqy"),
            (std::string, contractStockRatio, "ctr_stkrt"),
            (std::string, reportReason, "report_resn"))
    };
    VEXO_DART_LIST_RESULT(BlockSharesOwnershipResult)
};

// The company's executives and major shareholders and the shares they own.
struct ExecutiveMajorShareholderResult {
    struct Item {
        // There is no report type or report reason here, so code shared with the block-holding row
        // can rely on the receipt, corporation and reporter fields but not on those two.
        // isu_exctv_rgist_at, the registered-executive answer, is text and not a bool.
        VEXO_RECORD(Item, "DomesticDart.ExecutiveMajorShareholderResult.Item",
            (std::string, receiptNo, "rcept_no"),
            (std::string, receiptDate, "rcept_dt"),
            (std::string, corporationCode, "corp_code"),
            (std::string, corporationName, "corp_name"),
            (std::string, representativeReporter, "repror"),
            (std::string, issuedCorporation_ExecutiveRegistered, "isu_exctv_rgist_at"),
            (std::string, issuedCorporation_ExecutivePosition, "isu_exctv_ofcps"),
            (std::string, issuedCorporation_MainShareholder, "isu_main_shrholdr"),
            (std::string, specificStockOwnQuantity, "sp_stock_lmp_cnt"),
            (std::string, specificStockOwnIncreaseDecreaseQuantity, "sp_stock_lmp_irds_cnt"),
            (std::string, specificStockOwnRatio, "sp_stock_lmp_rate"),
            (std::string, specificStockOwnIncreaseDecreaseRatio, "sp_stock_lmp_irds_rate"))
    };
    VEXO_DART_LIST_RESULT(ExecutiveMajorShareholderResult)
};

// One row per API: request, result, request shape, path. X is whichever macro the caller passes
// in, so adding an API means adding its result struct above and one row here.
#define VEXO_DART_OWNERSHIP_APIS(X)                                                                            \
    X(BlockSharesOwnershipRequest, BlockSharesOwnershipResult,                                                 \
      DartCorporationRequest, "/api/majorstock.json")                                                          \
    X(ExecutiveMajorShareholderRequest, ExecutiveMajorShareholderResult,                                       \
      DartCorporationRequest, "/api/elestock.json")

VEXO_DART_OWNERSHIP_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
