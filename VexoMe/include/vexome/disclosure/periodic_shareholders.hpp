/*
 * Holds the row layouts for three shareholder reports and the table that pairs each with its
 * request, request shape and path. The keys in the field lists are the link to the service's
 * answer, while the member names are what callers use, so either side can only change with its own
 * users in mind. All three requests share the shape DartBalanceRequest and differ in result and
 * path.
 */
#pragma once

// The largest shareholder, its changes and the small shareholders, as a company's periodic
// reports give them.
// Every value is the text the service sent; nothing is parsed, trimmed or summed.

#include <optional>
#include <string>

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

struct LargestStockholderResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // A missing relation and an empty one are different values: an empty optional does not
        // compare equal to one that holds "".
        VEXO_RECORD(Item, "DomesticDart.LargestStockholderResult.Item",
            (DartRowHead, head, flat),
            (std::string, name, "nm"),
            (std::optional<std::string>, relation, "relate"), // the service may leave it out
            (std::string, stockKind, "stock_knd"),
            (std::string, basisOwnStockQuantity, "bsis_posesn_stock_co"),
            (std::string, basisOwnStockRatio, "bsis_posesn_stock_qota_rt"),
            (std::string, termEndOwnStockQuantity, "trmend_posesn_stock_co"),
            (std::string, termEndOwnStockRatio, "trmend_posesn_stock_qota_rt"),
            (std::string, remark, "rm"))
    };

    VEXO_DART_LIST_RESULT(LargestStockholderResult)
};

struct LargestShareholderChangeResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // Like values have different keys from one record to the next: holdingRatio is "qota_rt"
        // here but "hold_stock_rate" in SmallShareholderResult. Entries cannot be copied between
        // records by member name.
        VEXO_RECORD(Item, "DomesticDart.LargestShareholderChangeResult.Item",
            (DartRowHead, head, flat),
            (std::string, changeDate, "change_on"),
            (std::string, largestShareholderName, "mxmm_shrholdr_nm"),
            (std::string, holdingQuantity, "posesn_stock_co"),
            (std::string, holdingRatio, "qota_rt"),
            (std::string, changeReason, "change_cause"),
            (std::string, remark, "rm"))
    };

    VEXO_DART_LIST_RESULT(LargestShareholderChangeResult)
};

struct SmallShareholderResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // The ratios have keys of their own and are not worked out from the counts beside them, so
        // changing a count in an Item leaves its ratio as it was.
        VEXO_RECORD(Item, "DomesticDart.SmallShareholderResult.Item",
            (DartRowHead, head, flat),
            (std::string, seperation, "se"),
            (std::string, shareholderCount, "shrholdr_co"),
            (std::string, totalShareholderCount, "shrholdr_tot_co"),
            (std::string, shareholderRatio, "shrholdr_rate"),
            (std::string, holdingQuantity, "hold_stock_co"),
            (std::string, totalStockQuantity, "stock_tot_co"),
            (std::string, holdingRatio, "hold_stock_rate"))
    };

    VEXO_DART_LIST_RESULT(SmallShareholderResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_SHAREHOLDER_REPORTS(X)                                                                              \
    X(LargestStockholderRequest, LargestStockholderResult, DartBalanceRequest, "/api/hyslrSttus.json")                \
    X(LargestShareholderChangeRequest, LargestShareholderChangeResult, DartBalanceRequest, "/api/hyslrChgSttus.json") \
    X(SmallShareholderRequest, SmallShareholderResult, DartBalanceRequest, "/api/mrhlSttus.json")

// Must stay below the three result structs, since the expanded rows refer to them by name.
VEXO_DART_SHAREHOLDER_REPORTS(VEXO_DART_API)

} // namespace vexo::DomesticDart
