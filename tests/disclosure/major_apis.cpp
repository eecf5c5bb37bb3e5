/*
 * Joins the four parts of the API table into one list, finds entries by request name, and turns
 * rows into answer texts for the tests to decode.
 */
#include "disclosure/major_apis.hpp"

#include <stdexcept>

#include "disclosure/major_api_entries.hpp"

namespace vexo::testing {

const std::vector<MajorApi>& majorApis() {
    // Built on the first call and kept until the program ends, so references handed out by
    // majorApi stay valid.
    static const std::vector<MajorApi> apis = [] {
        std::vector<MajorApi> all;
        for (auto part : {&majorReportApis, &majorFinancingApis, &majorTransferApis, &majorRestructuringApis})
            for (auto& api : part()) all.push_back(api);
        return all;
    }();
    return apis;
}

const MajorApi& majorApi(std::string_view requestName) {
    for (const auto& api : majorApis())
        if (api.requestName == requestName) return api;
    throw std::invalid_argument("no such major-issue API: " + std::string(requestName));
}

std::string answerWithRows(const std::vector<nlohmann::ordered_json>& rows) {
    nlohmann::ordered_json answer{{"status", "000"}, {"message", "정상"}, {"list", rows}};
    return answer.dump();
}

// Parsed with key order kept, because tests match keys to members by position.
nlohmann::ordered_json rowOf(const MajorApi& api) { return nlohmann::ordered_json::parse(api.row); }

} // namespace vexo::testing
