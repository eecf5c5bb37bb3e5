/*
 * Ties three balance queries to the rows they bring back. A request takes key, company, year and
 * report in its constructor, supplies its path through url() and its query through bodyItems(),
 * and names its result struct as the template argument of DartBalanceRequest. Two of the requests
 * differ in path alone and share AccountResult, so a change to that row affects both. The third
 * adds one query item and has a row layout of its own. Amounts stay text throughout, so a caller
 * that calculates with them must convert them first.
 */
#pragma once

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

// The main accounts of one company, or of several written into one "corp_code" text as the
// service accepts them. The company is named by its stock code only; "fs_div" stays text.
struct AccountResult {
    // Both accumulated amounts are optional, so a row can lack them; the other fields are plain
    // members with no absent state.
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.AccountResult.Item",
            (std::string, receiptNo, "rcept_no"),
            (std::string, businessYear, "bsns_year"),
            (std::string, productNo, "stock_code"),
            (ReportCode, reportCode, "reprt_code"),
            (std::string, accountName, "account_nm"),
            (std::string, financialStatementDivision, "fs_div"),
            (std::string, financialStatementName, "fs_nm"),
            (StatementDivision, statementDivision, "sj_div"),
            (std::string, statementName, "sj_nm"),
            (std::string, thisTermName, "thstrm_nm"),
            (std::string, thisTermDate, "thstrm_dt"),
            (std::string, thisTermAmount, "thstrm_amount"),
            (std::optional<std::string>, thisTermAccumulatedAmount, "thstrm_add_amount"),
            (std::string, formerTermName, "frmtrm_nm"),
            (std::string, formerTermDate, "frmtrm_dt"),
            (std::string, formerTermAmount, "frmtrm_amount"),
            (std::optional<std::string>, formerTermAccumulatedAmount, "frmtrm_add_amount"),
            (std::string, beforeFormerTermName, "bfefrmtrm_nm"),
            (std::string, beforeFormerTermDate, "bfefrmtrm_dt"),
            (std::string, beforeFormerTermAmount, "bfefrmtrm_amount"),
            (std::string, order, "ord"),
            (std::string, currency, "currency"))
    };
    // The macro declares the list as a vector of the unqualified name Item, so the nested Item
    // must be declared above this line.
    VEXO_DART_LIST_RESULT(AccountResult)
};

// Every account of one company's full statements; consolidated or separate is known only
// from the request.
struct SingleAccountAllFinancialStatementResult {
    // Unlike an AccountResult row, this one names the company by "corp_code" rather than
    // "stock_code" and has no term dates. The former term's quarter name and amount are optional,
    // as are the accumulated amounts.
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.SingleAccountAllFinancialStatementResult.Item",
            (std::string, receiptNo, "rcept_no"),
            (ReportCode, reportCode, "reprt_code"),
            (std::string, businessYear, "bsns_year"),
            (std::string, corporationCode, "corp_code"),
            (StatementDivision, statementDivision, "sj_div"),
            (std::string, statementName, "sj_nm"),
            (std::string, accountId, "account_id"),
            (std::string, accountName, "account_nm"),
            (std::string, accountDetail, "account_detail"),
            (std::string, thisTermName, "thstrm_nm"),
            (std::string, thisTermAmount, "thstrm_amount"),
            (std::optional<std::string>, thisTermAccumulatedAmount, "thstrm_add_amount"),
            (std::string, formerTermName, "frmtrm_nm"),
            (std::string, formerTermAmount, "frmtrm_amount"),
            (std::optional<std::string>, formerTermQuaterName, "frmtrm_q_nm"),
            (std::optional<std::string>, formerTermQuaterAmount, "frmtrm_q_amount"),
            (std::optional<std::string>, formerTermAccumulatedAmount, "frmtrm_add_amount"),
            (std::string, beforeFormerTermName, "bfefrmtrm_nm"),
            (std::string, beforeFormerTermAmount, "bfefrmtrm_amount"),
            (std::string, order, "ord"),
            (std::string, currency, "currency"))
    };
    VEXO_DART_LIST_RESULT(SingleAccountAllFinancialStatementResult)
};

// Both are balance requests answered alike.
VEXO_DART_API(SingleAccountRequest, AccountResult, DartBalanceRequest, "/api/fnlttSinglAcnt.json")
VEXO_DART_API(MultipleAccountRequest, AccountResult, DartBalanceRequest, "/api/fnlttMultiAcnt.json")

// A balance request that also names the statement division.
struct SingleAccountAllFinancialStatementRequest : DartBalanceRequest<SingleAccountAllFinancialStatementResult> {
    // Typed here, while AccountResult keeps "fs_div" as text. Being const, it also rules out
    // assigning one request to another.
    const FinancialStatementDivision financialStatementDivision;

    // The three texts are moved into the base, so the parameters are spent once it is built; the
    // two enum values are simply copied.
    SingleAccountAllFinancialStatementRequest(std::string openApiKey, std::string corporationCode,
                                              std::string businessYear, ReportCode reportCode,
                                              FinancialStatementDivision financialStatementDivision)
        : DartBalanceRequest(std::move(openApiKey), std::move(corporationCode), std::move(businessYear), reportCode),
          financialStatementDivision(financialStatementDivision) {}

    // Only the path: the host comes from domain() and the query from bodyItems().
    std::string url() const { return "/api/fnlttSinglAcntAll.json"; }

    // Hides the inherited bodyItems(), which would give the four shape items without "fs_div".
    static constexpr auto bodyItems() {
        using R = SingleAccountAllFinancialStatementRequest;
        // Both arrays must hold RequestItem<R> for the same R, hence shapeItems<R>() rather than
        // its default. The result has five items in order: "crtfc_key", "corp_code", "bsns_year",
        // "reprt_code", "fs_div".
        return joinItems(shapeItems<R>(), std::to_array<RequestItem<R>>({
                                              {"fs_div", member<&R::financialStatementDivision>},
                                          }));
    }
};

} // namespace vexo::DomesticDart
