/*
 * Declares the result records of three periodic-report APIs and, from one table of rows, sets up
 * the requests that ask for them. Each result wraps its own nested Item, whose field list inside
 * VEXO_RECORD both declares the members and ties them to the keys of the answer. The results come
 * before the table because its rows name them when it is expanded at the end. A new API therefore
 * needs its result struct above the table and one more row in it.
 */
#pragma once

// Executives, employees and outside directors, as a company's periodic reports give them.
// Every value is the text the service sent; nothing is parsed, trimmed or summed.

#include <optional>
#include <string>

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

struct ExecutiveResult {
    struct Item {
        // Equality goes member by member on the raw text, so "1,000" and "1000" count as different
        // values.
        bool operator==(const Item&) const = default;

        // An entry gives the type, the member and the answer key. The head entry has the bare word
        // flat where the others have a key, so it names no key of its own here.
        VEXO_RECORD(Item, "DomesticDart.ExecutiveResult.Item",
            (DartRowHead, head, flat),
            (std::string, name, "nm"),
            (std::string, sex, "sexdstn"),
            (std::string, birthYearMonth, "birth_ym"),
            (std::string, position, "ofcps"),
            (std::string, executiveRegisterd, "rgist_exctv_at"),
            (std::string, fulltimeEmployed, "fte_at"),
            (std::string, chargedJob, "chrg_job"),
            (std::string, majorCareer, "main_career"),
            (std::string, relationOfLargestShareholder, "mxmm_shrholdr_relate"),
            (std::string, tenure, "hffc_pd"),
            (std::string, tenureEndDate, "tenure_end_on"))
    };

    VEXO_DART_LIST_RESULT(ExecutiveResult)
};

struct EmployeeResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // Counts and amounts are strings, so < orders them as text and puts "10" before "9".
        // Convert them before any comparison by size or arithmetic.
        VEXO_RECORD(Item, "DomesticDart.EmployeeResult.Item",
            (DartRowHead, head, flat),
            (std::string, businessDivision, "fo_bbm"),
            (std::string, sex, "sexdstn"),
            (std::string, previousRegularEmployeeCount, "reform_bfe_emp_co_rgllbr"),
            (std::string, previousContractEmployeeCount, "reform_bfe_emp_co_cnttk"),
            (std::string, previousEtcEmployeeCount, "reform_bfe_emp_co_etc"),
            (std::string, regularEmployeeCount, "rgllbr_co"),
            (std::string, regularShortTimeEmployeeCount, "rgllbr_abacpt_labrr_co"),
            (std::string, contractEmployeeCount, "cnttk_co"),
            (std::string, contractShortTimeEmployeeCount, "cnttk_abacpt_labrr_co"),
            (std::string, sum, "sm"),
            (std::string, averageJobTenure, "avrg_cnwk_sdytrn"),
            (std::string, annualTotalSalaryAmount, "fyer_salary_totamt"),
            (std::string, averageSalaryAmount, "jan_salary_am"),
            (std::string, remark, "rm"))
    };

    VEXO_DART_LIST_RESULT(EmployeeResult)
};

struct OutsideDirectorResult {
    struct Item {
        bool operator==(const Item&) const = default;

        VEXO_RECORD(Item, "DomesticDart.OutsideDirectorResult.Item",
            (DartRowHead, head, flat),
            (std::string, directorCount, "drctr_co"),
            (std::string, outsideDirectorCount, "otcmp_drctr_co"),
            (std::string, appointment, "apnt"),
            (std::string, dismissal, "rlsofc"),
            (std::string, interimResignation, "mdstrm_resig"))
    };

    VEXO_DART_LIST_RESULT(OutsideDirectorResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_PEOPLE_REPORTS(X)                                                                              \
    X(ExecutiveRequest, ExecutiveResult, DartBalanceRequest, "/api/exctvSttus.json")                             \
    X(EmployeeRequest, EmployeeResult, DartBalanceRequest, "/api/empSttus.json")                                 \
    X(OutsideDirectorRequest, OutsideDirectorResult, DartBalanceRequest, "/api/outcmpnyDrctrNdChangeSttus.json")

// Turns each row into one VEXO_DART_API call, for example with EmployeeRequest, EmployeeResult,
// DartBalanceRequest and "/api/empSttus.json". The table macro stays defined afterwards, so the
// codecs can be made from the same rows.
VEXO_DART_PEOPLE_REPORTS(VEXO_DART_API)

} // namespace vexo::DomesticDart
