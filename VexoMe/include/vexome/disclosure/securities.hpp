#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/disclosure/dart_request.hpp"
#include "vexome/disclosure/securities_rows.hpp"

namespace vexo::DomesticDart {

// A group title and the payload case it selects.
struct SecuritiesTitle {
    std::string_view title;
    SecuritiesReportItem::Case payload;
};

namespace securities_detail {
template <std::size_t N, std::size_t M>
constexpr std::array<SecuritiesTitle, N + M> joined(const std::array<SecuritiesTitle, N>& first,
                                                     const std::array<SecuritiesTitle, M>& second) {
    std::array<SecuritiesTitle, N + M> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = first[i];
    for (std::size_t i = 0; i < M; ++i) all[N + i] = second[i];
    return all;
}
} // namespace securities_detail

// The title tables, one per kind of statement, each tried in its order.
namespace securities_titles {
using enum SecuritiesReportItem::Case;

// Stock exchange and transfer, merger, division.
inline constexpr std::array<SecuritiesTitle, 3> reorganizationTitles{{
    {"일반사항", general1},
    {"발행증권", issuedStock},
    {"당사회사에관한사항", ourCompany},
}};

inline constexpr std::array<SecuritiesTitle, 5> entrustedSecurityTitles{{
    {"일반사항", general2},
    {"증권의종류", stockKind},
    {"인수인정보", surety},
    {"자금의사용목적", capitalUsePurpose},
    {"매출인에관한사항", salesperson},
}};

inline constexpr std::array<SecuritiesTitle, 4> debtSecurityTitles{{
    {"일반사항", general3},
    {"인수인정보", surety},
    {"자금의사용목적", capitalUsePurpose},
    {"매출인에관한사항", salesperson},
}};

inline constexpr std::array<SecuritiesTitle, 6> equitySecurityTitles =
    securities_detail::joined(entrustedSecurityTitles, std::array<SecuritiesTitle, 1>{{
        {"일반청약자환매청구권", redemptionClaim},
    }});

} // namespace securities_titles

// The case of the first title in `table` equal to `title` as Unicode text (decomposed Hangul
// equals its precomposed form; nothing is trimmed), or nothing.
std::optional<SecuritiesReportItem::Case> titledCase(std::span<const SecuritiesTitle> table, std::string_view title);

// One titled group of a securities-registration answer. Its title, looked up in its kind's
// table, decides which row record "list" holds; a title outside the table leaves "list" unread
// and the payload empty `general1`. The title stays as read.
template <const auto& Titles>
struct SecuritiesGroup {
    static constexpr std::span<const SecuritiesTitle> titles{Titles};

    std::string title;
    SecuritiesReportItem list;

    bool operator==(const SecuritiesGroup&) const = default;
};

// The six APIs: request, result, shape, path, title table.
#define VEXO_DART_SECURITIES_APIS(api)                                                                         \
    api(StockExchangeTransferReqeust, StockExchangeTransferResult, DartPeriodRequest, "/api/extrRs.json",      \
        securities_titles::reorganizationTitles)                                                               \
    api(MergerRequest, MergerResult, DartPeriodRequest, "/api/mgRs.json",                                      \
        securities_titles::reorganizationTitles)                                                               \
    api(DivisionRequest, DivisionResult, DartPeriodRequest, "/api/dvRs.json",                                  \
        securities_titles::reorganizationTitles)                                                               \
    api(EntrustedSecurityRequest, EntrustedSecurityResult, DartPeriodRequest, "/api/stkdpRs.json",             \
        securities_titles::entrustedSecurityTitles)                                                            \
    api(DebtSecurityRequest, DebtSecurityResult, DartPeriodRequest, "/api/bdRs.json",                          \
        securities_titles::debtSecurityTitles)                                                                 \
    api(EquitySecurityRequest, EquitySecurityResult, DartPeriodRequest, "/api/estkRs.json",                    \
        securities_titles::equitySecurityTitles)

// Unlike the common answer, groups instead of a list, and required.
#define VEXO_DART_SECURITIES_RESULT_(RequestName, ResultName, Shape, path, titleTable)                         \
    struct ResultName {                                                                                        \
        using Group = SecuritiesGroup<titleTable>;                                                             \
        VEXO_RECORD(ResultName, "DomesticDart." #ResultName,                                                   \
            (std::string, status, "status"),                                                                   \
            (std::string, message, "message"),                                                                 \
            (std::vector<Group>, group, "group"))                                                              \
    };
#define VEXO_DART_SECURITIES_REQUEST_(RequestName, ResultName, Shape, path, titleTable)                        \
    VEXO_DART_API(RequestName, ResultName, Shape, path)

VEXO_DART_SECURITIES_APIS(VEXO_DART_SECURITIES_RESULT_)
VEXO_DART_SECURITIES_APIS(VEXO_DART_SECURITIES_REQUEST_)

#undef VEXO_DART_SECURITIES_RESULT_
#undef VEXO_DART_SECURITIES_REQUEST_

} // namespace vexo::DomesticDart
