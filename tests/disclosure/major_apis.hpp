#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vexome/common/dates.hpp"
#include "vexome/common/request.hpp"

namespace vexo::testing {

// A decoded row as (member name, value) pairs in declaration order, the market class by its code.
using MajorRow = std::vector<std::pair<std::string, std::string>>;

struct MajorAnswer {
    std::string status;
    std::string message;
    std::optional<std::vector<MajorRow>> list;
    nlohmann::json encoded; // the decoded result encoded again
};

// What a request record holds and builds, read before it was sent.
struct MajorRequestFacts {
    std::string openApiKey;
    std::string corporationCode;
    Date startDate{};
    Date endDate{};
    bool resultEmpty = false;
    Method method = Method::post;
    HeaderMap header;
    nlohmann::json body;
    nlohmann::json bodyReadAgain;
};

// One major-issue API as the tests know it: its request's name, its path and the number of
// fields of its row, written out here, and its hand-written row.
struct MajorApi {
    std::string_view requestName;
    std::string_view path;
    std::size_t fieldCount;
    std::string_view row;
    MajorRequestFacts (*build)(const std::string& key, const std::string& code, Date start, Date end);
    // Builds the request and sends it, waiting for the answer.
    void (*send)(const std::string& key, const std::string& code, Date start, Date end);
    // Decodes an answer text as the API's result; throws what the decoder throws.
    MajorAnswer (*decode)(std::string_view answer);
};

const std::vector<MajorApi>& majorApis();
const MajorApi& majorApi(std::string_view requestName);

// The answer {"status":"000","message":"정상","list":[rows...]}.
std::string answerWithRows(const std::vector<nlohmann::ordered_json>& rows);
nlohmann::ordered_json rowOf(const MajorApi& api);

} // namespace vexo::testing
