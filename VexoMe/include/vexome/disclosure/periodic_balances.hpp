/*
 * Describes DART answers that split a company's outstanding debt-like securities by remaining
 * term, together with one that lists the debt securities it issued. Each balance type has its own
 * Item row because the term buckets differ from one kind of security to another. A list macro
 * completes each result around its row, and the table near the end binds it to a request type and
 * path, with DartBalanceRequest as the shape throughout. Code that handles several balance types
 * has to map the buckets itself, since a member with the same name may be missing from another
 * row.
 */
#pragma once

// Outstanding balances of bonds and other debt-like securities by remaining term, and the debt
// securities a company issued, as its periodic reports give them.
// Every value is the text the service sent; nothing is parsed, trimmed or summed.

#include <optional>
#include <string>

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

struct ConditionalCapitalSecuritiesOutstandingBalanceResult {
    struct Item {
        // Equality is textual, so "1,000" and "1000" make two rows differ. The defaulted operator
        // also needs DartRowHead to be comparable; a member without == would leave it deleted, and
        // the error would appear where rows are first compared.
        bool operator==(const Item&) const = default;

        // Buckets run up to thirty years and then stay open. A security with 12 years left belongs
        // in year10Excess_year20Below and one with 35 years left in year30Excess. sum is read from
        // its own key, sm, so it can disagree with the buckets and nothing here would notice.
        VEXO_RECORD(Item, "DomesticDart.ConditionalCapitalSecuritiesOutstandingBalanceResult.Item",
            (DartRowHead, head, flat),
            (std::string, remainingExpiration1, "remndr_exprtn1"),
            (std::string, remainingExpiration2, "remndr_exprtn2"),
            (std::string, year1Below, "yy1_below"),
            (std::string, year1Excess_year2Below, "yy1_excess_yy2_below"),
            (std::string, year2Excess_year3Blow, "yy2_excess_yy3_below"),
            (std::string, year3Excess_year4Below, "yy3_excess_yy4_below"),
            (std::string, year4Excess_year5Below, "yy4_excess_yy5_below"),
            (std::string, year5Excess_year10Below, "yy5_excess_yy10_below"),
            (std::string, year10Excess_year20Below, "yy10_excess_yy20_below"),
            (std::string, year20Excess_year30Below, "yy20_excess_yy30_below"),
            (std::string, year30Excess, "yy30_excess"),
            (std::string, sum, "sm"))
    };

    VEXO_DART_LIST_RESULT(ConditionalCapitalSecuritiesOutstandingBalanceResult)
};

// The long end is coarser than in the conditional-capital row: buckets stop at ten years and
// year10Excess takes the rest. A bond with 12 years left and one with 25 years left both fall
// there, so this row cannot be split into the twenty- and thirty-year buckets of the other.
struct CorporateBondOutstandingBalanceResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // year10Excess covers terms over ten years, so a term of exactly ten years belongs to
        // year5Excess_year10Below. The keys yy10_excess and yy5_excess_yy10_below share the part
        // yy10 but name neighbouring buckets, so they must not be exchanged.
        VEXO_RECORD(Item, "DomesticDart.CorporateBondOutstandingBalanceResult.Item",
            (DartRowHead, head, flat),
            (std::string, remainingExpiration1, "remndr_exprtn1"),
            (std::string, remainingExpiration2, "remndr_exprtn2"),
            (std::string, year1Below, "yy1_below"),
            (std::string, year1Excess_year2Below, "yy1_excess_yy2_below"),
            (std::string, year2Excess_year3Blow, "yy2_excess_yy3_below"),
            (std::string, year3Excess_year4Below, "yy3_excess_yy4_below"),
            (std::string, year4Excess_year5Below, "yy4_excess_yy5_below"),
            (std::string, year5Excess_year10Below, "yy5_excess_yy10_below"),
            (std::string, year10Excess, "yy10_excess"),
            (std::string, sum, "sm"))
    };

    VEXO_DART_LIST_RESULT(CorporateBondOutstandingBalanceResult)
};

// Buckets are counted in days and end at one year, with no open bucket above it. Alone among the
// balance rows here it also carries issueLimit and remainingLimit, which are limits and not part
// of the split by term.
struct ShortTermBondsOutstandingBalanceResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // With 45 days left, a bond belongs in day30Excess_day90Below; with 200 days left, in
        // day180Excess_year1Below, whose key changes unit midway from de180 to yy1. Code that adds
        // up the buckets has to stop before sum, issueLimit and remainingLimit, or it would count
        // the total again and add limits to balances.
        VEXO_RECORD(Item, "DomesticDart.ShortTermBondsOutstandingBalanceResult.Item",
            (DartRowHead, head, flat),
            (std::string, remainingExpiration1, "remndr_exprtn1"),
            (std::string, remainingExpiration2, "remndr_exprtn2"),
            (std::string, day10Below, "de10_below"),
            (std::string, day10Excess_day30Below, "de10_excess_de30_below"),
            (std::string, day30Excess_day90Below, "de30_excess_de90_below"),
            (std::string, day90Excess_day180Below, "de90_excess_de180_below"),
            (std::string, day180Excess_year1Below, "de180_excess_yy1_below"),
            (std::string, sum, "sm"),
            (std::string, issueLimit, "isu_lmt"),
            (std::string, remainingLimit, "remndr_lmt"))
    };

    VEXO_DART_LIST_RESULT(ShortTermBondsOutstandingBalanceResult)
};

// Uses the same five buckets up to one year as the short-term bond row and then goes on in years,
// ending with the open year3Excess. The two rows can be compared bucket by bucket only up to one
// year.
struct CommercialPaperOutstandingBalanceResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // Paper with 20 days left belongs in day10Excess_day30Below, paper with 18 months left in
        // year1Excess_year2Below and paper with four years left in year3Excess. There are no limit
        // fields here, unlike in the short-term bond row.
        VEXO_RECORD(Item, "DomesticDart.CommercialPaperOutstandingBalanceResult.Item",
            (DartRowHead, head, flat),
            (std::string, remainingExpiration1, "remndr_exprtn1"),
            (std::string, remainingExpiration2, "remndr_exprtn2"),
            (std::string, day10Below, "de10_below"),
            (std::string, day10Excess_day30Below, "de10_excess_de30_below"),
            (std::string, day30Excess_day90Below, "de30_excess_de90_below"),
            (std::string, day90Excess_day180Below, "de90_excess_de180_below"),
            (std::string, day180Excess_year1Below, "de180_excess_yy1_below"),
            (std::string, year1Excess_year2Below, "yy1_excess_yy2_below"),
            (std::string, year2Excess_year3Blow, "yy2_excess_yy3_below"),
            (std::string, year3Excess, "yy3_excess"),
            (std::string, sum, "sm"))
    };

    VEXO_DART_LIST_RESULT(CommercialPaperOutstandingBalanceResult)
};

// The split differs from the conditional-capital row at both ends: one to five years is a single
// bucket, while ten to twenty years is divided at fifteen.
struct NewCapitalSecuritiesOutstandingBalanceResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // A security with 12 years left goes in year10Excess_year15Below here, but in
        // year10Excess_year20Below of the conditional-capital row. To compare the two, add the
        // ten-to-fifteen and fifteen-to-twenty buckets of this row, and the four yearly buckets
        // between one and five years of the other.
        VEXO_RECORD(Item, "DomesticDart.NewCapitalSecuritiesOutstandingBalanceResult.Item",
            (DartRowHead, head, flat),
            (std::string, remainingExpiration1, "remndr_exprtn1"),
            (std::string, remainingExpiration2, "remndr_exprtn2"),
            (std::string, year1Below, "yy1_below"),
            (std::string, year1Excess_year5Below, "yy1_excess_yy5_below"),
            (std::string, year5Excess_year10Below, "yy5_excess_yy10_below"),
            (std::string, year10Excess_year15Below, "yy10_excess_yy15_below"),
            (std::string, year15Excess_year20Below, "yy15_excess_yy20_below"),
            (std::string, year20Excess_year30Below, "yy20_excess_yy30_below"),
            (std::string, year30Excess, "yy30_excess"),
            (std::string, sum, "sm"))
    };

    VEXO_DART_LIST_RESULT(NewCapitalSecuritiesOutstandingBalanceResult)
};

// A list of issues and not a balance: a row describes an issued security, with no term buckets and
// no sum. It sits in the same table because it uses the same request shape.
struct DebitSecurityIssuesResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // repayFinished is text and not a bool, so using it as a condition needs a comparison with
        // the service's wording. issueDate and maturityDate are text as well, and a term in years
        // has to be worked out by the caller after parsing both.
        VEXO_RECORD(Item, "DomesticDart.DebitSecurityIssuesResult.Item",
            (DartRowHead, head, flat),
            (std::string, issueCompany, "isu_cmpny"),
            (std::string, securityKind, "scrits_knd_nm"),
            (std::string, issueMethod, "isu_mth_nm"),
            (std::string, issueDate, "isu_de"),
            (std::string, totalFacePriceAmount, "facvalu_totamt"),
            (std::string, interestRate, "intrt"),
            (std::string, evaluationGradeInstitution, "evl_grad_instt"),
            (std::string, maturityDate, "mtd"),
            (std::string, repayFinished, "repy_at"),
            (std::string, managementCompany, "mngt_cmpny"))
    };

    VEXO_DART_LIST_RESULT(DebitSecurityIssuesResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_BALANCE_REPORTS(X)                                                                               \
    X(ConditionalCapitalSecuritiesOutstandingBalanceRequest, ConditionalCapitalSecuritiesOutstandingBalanceResult, \
      DartBalanceRequest, "/api/cndlCaplScritsNrdmpBlce.json")                                                     \
    X(CorporateBondOutstandingBalanceRequest, CorporateBondOutstandingBalanceResult,                               \
      DartBalanceRequest, "/api/cprndNrdmpBlce.json")                                                              \
    X(ShortTermBondsOutstandingBalanceRequest, ShortTermBondsOutstandingBalanceResult,                             \
      DartBalanceRequest, "/api/srtpdPsndbtNrdmpBlce.json")                                                        \
    X(CommercialPaperOutstandingBalanceRequest, CommercialPaperOutstandingBalanceResult,                           \
      DartBalanceRequest, "/api/entrprsBilScritsNrdmpBlce.json")                                                   \
    X(NewCapitalSecuritiesOutstandingBalanceRequest, NewCapitalSecuritiesOutstandingBalanceResult,                 \
      DartBalanceRequest, "/api/newCaplScritsNrdmpBlce.json")                                                      \
    X(DebitSecurityIssuesRequest, DebitSecurityIssuesResult,                                                       \
      DartBalanceRequest, "/api/detScritsIsuAcmslt.json")

// Each row pairs a request with the result of the same stem, as in
// CorporateBondOutstandingBalanceRequest with CorporateBondOutstandingBalanceResult. Several
// structs have much the same fields, so a row naming the wrong result could still compile and
// would then leave buckets unmatched.
VEXO_DART_BALANCE_REPORTS(VEXO_DART_API)

} // namespace vexo::DomesticDart
