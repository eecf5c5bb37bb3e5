#pragma once

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

// The XBRL document of one filing, handed over as the service sends it (a zip archive), though
// its query keeps the JSON type of every disclosure request.
struct XBRLRequest : DartRequest<BytesResult> {
    const std::string receiptNo;
    const ReportCode reportCode;

    XBRLRequest(std::string openApiKey, std::string receiptNo, ReportCode reportCode)
        : DartRequest(std::move(openApiKey)), receiptNo(std::move(receiptNo)), reportCode(reportCode) {}

    std::string url() const { return "/api/fnlttXbrl.xml"; }

    static constexpr auto bodyItems() {
        using R = XBRLRequest;
        return std::to_array<RequestItem<R>>({
            {"crtfc_key", member<&R::openApiKey>},
            {"rcept_no", member<&R::receiptNo>},
            {"reprt_code", member<&R::reportCode>},
        });
    }
};

// The accounts of one kind of statement. A row's kind need not be the one asked for.
struct XBRLTaxonomyResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.XBRLTaxonomyResult.Item",
            (StatementDivision, statementDivision, "sj_div"),
            (std::string, accountId, "account_id"),
            (std::string, accountName, "account_nm"),
            (std::string, businessDate, "bsns_de"),
            (std::string, labelKorean, "label_kor"),
            (std::string, labelEnglish, "label_eng"),
            (std::optional<std::string>, dataType, "data_tp"),
            (std::string, ifrsReference, "ifrs_ref"))
    };
    VEXO_DART_LIST_RESULT(XBRLTaxonomyResult)
};

struct XBRLTaxonomyRequest : DartRequest<XBRLTaxonomyResult> {
    const StatementDivision statementDivision;

    XBRLTaxonomyRequest(std::string openApiKey, StatementDivision statementDivision)
        : DartRequest(std::move(openApiKey)), statementDivision(statementDivision) {}

    std::string url() const { return "/api/xbrlTaxonomy.json"; }

    static constexpr auto bodyItems() {
        using R = XBRLTaxonomyRequest;
        return std::to_array<RequestItem<R>>({
            {"crtfc_key", member<&R::openApiKey>},
            {"sj_div", member<&R::statementDivision>},
        });
    }
};

} // namespace vexo::DomesticDart
