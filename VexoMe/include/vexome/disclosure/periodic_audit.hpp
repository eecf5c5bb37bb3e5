/*
 * Describes three DART answers about a company's external auditor: the opinion given, the audit
 * contract and the non-audit service contracts. Each result wraps an Item row that maps members to
 * JSON keys and can be compared for equality, and a list macro completes the result. The table
 * near the end binds each result to its request type and path, with the DartBalanceRequest shape
 * for all three.
 */
#pragma once

// The external auditor, its opinion and the audit and non-audit service contracts, as a company's
// periodic reports give them.
// Every value is the text the service sent; nothing is parsed, trimmed or summed.

#include <optional>
#include <string>

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

struct AuditingNameOpinionResult {
    struct Item {
        // Compares member by member, so two rows are equal only if each text matches exactly. For
        // the optional fields, an absent value and an empty string count as different.
        bool operator==(const Item&) const = default;

        // businessYear is part of the row itself, so rows of different years can be told apart
        // within one list. A caller has to test the four optional fields before using them.
        VEXO_RECORD(Item, "DomesticDart.AuditingNameOpinionResult.Item",
            (DartRowHead, head, flat),
            (std::string, businessYear, "bsns_year"),
            (std::string, auditor, "adtor"),
            // The service may leave out the opinion and its notes.
            (std::optional<std::string>, auditorOpinion, "adt_opinion"),
            (std::optional<std::string>, auditorReportSpecialNote, "adt_reprt_spcmnt_matter"),
            (std::optional<std::string>, emphasisNote, "emphs_matter"),
            (std::optional<std::string>, coreAuditNote, "core_adt_matter"))
    };

    VEXO_DART_LIST_RESULT(AuditingNameOpinionResult)
};

struct AuditServiceContractResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // The figures come in three pay-and-time pairs: the general one from mendng and
        // tot_reqre_time, the contracted one from the adt_cntrct_dtls_ keys and the executed one
        // from the real_exc_dtls_ keys. Keep each pair on one prefix, or contracted pay would be
        // set against executed time.
        VEXO_RECORD(Item, "DomesticDart.AuditServiceContractResult.Item",
            (DartRowHead, head, flat),
            (std::string, businessYear, "bsns_year"),
            (std::string, auditor, "adtor"),
            (std::string, content, "cn"),
            (std::string, payment, "mendng"),
            (std::string, consumedTime, "tot_reqre_time"),
            (std::string, auditContractPayment, "adt_cntrct_dtls_mendng"),
            (std::string, auditContractTime, "adt_cntrct_dtls_time"),
            (std::string, realExecutionPayment, "real_exc_dtls_mendng"),
            (std::string, realExecutionTime, "real_exc_dtls_time"))
    };

    VEXO_DART_LIST_RESULT(AuditServiceContractResult)
};

struct AuditorNonAuditServiceContractResult {
    struct Item {
        bool operator==(const Item&) const = default;

        // Unlike the other two rows, this one lists no auditor entry, so joining it to them by
        // auditor name is not possible from the fields listed here; businessYear is the listed
        // field they share.
        VEXO_RECORD(Item, "DomesticDart.AuditorNonAuditServiceContractResult.Item",
            (DartRowHead, head, flat),
            (std::string, businessYear, "bsns_year"),
            (std::string, contractConclusionDate, "cntrct_cncls_de"),
            (std::string, serviceContent, "servc_cn"),
            (std::string, serviceExecutionPeriod, "servc_exc_pd"),
            (std::string, servicePayment, "servc_mendng"),
            (std::string, remark, "rm"))
    };

    VEXO_DART_LIST_RESULT(AuditorNonAuditServiceContractResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_AUDIT_REPORTS(X)                                                                             \
    X(AuditingNameOpinionRequest, AuditingNameOpinionResult,                                                   \
      DartBalanceRequest, "/api/accnutAdtorNmNdAdtOpinion.json")                                               \
    X(AuditServiceContractRequest, AuditServiceContractResult,                                                 \
      DartBalanceRequest, "/api/adtServcCnclsSttus.json")                                                      \
    X(AuditorNonAuditServiceContractRequest, AuditorNonAuditServiceContractResult,                             \
      DartBalanceRequest, "/api/accnutAdtorNonAdtServcCnclsSttus.json")

// Expands the table once per row, below the three result structs it names. The opinion and
// non-audit paths both begin with /api/accnutAdtor, so check the whole path when editing a row.
VEXO_DART_AUDIT_REPORTS(VEXO_DART_API)

} // namespace vexo::DomesticDart
