/*
 * Describes DART answers about pay: group figures for unregistered executives and for directors
 * and auditors, and person-by-person figures. Each result wraps a comparable Item row that maps
 * members to JSON keys, and a list macro completes it. The two person-by-person rows take their
 * fields from one helper macro, defined before them and removed once both have used it. The table
 * near the end binds each result to its request type and path, with the DartBalanceRequest shape
 * throughout.
 */
#pragma once

// Pay of executives, directors and auditors, and the highest individual pay, as a company's
// periodic reports give them.
// Every value is the text the service sent; nothing is parsed, trimmed or summed.

#include <optional>
#include <string>

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

// The person-by-person pay of directors and auditors and the highest individual pay are one row
// under two APIs; they stay two types, so that neither answer is ever taken for the other.
#define VEXO_DART_PERSONAL_PAY_FIELDS                                                               \
    (std::string, name, "nm"),                                                                      \
    (std::string, position, "ofcps"),                                                               \
    (std::string, totalSalaryAmount, "mendng_totamt"),                                              \
    (std::string, totalSalaryInclusivePayAmount, "mendng_totamt_ct_incls_mendng")

// A group row: headcount, yearly total and average for a category named by seperation.
// averageSalaryAmount has its own key, jan_salary_am, and is not the total divided by the
// headcount, so rounding can make the two disagree.
struct UnregisteredExecutivePayResult {
    struct Item {
        bool operator==(const Item&) const = default;

        VEXO_RECORD(Item, "DomesticDart.UnregisteredExecutivePayResult.Item",
            (DartRowHead, head, flat),
            (std::string, seperation, "se"),
            (std::string, headcount, "nmpr"),
            (std::string, annualTotalSalaryAmount, "fyer_salary_totamt"),
            (std::string, averageSalaryAmount, "jan_salary_am"),
            (std::string, remark, "rm"))
    };

    VEXO_DART_LIST_RESULT(UnregisteredExecutivePayResult)
};

// Holds the amount confirmed by the stockholders' general meeting, not what was paid. The amounts
// paid are in DirectorAuditorPaidSalaryResult, so comparing the two means joining two answers.
struct DirectorAuditorSalaryResult {
    struct Item {
        bool operator==(const Item&) const = default;

        VEXO_RECORD(Item, "DomesticDart.DirectorAuditorSalaryResult.Item",
            (DartRowHead, head, flat),
            (std::string, seperation, "se"),
            (std::string, headcount, "nmpr"),
            (std::string, stockholderGeneralMeeting_ConfirmedAmount, "gmtsck_confm_amount"),
            (std::string, remark, "rm"))
    };

    VEXO_DART_LIST_RESULT(DirectorAuditorSalaryResult)
};

struct DirectorAuditorPaidSalaryResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // The total comes from pymnt_totamt, whereas the total in DirectorAuditorAllSalaryResult
        // comes from mendng_totamt. Both members are called totalPaymentAmount, so copying an
        // entry from one row to the other would bring the wrong key with it.
        VEXO_RECORD(Item, "DomesticDart.DirectorAuditorPaidSalaryResult.Item",
            (DartRowHead, head, flat),
            (std::string, seperation, "se"),
            (std::string, headcount, "nmpr"),
            (std::string, totalPaymentAmount, "pymnt_totamt"),
            (std::string, averagePaymentAmount, "psn1_avrg_pymntamt"),
            (std::string, remark, "rm"))
    };

    VEXO_DART_LIST_RESULT(DirectorAuditorPaidSalaryResult)
};

// The fields are the same as in IndividualTopSalaryResult, but the two Item types do not convert
// to each other, so passing one list where the other is expected fails to compile.
struct DirectorAuditorPersonalSalaryResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // The helper stands as a single argument that expands to four entries separated by commas.
        // It has no comma at its end, because one there would hand the record macro an empty fifth
        // entry. A field added to the helper appears in both person-by-person rows.
        VEXO_RECORD(Item, "DomesticDart.DirectorAuditorPersonalSalaryResult.Item",
            (DartRowHead, head, flat),
            VEXO_DART_PERSONAL_PAY_FIELDS)
    };

    VEXO_DART_LIST_RESULT(DirectorAuditorPersonalSalaryResult)
};

// Has no seperation field, unlike the other group rows, so a row does not name a category among
// its listed fields.
struct DirectorAuditorAllSalaryResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // The key mendng_totamt is the group's total here but one person's total in the
        // person-by-person rows, where the member is totalSalaryAmount. The result type therefore
        // has to be known before the key can be interpreted.
        VEXO_RECORD(Item, "DomesticDart.DirectorAuditorAllSalaryResult.Item",
            (DartRowHead, head, flat),
            (std::string, headcount, "nmpr"),
            (std::string, totalPaymentAmount, "mendng_totamt"),
            (std::string, averagePaymentAmount, "jan_avrg_mendng_am"),
            (std::string, remark, "rm"))
    };

    VEXO_DART_LIST_RESULT(DirectorAuditorAllSalaryResult)
};

struct IndividualTopSalaryResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // Last use of the shared fields; the #undef that follows keeps the helper's name from
        // reaching files that include this one. Macros are expanded where they are used, so the
        // rows above keep their fields after the name is gone. A new row that needs the helper has
        // to be placed before the #undef.
        VEXO_RECORD(Item, "DomesticDart.IndividualTopSalaryResult.Item",
            (DartRowHead, head, flat),
            VEXO_DART_PERSONAL_PAY_FIELDS)
    };

    VEXO_DART_LIST_RESULT(IndividualTopSalaryResult)
};

#undef VEXO_DART_PERSONAL_PAY_FIELDS

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_PAY_REPORTS(X)                                                                               \
    X(UnregisteredExecutivePayRequest, UnregisteredExecutivePayResult,                                         \
      DartBalanceRequest, "/api/unrstExctvMendngSttus.json")                                                   \
    X(DirectorAuditorSalaryRequest, DirectorAuditorSalaryResult,                                               \
      DartBalanceRequest, "/api/drctrAdtAllMendngSttusGmtsckConfmAmount.json")                                 \
    X(DirectorAuditorPaidSalaryRequest, DirectorAuditorPaidSalaryResult,                                       \
      DartBalanceRequest, "/api/drctrAdtAllMendngSttusMendngPymntamtTyCl.json")                                \
    X(DirectorAuditorPersonalSalaryRequest, DirectorAuditorPersonalSalaryResult,                               \
      DartBalanceRequest, "/api/hmvAuditIndvdlBySttus.json")                                                   \
    X(DirectorAuditorAllSalaryRequest, DirectorAuditorAllSalaryResult,                                         \
      DartBalanceRequest, "/api/hmvAuditAllSttus.json")                                                        \
    X(IndividualTopSalaryRequest, IndividualTopSalaryResult,                                                   \
      DartBalanceRequest, "/api/indvdlByPay.json")

// Unlike the field helper, the table macro stays defined after this use, so other code can still
// apply its own macro to the rows. The paths for the confirmed and the paid amounts share a long
// beginning and differ after drctrAdtAllMendngSttus, so compare them to the end when editing.
VEXO_DART_PAY_REPORTS(VEXO_DART_API)

} // namespace vexo::DomesticDart
