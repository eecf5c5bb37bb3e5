#pragma once

// The headlines of one collected day: data-news/<yyyyMMdd>/list.json under the working
// directory, one JSON object {"list": [{"title", "press", "url"}, ...]} in the order collected.

#include <filesystem>
#include <string>
#include <vector>

#include "vexome/common/dates.hpp"
#include "vexome/common/record.hpp"
#include "vexome/news/news_records.hpp"

namespace vexo {

using NewsTitles = std::vector<DomesticNews::NewsTitle>;

struct NewsList {
    VEXO_RECORD(NewsList, "NewsList",
        (NewsTitles, list, "list"))
};

// The file of a day ("yyyyMMdd"); creates the day's folder, also when the caller only reads.
// A day that is not digits alone fails with InvalidPathPartError.
std::filesystem::path newsListUrl(const std::string& day);

// Compact JSON in UTF-8, every "/" written "\/"; replaces the day's file atomically.
void writeNewsList(const NewsList& list, Date day);

// Any JSON of the file's shape (indented or not, slashes escaped or not, keys in any order,
// extra keys ignored); a headline missing a key or holding no valid address fails the whole
// file.
NewsList readNewsList(Date day);

} // namespace vexo
