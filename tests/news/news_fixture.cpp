/*
 * Builds the portal's list page markup and sets up the loopback server that hands it out. The
 * constructor points both news services at one server, whose fallback answers from the pages set
 * by listPages. Pages and pauses are read and written under one mutex, since answering and testing
 * may happen on different threads.
 */
#include "news/news_fixture.hpp"

#include "vexome/news/news_requests.hpp"

namespace vexo::testing {

std::string listPage(const std::vector<ListItem>& items, const std::vector<std::string>& pageLinks, bool nextGroup) {
    std::string page = "<html><body><div class=\"list_body newsflash_body\"><ul class=\"type02\">\n";
    for (const ListItem& item : items) {
        // No space between the closing quote and class=: the parser looks for a link's end in just
        // this form. Texts go in unescaped, so a test can write references or broken links itself.
        page += "<li ><a href=\"" + item.link + "\"class=\"nclicks(fls.list)\">" + item.title +
                "</a> <span class=\"writing\">" + item.press + "</span> <span class=\"date\">1분전</span></li>\n";
    }
    page += "</ul></div><div class=\"paging\">";
    for (const std::string& link : pageLinks)
        page += "<a href=\"?mode=LSD&amp;page=" + link + "\" class=\"nclicks(fls.page)\">" + link + "</a>";
    // Has to follow the page links, since parsePages ignores a next-group link before the last of
    // them.
    if (nextGroup) page += "<a href=\"?mode=LSD&amp;page=next\" class=\"next nclicks(fls.page)\">다음</a>";
    return page + "</div></body></html>";
}

NewsServers::NewsServers() {
    pointServicesAt({{"newsList", portal.baseUrl()}, {"newsArticle", portal.baseUrl()}});
    portal.fallback([this](const RecordedRequest& request) {
        if (request.path != DomesticNews::listPath) return ScriptedAnswer{404, "not found", "text/html"};
        std::lock_guard lock(mutex_);
        const auto page = request.queryItem("page");
        const auto found = page ? pages_.find(std::stoll(*page)) : pages_.end();
        if (found != pages_.end()) return found->second;
        return page && endless_ ? endless_(std::stoll(*page)) : htmlAnswer(listPage({}));
    });
}

void NewsServers::listPages(std::map<std::int64_t, ScriptedAnswer> pages,
                            std::function<ScriptedAnswer(std::int64_t)> endless) {
    // Replaces both, so a call without endless also drops one set earlier.
    std::lock_guard lock(mutex_);
    pages_ = std::move(pages);
    endless_ = std::move(endless);
}

std::vector<RecordedRequest> NewsServers::listRequests() const {
    std::vector<RecordedRequest> list;
    for (auto& request : portal.requests())
        if (request.path == DomesticNews::listPath) list.push_back(request);
    return list;
}

std::vector<std::string> NewsServers::printed() const { return printed_.lines(); }

std::vector<std::chrono::nanoseconds> NewsServers::pauses() const {
    std::lock_guard lock(mutex_);
    return pauses_;
}

} // namespace vexo::testing
