#pragma once

#include <array>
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
};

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

    static constexpr auto bodyItems() {
        using R = DartBalanceRequest;
        return std::to_array<RequestItem<R>>({
            {"crtfc_key", member<&R::openApiKey>},
            {"corp_code", member<&R::corporationCode>},
            {"bsns_year", member<&R::businessYear>},
            {"reprt_code", member<&R::reportCode>},
        });
    }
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

    static constexpr auto bodyItems() {
        using R = DartPeriodRequest;
        return std::to_array<RequestItem<R>>({
            {"crtfc_key", member<&R::openApiKey>},
            {"corp_code", member<&R::corporationCode>},
            {"bgn_de", member<&R::startDay>},
            {"end_de", member<&R::endDay>},
        });
    }
};

// Asked by company alone.
template <class Result>
struct DartCorporationRequest : DartRequest<Result> {
    const std::string corporationCode;

    DartCorporationRequest(std::string openApiKey, std::string corporationCode)
        : DartRequest<Result>(std::move(openApiKey)), corporationCode(std::move(corporationCode)) {}

    static constexpr auto bodyItems() {
        using R = DartCorporationRequest;
        return std::to_array<RequestItem<R>>({
            {"crtfc_key", member<&R::openApiKey>},
            {"corp_code", member<&R::corporationCode>},
        });
    }
};

// One API's request, from one row of an API table: its shape's fields and constructor, and its
// path.
#define VEXO_DART_API_NAMED(RequestName, ResultName, Shape, path)                                              \
    struct RequestName : Shape<ResultName> {                                                                   \
        using Shape<ResultName>::Shape;                                                                        \
        std::string url() const { return path; }                                                               \
    };

#define VEXO_DART_API(Stem, Shape, path) VEXO_DART_API_NAMED(Stem##Request, Stem##Result, Shape, path)

} // namespace vexo::DomesticDart
