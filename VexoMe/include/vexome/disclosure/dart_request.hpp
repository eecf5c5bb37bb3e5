#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "vexome/common/dates.hpp"
#include "vexome/common/request.hpp"
#include "vexome/disclosure/dart_codes.hpp"

namespace vexo::DomesticDart {

// "https://<host>" of the disclosure service, from the service-host settings.
std::string dartDomain();

// Every disclosure request: a GET whose query is all text. The caller's key travels only as the
// query item "crtfc_key": it is never traced (the frame's trace line would show the query) and
// nothing else keeps it. The fields are fixed once the request is made; only `result` changes.
template <class Result>
struct DartRequest : Request<Result> {
    const std::string openApiKey;

    explicit DartRequest(std::string openApiKey) : openApiKey(std::move(openApiKey)) {}

    std::string domain() const { return dartDomain(); }
    QueryType queryType() const { return QueryType::json; }
    bool traceable() const { return false; }

    template <class R = DartRequest>
    static constexpr auto shapeItems() {
        return std::to_array<RequestItem<R>>({{"crtfc_key", member<&DartRequest::openApiKey>}});
    }
};

// A shape's query items followed by those a request asks beyond its shape; the shape lists its
// items once, for any request built on it (`shapeItems<R>()`).
template <class R, std::size_t N, std::size_t M>
constexpr std::array<RequestItem<R>, N + M> joinItems(const std::array<RequestItem<R>, N>& shape,
                                                      const std::array<RequestItem<R>, M>& own) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<RequestItem<R>, N + M>{[&] {
            if constexpr (I < N) return shape[I];
            else return own[I - N];
        }()...};
    }(std::make_index_sequence<N + M>{});
}

// Asked by company, business year and report.
template <class Result>
struct DartBalanceRequest : DartRequest<Result> {
    const std::string corporationCode;
    const std::string businessYear;
    const ReportCode reportCode;

    DartBalanceRequest(std::string openApiKey, std::string corporationCode, std::string businessYear,
                       ReportCode reportCode)
        : DartRequest<Result>(std::move(openApiKey)), corporationCode(std::move(corporationCode)),
          businessYear(std::move(businessYear)), reportCode(reportCode) {}

    template <class R = DartBalanceRequest>
    static constexpr auto shapeItems() {
        using S = DartBalanceRequest;
        return joinItems(DartRequest<Result>::template shapeItems<R>(), std::to_array<RequestItem<R>>({
            {"corp_code", member<&S::corporationCode>},
            {"bsns_year", member<&S::businessYear>},
            {"reprt_code", member<&S::reportCode>},
        }));
    }

    static constexpr auto bodyItems() { return shapeItems(); }
};

// Asked by company and a range of days, each sent as its Korean day.
template <class Result>
struct DartPeriodRequest : DartRequest<Result> {
    const std::string corporationCode;
    const Date startDate;
    const Date endDate;

    DartPeriodRequest(std::string openApiKey, std::string corporationCode, Date startDate, Date endDate)
        : DartRequest<Result>(std::move(openApiKey)), corporationCode(std::move(corporationCode)),
          startDate(startDate), endDate(endDate) {}

    std::string startDay() const { return yyyyMMdd(startDate); }
    std::string endDay() const { return yyyyMMdd(endDate); }

    template <class R = DartPeriodRequest>
    static constexpr auto shapeItems() {
        using S = DartPeriodRequest;
        return joinItems(DartRequest<Result>::template shapeItems<R>(), std::to_array<RequestItem<R>>({
            {"corp_code", member<&S::corporationCode>},
            {"bgn_de", member<&S::startDay>},
            {"end_de", member<&S::endDay>},
        }));
    }

    static constexpr auto bodyItems() { return shapeItems(); }
};

// Asked by company alone.
template <class Result>
struct DartCorporationRequest : DartRequest<Result> {
    const std::string corporationCode;

    DartCorporationRequest(std::string openApiKey, std::string corporationCode)
        : DartRequest<Result>(std::move(openApiKey)), corporationCode(std::move(corporationCode)) {}

    template <class R = DartCorporationRequest>
    static constexpr auto shapeItems() {
        using S = DartCorporationRequest;
        return joinItems(DartRequest<Result>::template shapeItems<R>(), std::to_array<RequestItem<R>>({
            {"corp_code", member<&S::corporationCode>},
        }));
    }

    static constexpr auto bodyItems() { return shapeItems(); }
};

// One API's request, from one row of an API table: its shape's fields and constructor, and its
// path.
#define VEXO_DART_API(RequestName, ResultName, Shape, path)                                                    \
    struct RequestName : Shape<ResultName> {                                                                   \
        using Shape<ResultName>::Shape;                                                                        \
        std::string url() const { return path; }                                                               \
    };

} // namespace vexo::DomesticDart
