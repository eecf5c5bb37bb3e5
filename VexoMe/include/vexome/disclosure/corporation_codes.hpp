#pragma once

#include <string_view>

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

// The service's table of company codes, names and stock codes (blank for unlisted companies).
struct CorporationCodesResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.CorporationCodesResult.Item",
            (std::string, corporationCode, "corp_code"),
            (std::string, corporationName, "corp_name"),
            (std::string, productNo, "stock_code"),
            (std::string, modifyDate, "modify_date"))
    };
    VEXO_DART_LIST_RESULT(CorporationCodesResult)

    // The service sends the table as a zip archive holding one XML file, "CORPCODE.xml", and its
    // errors as an XML or JSON status. An archive gives status "000" and its companies in file
    // order; an XML status gives that status without a list; a JSON body decodes as the record.
    // Anything else, a damaged archive, XML of more markup than any real table, or a company
    // lacking a required element or holding one that is not UTF-8 fails as dataCorrupted,
    // quoting nothing of the answer.
    static CorporationCodesResult fromAnswer(std::string_view body);
};

struct CorporationCodesRequest : DartRequest<CorporationCodesResult> {
    explicit CorporationCodesRequest(std::string openApiKey) : DartRequest(std::move(openApiKey)) {}

    std::string url() const { return "/api/corpCode.xml"; }

    static constexpr auto bodyItems() { return shapeItems<CorporationCodesRequest>(); }
};

} // namespace vexo::DomesticDart
