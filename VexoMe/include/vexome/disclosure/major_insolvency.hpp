/*
 * Describes seven legal and insolvency events as separate queries that all take the same
 * period-shaped request and differ in path and row layout. Each result struct holds its own Item,
 * so the rows of one event cannot be mistaken for those of another by type. Several events reuse a
 * key for the same idea, such as cfd for the confirmation date and ft_ctp for countermeasures. The
 * list at the end binds each result to its request and path, after all the result types are
 * declared.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Insolvency and legal events: bankruptcy, suspended business, rehabilitation, dissolution,
// creditor-bank management and lawsuits.

struct BankruptcyResult {
    struct Item {
        // The string names this record by its namespace and enclosing struct, which keeps it apart
        // from the other types that are also called Item. In the keys, the date is dfd without an
        // underscore, unlike df_cn, df_amt, df_bnk and df_rs, so it cannot be built from the
        // common df_ beginning.
        VEXO_RECORD(Item, "DomesticDart.BankruptcyResult.Item",
            (DartRowHead, head, flat),
            (std::string, bankruptcyContent, "df_cn"),
            (std::string, bankruptcyAmount, "df_amt"),
            (std::string, bankruptcyBank, "df_bnk"),
            (std::string, bankruptcyDate, "dfd"),
            (std::string, bankruptcyReason, "df_rs"))
    };

    VEXO_DART_LIST_RESULT(BankruptcyResult)
};

// The only event here that carries both the board decision date and the attendance members, under
// the same keys as the bond and merger decisions use. Its own date is bsnspd, while the other
// suspension keys begin with bsnsp_. The member comparisionTotalSales is spelled that way for
// callers, so renaming it breaks their code even though the key sl_vs stays the same.
struct BusinessSuspensionResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.BusinessSuspensionResult.Item",
            (DartRowHead, head, flat),
            (std::string, suspensionArea, "bsnsp_rm"),
            (std::string, suspensionAmount, "bsnsp_amt"),
            (std::string, recentTotalSales, "rsl"),
            (std::string, comparisionTotalSales, "sl_vs"),
            (std::string, largeCorporationBeing, "ls_atn"),
            (std::string, krxMandatoryDisclosureRelated, "krx_stt_atn"),
            (std::string, suspensionContent, "bsnsp_cn"),
            (std::string, suspensionReason, "bsnsp_rs"),
            (std::string, countermeasures, "ft_ctp"),
            (std::string, suspensionEffect, "bsnsp_af"),
            (std::string, suspensionDate, "bsnspd"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"))
    };

    VEXO_DART_LIST_RESULT(BusinessSuspensionResult)
};

// Countermeasures and schedule arrive as one text under ft_ctp_sc. That is a different key from
// the plain ft_ctp used by the suspension, lawsuit and management stop rows, so the two are not
// interchangeable.
struct RehabilitationProcessBeginResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.RehabilitationProcessBeginResult.Item",
            (DartRowHead, head, flat),
            (std::string, applicant, "apcnt"),
            (std::string, competentCourt, "cpct"),
            (std::string, requestReason, "rq_rs"),
            (std::string, requestDate, "rqd"),
            (std::string, countermeasuresAndSchedule, "ft_ctp_sc"))
    };

    VEXO_DART_LIST_RESULT(RehabilitationProcessBeginResult)
};

// Has the attendance members but no board decision date. The keys ds_rs and ds_rsd differ by one
// letter: the first is the reason, the second the date of that reason, and both land in strings,
// so a mix-up would compile.
struct DissolutionReasonResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.DissolutionReasonResult.Item",
            (DartRowHead, head, flat),
            (std::string, dissolutionReason, "ds_rs"),
            (std::string, dissolutionReasonDate, "ds_rsd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"))
    };

    VEXO_DART_LIST_RESULT(DissolutionReasonResult)
};

// Counterpart of BondBankManagementProcedureStopResult. The decision date comes under mngt_pcbg_dd
// here and mngt_pcsp_dd there, so each row type fits only its own path.
struct BondBankManagementProcedureStartResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.BondBankManagementProcedureStartResult.Item",
            (DartRowHead, head, flat),
            (std::string, managementProcedureStart_DecisionDate, "mngt_pcbg_dd"),
            (std::string, managementInstitution, "mngt_int"),
            (std::string, managementPeriod, "mngt_pd"),
            (std::string, managementReason, "mngt_rs"),
            (std::string, confirmDate, "cfd"))
    };

    VEXO_DART_LIST_RESULT(BondBankManagementProcedureStartResult)
};

// Shares cpct for the competent court with the rehabilitation row. It holds two dates, lgd for the
// lodging of the suit and cfd for its confirmation, and these are separate events that should not
// be merged into one field.
struct LawsuitLodgeResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.LawsuitLodgeResult.Item",
            (DartRowHead, head, flat),
            (std::string, incidentName, "icnm"),
            (std::string, accuserPetitioner, "ac_ap"),
            (std::string, requestContent, "rq_cn"),
            (std::string, competentCourt, "cpct"),
            (std::string, countermeasures, "ft_ctp"),
            (std::string, lodgeDate, "lgd"),
            (std::string, confirmDate, "cfd"))
    };

    VEXO_DART_LIST_RESULT(LawsuitLodgeResult)
};

// Unlike the start result, it has no management period, takes its reason from sp_rs instead of
// mngt_rs, and adds countermeasures. The institution and confirmation date keep the same keys in
// both.
struct BondBankManagementProcedureStopResult {
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.BondBankManagementProcedureStopResult.Item",
            (DartRowHead, head, flat),
            (std::string, managementProcedureStop_DecisionDate, "mngt_pcsp_dd"),
            (std::string, managementInstitution, "mngt_int"),
            (std::string, stopReason, "sp_rs"),
            (std::string, countermeasures, "ft_ctp"),
            (std::string, confirmDate, "cfd"))
    };

    VEXO_DART_LIST_RESULT(BondBankManagementProcedureStopResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
// RehabilitationProcessBeginReqeust keeps the spelling its callers know it by.
#define VEXO_DART_INSOLVENCY_APIS(X)                                                   \
    X(BankruptcyRequest, BankruptcyResult,                                             \
      DartPeriodRequest, "/api/dfOcr.json")                                            \
    X(BusinessSuspensionRequest, BusinessSuspensionResult,                             \
      DartPeriodRequest, "/api/bsnSp.json")                                            \
    X(RehabilitationProcessBeginReqeust, RehabilitationProcessBeginResult,             \
      DartPeriodRequest, "/api/ctrcvsBgrq.json")                                       \
    X(DissolutionReasonRequest, DissolutionReasonResult,                               \
      DartPeriodRequest, "/api/dsRsOcr.json")                                          \
    X(BondBankManagementProcedureStartRequest, BondBankManagementProcedureStartResult, \
      DartPeriodRequest, "/api/bnkMngtPcbg.json")                                      \
    X(LawsuitLodgeRequest, LawsuitLodgeResult,                                         \
      DartPeriodRequest, "/api/lwstLg.json")                                           \
    X(BondBankManagementProcedureStopRequest, BondBankManagementProcedureStopResult,   \
      DartPeriodRequest, "/api/bnkMngtPcsp.json")

// Expands to seven VEXO_DART_API calls, one for each result above. The rows must stay below the
// structs they name, and a new event needs both its struct and its row. Changing the spelling of a
// request in its row changes the name callers must use.
VEXO_DART_INSOLVENCY_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
