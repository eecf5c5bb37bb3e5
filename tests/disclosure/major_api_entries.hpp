#pragma once

// Builds the test table's entries: each part of the table is compiled in a source of its own,
// so that no one compile has to read every row type at once.

#include <string_view>
#include <type_traits>
#include <vector>

#include "disclosure/major_apis.hpp"
#include "disclosure/major_rows.hpp"
#include "vexome/common/query.hpp"

namespace vexo::testing {

std::vector<MajorApi> majorReportApis();      // insolvency, overseas listing
std::vector<MajorApi> majorFinancingApis();   // capital changes, bond issues
std::vector<MajorApi> majorTransferApis();    // assets, securities, businesses, treasury stock, bonds
std::vector<MajorApi> majorRestructuringApis(); // stock exchange, partition, merger

namespace entries {

template <class Item>
MajorRow rowFields(const Item& item) {
    MajorRow row;
    forEachMember<Item>(item, [&](const auto& field, const auto& value, std::string_view) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
            row.emplace_back(std::string(field.name), value);
        else
            row.emplace_back(std::string(field.name), std::string(codeOf(value)));
    });
    return row;
}

template <class Result>
MajorAnswer decodeAs(std::string_view answer) {
    const Result result = decodeJson<Result>(answer);
    MajorAnswer decoded{result.status, result.message, std::nullopt, encodeJson(result)};
    if (result.list) {
        decoded.list.emplace();
        for (const auto& item : *result.list) decoded.list->push_back(rowFields(item));
    }
    return decoded;
}

template <class Request>
MajorRequestFacts build(const std::string& key, const std::string& code, Date start, Date end) {
    const Request request(key, code, start, end);
    return MajorRequestFacts{request.openApiKey, request.corporationCode, request.startDate,
                             request.endDate, !request.result.has_value(), request.method(),
                             request.header(), requestBody(request), requestBody(request)};
}

template <class Request>
void sendOnce(const std::string& key, const std::string& code, Date start, Date end) {
    vexo::send(Request(key, code, start, end));
}

template <class Request>
MajorApi api(std::string_view name, std::string_view path, std::size_t fields, std::string_view row) {
    return MajorApi{name, path, fields, row, &build<Request>, &sendOnce<Request>,
                    &decodeAs<typename Request::KResult>};
}

#define MAJOR_API(Request, path, fields, row) api<Request>(#Request, path, fields, major_rows::row)

} // namespace entries
} // namespace vexo::testing
