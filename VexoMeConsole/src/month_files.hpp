#pragma once

// The monthly files of a product (prices, investor flows, short-selling balances): one file per
// month of the rows' business day, named by the month's first day, newest row first.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vexome/common/csv_table.hpp"
#include "vexome/common/merge_rows.hpp"
#include "vexome/common/utf8.hpp"
#include "vexome/context/local_context.hpp"

namespace vexo {

// The day part of a monthly file's name: the first six characters of a business day
// ("yyyyMMdd") followed by "01"; a shorter text is taken whole. Characters, not bytes: a text
// cut inside a character could not even be shown in the refusal of its name.
inline std::string monthFileDay(std::string_view businessDate) {
    std::size_t end = 0;
    for (int characters = 0; end < businessDate.size(); ++end) {
        const bool startsCharacter = !isUtf8Continuation(businessDate[end]);
        if (startsCharacter && characters++ == 6) break;
    }
    return std::string(businessDate.substr(0, end)) + "01";
}

// Files rows keyed by their business day (`stockBusinessDate`) into their month files: the
// months in the order they first appear, each month's rows newest first, a new row replacing
// the stored row of its day. The first month that fails stops the rest with its error.
template <class Row>
void mergeIntoMonthFiles(const std::vector<Row>& rows,
                         const std::function<std::filesystem::path(const std::string& monthDay)>& fileOfMonth,
                         bool localized) {
    std::vector<std::pair<std::string, std::vector<Row>>> months;
    for (const Row& row : rows) {
        std::string monthDay = monthFileDay(row.stockBusinessDate);
        auto month =
            std::find_if(months.begin(), months.end(), [&](const auto& entry) { return entry.first == monthDay; });
        if (month == months.end()) month = months.insert(months.end(), {std::move(monthDay), {}});
        month->second.push_back(row);
    }
    const auto newestDayFirst = [](const std::vector<Row>& added, std::vector<Row>&& stored) {
        return mergeReplacingKeys(added, std::move(stored), &Row::stockBusinessDate, std::greater<>());
    };
    for (auto& [monthDay, monthRows] : months) {
        // A month without a stored file is written as it is given: sorted here.
        std::stable_sort(monthRows.begin(), monthRows.end(),
                         [](const Row& a, const Row& b) { return a.stockBusinessDate > b.stockBusinessDate; });
        mergeCsv(monthRows, fileOfMonth(monthDay), newestDayFirst, localized, &LocalContext::shared());
    }
}

} // namespace vexo
