/*
 * Collects a day's news headlines by walking the portal's list pages in order. getTitles fetches
 * one page and parses the same text twice, once for headlines and once for page links. collectList
 * appends the headlines, uses the links to learn how far the list reaches, and pauses between
 * requests at the caller's rate. The walk ends at the last known page, at a page that only repeats
 * earlier headlines, or at the installed page limit. MetHeadlines detects the repeats, and
 * MarkerAhead keeps the parsing of a page linear.
 */
#include "vexome/news/headline_list.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>

#include "vexome/common/html_decoding.hpp"
#include "vexome/common/decimal.hpp"
#include "vexome/common/inner_string.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/common/query.hpp"
#include "vexome/news/news_requests.hpp"

namespace vexo::DomesticNews {

namespace {

constexpr std::string_view itemStart = "<li >";
constexpr std::string_view titleBegin = "\"nclicks(fls.list)\">";
constexpr std::string_view titleEnd = "</a>";
constexpr std::string_view pressBegin = "class=\"writing\">";
constexpr std::string_view pressEnd = "</span>";
constexpr std::string_view linkBegin = "<a href=\"";
constexpr std::string_view linkEnd = "\"class=";
constexpr std::string_view pageBegin = "class=\"nclicks(fls.page)\">";
constexpr std::string_view pageEnd = "</a>";
constexpr std::string_view nextGroupBegin = "class=\"next nclicks(fls.page)\">";
constexpr std::string_view nextGroupEnd = "</a>";

// The portal links pages ten at a time.
constexpr std::int64_t pagesPerGroup = 10;

// b must not be negative, or max - b would itself overflow. A sum past the largest value stops
// there: max - 3 plus 10 gives max.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    if (a > std::numeric_limits<std::int64_t>::max() - b) return std::numeric_limits<std::int64_t>::max();
    return a + b;
}

// The list must not be empty, since the result of max_element is dereferenced; callers check
// first.
std::int64_t largestPage(const std::vector<std::int64_t>& pages) { return *std::max_element(pages.begin(), pages.end()); }

// The first occurrence of a marker at or after positions that never move back. A hit still at
// or after the new position is the answer again, so the searches together cover the text once.
class MarkerAhead {
public:
    MarkerAhead(std::string_view text, std::string_view marker) : text_(text), marker_(marker) {}

    std::size_t from(std::size_t at) {
        // Searches again only when the last hit lies before the new position. A search that found
        // nothing stays final, because nothing can turn up further on either.
        if (!searched_ || (found_ != std::string_view::npos && found_ < at)) {
            found_ = findMarker(text_, marker_, at);
            searched_ = true;
        }
        return found_;
    }

private:
    std::string_view text_, marker_;
    std::size_t found_ = std::string_view::npos;
    // Tells "not searched yet" apart from "searched and absent", as found_ is npos in both cases.
    bool searched_ = false;
};

} // namespace

InvalidRateError::InvalidRateError() : Error(caseText("invalidRate", {std::string("tps must be at least 1")})) {}

// Stops at the first item that lacks a part and returns the headlines completed before it.
std::vector<NewsTitle> parseHeadlines(std::string_view page) {
    std::vector<NewsTitle> headlines;
    // Items may find their start and their link far ahead, many the same one: each is searched
    // for and read once, so a page costs one pass whatever its shape.
    MarkerAhead itemStarts(page, itemStart);
    MarkerAhead linkStarts(page, linkBegin);
    MarkerAhead linkEnds(page, linkEnd);
    std::size_t readLinkAt = std::string_view::npos;
    std::optional<Url> readLink;
    std::size_t at = 0;
    while (true) {
        const std::size_t item = itemStarts.from(at);
        if (item == std::string_view::npos) return headlines;
        const std::size_t itemBody = item + itemStart.size();
        // Title and press are searched from the end of the previous press, whereas the link is
        // searched from the item's start marker.
        const auto title = getInnerString(page, titleBegin, titleEnd, at);
        if (!title) return headlines;
        const auto press = getInnerString(page, pressBegin, pressEnd, title->after);
        if (!press) return headlines;
        const std::size_t link = linkStarts.from(itemBody);
        if (link == std::string_view::npos) return headlines;
        // Several items can lead to the same link position; the Url parsed for it is then reused.
        if (link != readLinkAt) {
            const std::size_t inside = link + linkBegin.size();
            const std::size_t closing = linkEnds.from(inside);
            if (closing == std::string_view::npos) return headlines;
            readLink = Url::parse(page.substr(inside, closing - inside));
            readLinkAt = link;
        }
        // A link that Url::parse rejected ends the whole parse, not just this item.
        if (!readLink) return headlines;
        NewsTitle headline;
        headline.title = htmlDecoded(title->text);
        headline.press = htmlDecoded(press->text);
        headline.url = *readLink;
        headlines.push_back(std::move(headline));
        // Moving past the press text is what advances the loop, and it keeps positions from moving
        // back, as MarkerAhead requires.
        at = press->after;
    }
}

std::vector<std::int64_t> parsePages(std::string_view page) {
    std::vector<std::int64_t> pages;
    std::size_t at = 0;
    while (true) {
        const auto link = getInnerString(page, pageBegin, pageEnd, at);
        if (!link) break;
        // A page link whose text isn't a number is skipped, and the search goes on behind it.
        if (const auto number = decimalInteger(link->text)) pages.push_back(*number);
        at = link->after;
    }
    // The next-group link is looked for only behind the last page link, and only when a number was
    // read, since largestPage needs one.
    if (!pages.empty() && getInnerString(page, nextGroupBegin, nextGroupEnd, at)) {
        // Adds the first page of the next group: links up to 10 give 10 / 10 * 10 + 1 = 11, and
        // links up to 20 give 21.
        pages.push_back(saturatingAdd(largestPage(pages) / pagesPerGroup * pagesPerGroup, 1));
    }
    return pages;
}

std::string pageNumbersLine(const std::vector<std::int64_t>& pages) {
    std::string line = "[";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) line += ", ";
        line += std::to_string(pages[i]);
    }
    return line + "]";
}

ListPage getTitles(Date day, std::int64_t page) {
    const std::string text = send(NaverNewsListRequest(day, page));
    return ListPage{parseHeadlines(text), parsePages(text)};
}

namespace {

// Returns a reference to a function-local static, so replacePageLimit can change the value that
// later walks read.
std::int64_t& installedPageLimit() {
    static std::int64_t limit = defaultPageLimit;
    return limit;
}

// The headlines met so far in one walk, by their place in the walk's list.
class MetHeadlines {
public:
    // Keeps a reference to the caller's list and stores only indices into it. The list may grow
    // and reallocate during the walk, but it must outlive this object, and headlines already met
    // must not be changed or removed.
    explicit MetHeadlines(const std::vector<NewsTitle>& headlines)
        : headlines_(headlines), met_(0, Hash{&headlines}, Same{&headlines}) {}

    // True when the headlines from `first` on are one or more, each met before `first`.
    bool allMetBefore(std::size_t first) const {
        // An empty page doesn't count as a repeat.
        if (first >= headlines_.size()) return false;
        for (std::size_t i = first; i < headlines_.size(); ++i)
            if (!met_.contains(i)) return false;
        return true;
    }

    // Must run after allMetBefore for the same page, since a headline already inserted would find
    // itself. An equal headline met earlier keeps its first index.
    void meetFrom(std::size_t first) {
        for (std::size_t i = first; i < headlines_.size(); ++i) met_.insert(i);
    }

private:
    // Hash and Same look the headlines up by index and must cover the same three fields, or equal
    // headlines could land in different buckets and be missed.
    struct Hash {
        const std::vector<NewsTitle>* headlines;
        std::size_t operator()(std::size_t i) const {
            const NewsTitle& headline = (*headlines)[i];
            const std::hash<std::string_view> text;
            std::size_t hash = text(headline.title);
            hash = hash * 31 + text(headline.press);
            return hash * 31 + text(headline.url.text());
        }
    };
    struct Same {
        const std::vector<NewsTitle>* headlines;
        bool operator()(std::size_t a, std::size_t b) const {
            const NewsTitle& x = (*headlines)[a];
            const NewsTitle& y = (*headlines)[b];
            return x.title == y.title && x.press == y.press && x.url == y.url;
        }
    };

    const std::vector<NewsTitle>& headlines_;
    std::unordered_set<std::size_t, Hash, Same> met_;
};

} // namespace

// Returns the previous limit, so a caller can put it back afterwards.
std::int64_t replacePageLimit(std::int64_t limit) { return std::exchange(installedPageLimit(), limit); }

std::string pageLimitLine(std::int64_t limit) {
    return "Stopped after " + std::to_string(limit) + " pages: more than a day's list holds";
}

std::vector<NewsTitle> collectList(Date day, std::uint64_t tps) {
    // Checked before the division below, which would otherwise divide by zero.
    if (tps == 0) throw InvalidRateError();
    // Integer division rounds the pause down: 3 per second gives 333,333,333 ns, and a rate above
    // one billion gives no pause.
    const std::chrono::nanoseconds pause(1'000'000'000 / tps);
    // Read once, so replacing the limit during a walk affects only later walks.
    const std::int64_t pageLimit = installedPageLimit();
    std::int64_t page = 1;
    std::int64_t lastPage = 1;
    std::vector<NewsTitle> headlines;
    MetHeadlines met(headlines);
    while (true) {
        ListPage found = getTitles(day, page);
        // Marks where this page's headlines begin, so the repeat check can tell them from earlier
        // ones.
        const std::size_t firstOfPage = headlines.size();
        headlines.insert(headlines.end(), std::make_move_iterator(found.headlines.begin()),
                         std::make_move_iterator(found.headlines.end()));
        // A portal asked past its last page may answer that page again.
        const bool repeatsEarlierPages = met.allMetBefore(firstOfPage);
        met.meetFrom(firstOfPage);
        const std::int64_t next = page + 1;
        printLine(pageNumbersLine(found.pages));
        // lastPage only ever rises, and one page can raise it to at most ten past itself: on page
        // 1 a link to 500 counts as 11. Keeping the maximum matters at the end of a group: if page
        // 10 links only 1 to 9 and the next group, parsePages adds 9 / 10 * 10 + 1 = 1, while an
        // earlier page may already have given 11.
        if (!found.pages.empty())
            lastPage = std::max(lastPage, std::min(largestPage(found.pages), saturatingAdd(page, pagesPerGroup)));
        pauseFor(pause);
        // Headlines of a repeated page stay in the result, as they were appended before the check.
        if (lastPage < next || repeatsEarlierPages) return headlines;
        // Tested only when another page is wanted, so a list that ends exactly at the limit
        // returns without the message. With a limit of 3, pages 1 to 3 are fetched; page 1 is
        // fetched whatever the limit.
        if (page >= pageLimit) {
            printLine(pageLimitLine(pageLimit));
            return headlines;
        }
        page = next;
    }
}

} // namespace vexo::DomesticNews
