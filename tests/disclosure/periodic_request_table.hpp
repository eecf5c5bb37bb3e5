#pragma once

// The periodic-report requests as a table: each API's path written out by hand, beside a
// function that builds and sends its request. The table stands in two sources, the debt and
// capital reports with the test itself, the people, pay, audit and shareholder reports apart:
// one source instantiating all 28 request types takes more memory to compile than any other.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "harness/fake_disclosure.hpp"
#include "vexome/common/query.hpp"
#include "vexome/disclosure/dart_codes.hpp"

namespace vexo::testing {

inline constexpr std::string_view periodicStatusOnly = R"json({"status":"013","message":"조회된 데이타가 없습니다."})json";

struct PeriodicApi {
    std::string_view name;
    std::string_view path;
    // Builds the API's request from the four values and sends it; false when the request's own
    // result is no longer absent afterwards or the status-only answer came back otherwise.
    bool (*send)(const std::string& key, const std::string& corporation, const std::string& year,
                 DomesticDart::ReportCode report);
};

inline void PrintTo(const PeriodicApi& api, std::ostream* out) { *out << api.name; }

template <class R>
bool sendPeriodicRequest(const std::string& key, const std::string& corporation, const std::string& year,
                         DomesticDart::ReportCode report) {
    const R request(key, corporation, year, report);
    const auto answer = vexo::send(request);
    return !request.result && !answer.list && answer.status == "013";
}

template <class R>
PeriodicApi periodicApi(std::string_view name, std::string_view path) {
    return {name, path, &sendPeriodicRequest<R>};
}

const std::vector<PeriodicApi>& debtAndCapitalApis();
const std::vector<PeriodicApi>& peopleAndHoldingApis();

// Every path answers alike, so a request sent to a wrong path shows in its path.
class PeriodicRequest : public DisclosureTest, public ::testing::WithParamInterface<PeriodicApi> {
protected:
    PeriodicRequest() {
        dart.server().fallback([](const RecordedRequest&) { return ScriptedAnswer{200, std::string(periodicStatusOnly)}; });
    }
};

inline std::string periodicApiName(const ::testing::TestParamInfo<PeriodicApi>& info) {
    return std::string(info.param.name);
}

} // namespace vexo::testing
