/*
 * Defines the row records found in securities-registration answers and a variant,
 * SecuritiesReportItem, that holds the rows of one group as a vector of a single record type. One
 * case list generates the enum, the variant's alternatives, the case names and the accessors, so
 * all four share the same order and an index into one fits the others. A group's title selects the
 * case through the table of its statement kind, and the rows are then reached through the accessor
 * of that case.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vexome/disclosure/dart_list_result.hpp"

namespace vexo::DomesticDart {

// The rows of the securities-registration answers. Every value stays the text the service sent.

// The general matters of a stock exchange and transfer, a merger or a division.
struct General1Item {
    bool operator==(const General1Item&) const = default;
    // This record, General2Item and General3Item are all selected by the same group title, "일반사항".
    // The title alone does not tell them apart; the table of the statement kind does, and the
    // reorganization table picks this one.
    VEXO_RECORD(General1Item, "DomesticDart.General1Item",
        (DartRowHead, head, flat),
        (std::string, form, "stn"),
        (std::string, directorateDecisionDate, "bddd"),
        (std::string, contractDate, "ctrd"),
        (std::string, shareholderConfirmDate, "gmtsck_shddstd"),
        (std::string, shareholderMeetingDate, "ap_gmtsck"),
        (std::string, stockPurchaseRequest_StartDate, "aprskh_pd_bgd"),
        (std::string, stockPurchaseRequest_EndDate, "aprskh_pd_edd"),
        (std::string, stockPurchaseRequest_CompanyBiddingPrice, "aprskh_prc"),
        (std::string, mergerDueDate, "mgdt_etc"),
        (std::string, ratioOrPrice, "rt_vl"),
        (std::string, externalEvaluationInstitution, "exevl_int"),
        (std::string, grantOrEtc, "grtmn_etc"),
        (std::string, reportReceiptNo, "rpt_rcpn"))
};

// The general matters of an entrusted- or equity-security offering.
struct General2Item {
    bool operator==(const General2Item&) const = default;
    // Shares "expd" and "exprc" with ClaimItem, and five of its date keys with General3Item. The
    // same key can thus occur in several records, and only the selected case says which record a
    // row belongs to.
    VEXO_RECORD(General2Item, "DomesticDart.General2Item",
        (DartRowHead, head, flat),
        (std::string, subscriptionDate, "sbd"),
        (std::string, paymentDate, "pymd"),
        (std::string, subscriptionAnnouncementDate, "sband"),
        (std::string, assignmentAnnouncementDate, "asand"),
        (std::string, assignmentBaseDate, "asstd"),
        (std::string, exerciseStock, "exstk"),
        (std::string, exercisePrice, "exprc"),
        (std::string, exercisePeriod, "expd"),
        (std::string, reportReceiptNo, "rpt_rcpn"))
};

// The general matters of a debt-security issue.
struct General3Item {
    bool operator==(const General3Item&) const = default;
    // Unlike the other two general records, this one has no reportReceiptNo entry. Code that
    // handles all three cannot count on that member.
    VEXO_RECORD(General3Item, "DomesticDart.General3Item",
        (DartRowHead, head, flat),
        (std::string, times, "tm"),
        (std::string, debtSecurityName, "bdnmn"),
        (std::string, salesMethod, "slmth"),
        (std::string, totalFacePriceAmount, "fta"),
        (std::string, salesTotalAmount, "slta"),
        (std::string, issuePrice, "isprc"),
        (std::string, interestRate, "intr"),
        (std::string, issueEarningsRate, "isrr"),
        (std::string, repayDate, "rpd"),
        (std::string, principalInterest_PaymentAgency, "print_pymint"),
        (std::string, bondManagementCompany, "mngt_cmp"),
        (std::string, creditRatingInstitution, "cdrt_int"),
        (std::string, subscriptionDate, "sbd"),
        (std::string, paymentDate, "pymd"),
        (std::string, subscriptionAnnouncementDate, "sband"),
        (std::string, assignmentAnnouncementDate, "asand"),
        (std::string, assignmentBaseDate, "asstd"),
        (std::string, displayCurrency, "dpcrn"),
        (std::string, displayCurrencyIssueAmount, "dpcr_amt"),
        (std::string, useArea, "usarn"),
        (std::string, useNation, "usntn"),
        (std::string, wonExchangePlanning, "wnexpl_at"),
        (std::string, underwriterName, "udtintnm"),
        (std::string, grantInstitution, "grt_int"),
        (std::string, grantAmount, "grt_amt"))
};

// One kind of security offered.
struct StockKindItem {
    bool operator==(const StockKindItem&) const = default;
    // salesMethod reads "slmthn" here but "slmth" in General3Item. The two keys differ by one
    // letter and must not be merged.
    VEXO_RECORD(StockKindItem, "DomesticDart.StockKindItem",
        (DartRowHead, head, flat),
        (std::string, stockKind, "stksen"),
        (std::string, stockQuantity, "stkcnt"),
        (std::string, stockFacePrice, "fv"),
        (std::string, salesPrice, "slprc"),
        (std::string, salesTotalAmount, "slta"),
        (std::string, salesMethod, "slmthn"))
};

// One underwriter.
struct SuretyItem {
    bool operator==(const SuretyItem&) const = default;
    // The same record serves entrusted, debt and equity securities, because all three title tables
    // map "인수인정보" to the surety case. A field added here shows up in all of them.
    VEXO_RECORD(SuretyItem, "DomesticDart.SuretyItem",
        (DartRowHead, head, flat),
        (std::string, suretySeperation, "actsen"),
        (std::string, suretyName, "actnmn"),
        (std::string, stockKind, "stksen"),
        (std::string, takeOverQuantity, "udtcnt"),
        (std::string, takeOverAmount, "udtamt"),
        (std::string, takeOverPrice, "udtprc"),
        (std::string, takeOverMethod, "udtmth"))
};

// One use of the raised funds.
struct PurposeItem {
    bool operator==(const PurposeItem&) const = default;
    // seperation is keyed "se" here and "sen" in OurCompanyItem, though the member name is the
    // same.
    VEXO_RECORD(PurposeItem, "DomesticDart.PurposeItem",
        (DartRowHead, head, flat),
        (std::string, seperation, "se"),
        (std::string, amount, "amt"))
};

// One seller.
struct SalesPersonItem {
    bool operator==(const SalesPersonItem&) const = default;
    VEXO_RECORD(SalesPersonItem, "DomesticDart.SalesPersonItem",
        (DartRowHead, head, flat),
        (std::string, holder, "hdr"),
        (std::string, relationCompany, "rl_cmp"),
        (std::string, beforeSalesOwnStock, "bfsl_hdstk"),
        (std::string, salesStock, "slstk"),
        (std::string, afterSalesOwnStock, "atsl_hdstk"))
};

// The general subscribers' redemption claim.
struct ClaimItem {
    bool operator==(const ClaimItem&) const = default;
    // Reached only through the equity table, which is the entrusted table with this one title
    // joined to its end.
    VEXO_RECORD(ClaimItem, "DomesticDart.ClaimItem",
        (DartRowHead, head, flat),
        (std::string, grantReason, "grtrs"),
        (std::string, exerciseAvailableInvestor, "exavivr"),
        (std::string, grantQuantity, "grtcnt"),
        (std::string, exercisePeriod, "expd"),
        (std::string, exercisePrice, "exprc"))
};

// One issued security.
struct StockItem {
    bool operator==(const StockItem&) const = default;
    // Overlaps with StockKindItem in face price, sales price and total, but the quantity key is
    // "cnt" here and "stkcnt" there. The two remain separate types, which the variant needs to
    // tell their cases apart.
    VEXO_RECORD(StockItem, "DomesticDart.StockItem",
        (DartRowHead, head, flat),
        (std::string, kind, "kndn"),
        (std::string, quantity, "cnt"),
        (std::string, stockFacePrice, "fv"),
        (std::string, salesPrice, "slprc"),
        (std::string, salesTotalAmount, "slta"))
};

// One company that is party to the transaction.
struct OurCompanyItem {
    bool operator==(const OurCompanyItem&) const = default;
    VEXO_RECORD(OurCompanyItem, "DomesticDart.OurCompanyItem",
        (DartRowHead, head, flat),
        (std::string, companyName, "cmpnm"),
        (std::string, seperation, "sen"),
        (std::string, totalAssets, "tast"),
        (std::string, capital, "cpt"),
        (std::string, issuedStockKind, "isstk_knd"),
        (std::string, issuedStockQuantity, "isstk_cnt"))
};

// The payload cases of a group, in order, each with its row record.
#define VEXO_SECURITIES_REPORT_CASES(item)                                                                     \
    item(general1, General1Item)                                                                               \
    item(general2, General2Item)                                                                               \
    item(general3, General3Item)                                                                               \
    item(stockKind, StockKindItem)                                                                             \
    item(surety, SuretyItem)                                                                                   \
    item(capitalUsePurpose, PurposeItem)                                                                       \
    item(salesperson, SalesPersonItem)                                                                         \
    item(redemptionClaim, ClaimItem)                                                                           \
    item(issuedStock, StockItem)                                                                               \
    item(ourCompany, OurCompanyItem)

namespace securities_detail {
// Drops its first argument. The row macro puts a comma before every vector, so the expanded list
// starts with a comma; a leading void gives that comma something to follow and is then thrown away
// here.
template <class Ignored, class... Alternatives>
using VariantOf = std::variant<Alternatives...>;
} // namespace securities_detail

// These helpers each turn one row of the case list into one piece of SecuritiesReportItem. For
// surety they give the enumerator surety, the text "surety", the alternative
// std::vector<SuretyItem> and the accessor surety().
#define VEXO_SECURITIES_CASE_NAME_(name, Row) name,
#define VEXO_SECURITIES_CASE_TEXT_(name, Row) #name,
#define VEXO_SECURITIES_CASE_ROWS_(name, Row) , std::vector<Row>
// std::get_if by type compiles only if that type occurs once in the variant, so two cases cannot
// share a row record. The pointer refers into rows and is good only while the same alternative
// stays in place.
#define VEXO_SECURITIES_CASE_ACCESSOR_(name, Row)                                                              \
    const std::vector<Row>* name() const { return std::get_if<std::vector<Row>>(&rows); }

// The rows of one group, of the one record its title selects. Made empty, it is `general1` with
// no rows: what a group whose title is none of its kind's gets.
struct SecuritiesReportItem {
    // Being scoped, the enumerators do not clash with the accessors of the same names. Values
    // follow the list from 0, so general1 is 0, surety is 4 and ourCompany is 9; inserting a case
    // in the middle shifts the later ones.
    enum class Case { VEXO_SECURITIES_REPORT_CASES(VEXO_SECURITIES_CASE_NAME_) };
    // The alternatives stand in case order, so the index of the held one is its case.
    using Rows = securities_detail::VariantOf<void VEXO_SECURITIES_REPORT_CASES(VEXO_SECURITIES_CASE_ROWS_)>;
    // Sized by the variant, so the table has one name for each alternative, in the same order.
    static constexpr std::array<std::string_view, std::variant_size_v<Rows>> caseNames{
        VEXO_SECURITIES_REPORT_CASES(VEXO_SECURITIES_CASE_TEXT_)};

    // A default-made variant holds its first alternative, so general1 must stay first in the case
    // list for an empty item to mean what it does. Equality looks at the held case too: an empty
    // surety and an empty salesperson differ.
    Rows rows;

    // The cast needs no lookup because both orders come from one list: with
    // std::vector<SuretyItem> held, the index is 4 and the result is Case::surety. An item made
    // empty gives general1, just like a real general1 group without rows.
    Case kind() const { return static_cast<Case>(rows.index()); }
    std::string_view caseName() const { return caseNames[rows.index()]; }
    // The rows, when the payload is that case; else null.
    VEXO_SECURITIES_REPORT_CASES(VEXO_SECURITIES_CASE_ACCESSOR_)

    bool operator==(const SecuritiesReportItem&) const = default;
};

#undef VEXO_SECURITIES_CASE_NAME_
#undef VEXO_SECURITIES_CASE_TEXT_
#undef VEXO_SECURITIES_CASE_ROWS_
#undef VEXO_SECURITIES_CASE_ACCESSOR_

} // namespace vexo::DomesticDart
