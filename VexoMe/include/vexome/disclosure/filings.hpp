#pragma once

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

// One page of the filings one company made within a period.
struct NoticeListResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.NoticeListResult.Item",
            (MarketType, marketType, "corp_cls"),
            (std::string, corporationName, "corp_name"),
            (std::string, corporationCode, "corp_code"),
            (std::string, productNo, "stock_code"),
            (std::string, reportName, "report_nm"),
            (std::string, receiptNo, "rcept_no"),
            (std::string, submissionName, "flr_nm"),
            (std::string, receiptDate, "rcept_dt"),
            (std::string, remark, "rm"))
    };

    VEXO_RECORD(NoticeListResult, "DomesticDart.NoticeListResult",
        (std::string, status, "status"),
        (std::string, message, "message"),
        (int, pageNo, "page_no"),
        (int, pageCount, "page_count"),
        (int, totalCount, "total_count"),
        (int, totalPage, "total_page"),
        (std::optional<std::vector<Item>>, list, "list"))
};

// One page only: a caller wanting more sends the next page number itself. No bound is checked.
struct NoticeListRequest : DartPeriodRequest<NoticeListResult> {
    const int pageNo;
    const int pageCount;

    NoticeListRequest(std::string openApiKey, std::string corporationCode, Date startDate, Date endDate, int pageNo,
                      int pageCount)
        : DartPeriodRequest(std::move(openApiKey), std::move(corporationCode), startDate, endDate), pageNo(pageNo),
          pageCount(pageCount) {}

    std::string url() const { return "/api/list.json"; }

    static constexpr auto bodyItems() {
        using R = NoticeListRequest;
        return joinItems(shapeItems<R>(), std::to_array<RequestItem<R>>({
                                              {"page_no", member<&R::pageNo>},
                                              {"page_count", member<&R::pageCount>},
                                          }));
    }
};

// The facts the service keeps about one company: one flat record, every key required, so a
// bare status answer fails to decode.
struct CompanyResult {
    VEXO_RECORD(CompanyResult, "DomesticDart.CompanyResult",
        (std::string, status, "status"),
        (std::string, message, "message"),
        (std::string, corporationName, "corp_name"),
        (std::string, englishCorporationName, "corp_name_eng"),
        (std::string, stockName, "stock_name"),
        (std::string, productNo, "stock_code"),
        (std::string, ceoName, "ceo_nm"),
        (MarketType, marketType, "corp_cls"),
        (std::string, corporationNo, "jurir_no"),
        (std::string, businessNo, "bizr_no"),
        (std::string, address, "adres"),
        (std::string, homepage, "hm_url"),
        (std::string, ir, "ir_url"),
        (std::string, phoneNumber, "phn_no"),
        (std::string, faxNumber, "fax_no"),
        (std::string, industryCode, "induty_code"),
        (std::string, establishedDate, "est_dt"),
        (std::string, accountMonth, "acc_mt"))
};

VEXO_DART_API(CompanyRequest, CompanyResult, DartCorporationRequest, "/api/company.json")

// The document of one filing, handed over as the service sends it (a zip archive): never
// unpacked or decoded here.
struct DocumentRequest : DartRequest<BytesResult> {
    const std::string receiptNo;

    DocumentRequest(std::string openApiKey, std::string receiptNo)
        : DartRequest(std::move(openApiKey)), receiptNo(std::move(receiptNo)) {}

    std::string url() const { return "/api/document.json"; }

    static constexpr auto bodyItems() {
        using R = DocumentRequest;
        return joinItems(shapeItems<R>(), std::to_array<RequestItem<R>>({{"rcept_no", member<&R::receiptNo>}}));
    }
};

} // namespace vexo::DomesticDart
