#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/common/dates.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/news/news_records.hpp"

namespace vexo::DomesticNews {

// A rate of 0 pages per second has no pause: refused before anything is sent.
class InvalidRateError : public Error {
public:
    InvalidRateError();
};

// The headlines of one page, in page order. Cutting stops at the first headline that misses a
// marker or whose link is no address; what was cut before it stays.
std::vector<NewsTitle> parseHeadlines(std::string_view page);

// The numbers of the page's paging links in the order found (texts that are not whole decimal
// integers are skipped), then, when the page links to the next group of ten, the first page of
// that group.
std::vector<std::int64_t> parsePages(std::string_view page);

// "[2, 3, 11]", "[]" for none.
std::string pageNumbersLine(const std::vector<std::int64_t>& pages);

struct ListPage {
    std::vector<NewsTitle> headlines;
    std::vector<std::int64_t> pages;
};

// One page of the day's list, asked of the portal.
ListPage getTitles(Date day, std::int64_t page);

// Far above the pages of a real day: a walk that reaches it ends there, printing
// pageLimitLine.
inline constexpr std::int64_t defaultPageLimit = 1000;

// Replaces the page limit of later walks and returns the one in place before. Meant for tests,
// set before any walk runs.
std::int64_t replacePageLimit(std::int64_t limit);

// "Stopped after 1000 pages: more than a day's list holds".
std::string pageLimitLine(std::int64_t limit);

// Every headline of the day, page after page from page 1, pausing 1,000,000,000 / tps ns after
// each page (pacing.hpp's pause) and printing each page's numbers. A page raises the last page
// known to at most its own number + 10, as far as the portal's groups of ten reach, so that one
// bogus link cannot keep the walk going. The walk also ends after a page whose headlines (one
// or more) were all met, same title, press and link, on earlier pages of the walk, and after
// the page limit. A failed page ends the walk with its error.
std::vector<NewsTitle> collectList(Date day, std::uint64_t tps);

} // namespace vexo::DomesticNews
