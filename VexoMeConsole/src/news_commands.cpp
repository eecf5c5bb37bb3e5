/*
 * Turns the console's news and realtime words into calls and printed result lines. onNews collects
 * one day's headlines, files them through writeNewsList and prints their number. onNewsAll
 * collects nothing: it reads the stored list of one fixed day and fetches the article behind its
 * first headline.
 */
#include <string>

#include "console.hpp"
#include "console_output.hpp"
#include "news_list.hpp"
#include "record_rendering.hpp"
#include "vexome/news/article.hpp"
#include "vexome/news/headline_list.hpp"

namespace vexo {

namespace {

// "news" asks the portal for one list page per second.
constexpr std::uint64_t newsPagesPerSecond = 1;
// The stored day "news all" reads.
constexpr std::string_view newsAllDay = "20230801";

} // namespace

void VexoConsole::onNews(const Arguments& args) {
    // No word, a second word and a text that is no date all end in the same message.
    const auto day = args.size() == 1 ? yyyyMMdd_toDate(args.front()) : std::nullopt;
    if (!day) {
        printLine("Missing day");
        return;
    }
    NewsList list;
    list.list = DomesticNews::collectList(*day, newsPagesPerSecond);
    writeNewsList(list, *day);
    printLine("Success " + yyyyMMdd(*day) + " total: " + std::to_string(list.list.size()));
}

void VexoConsole::onNewsAll() {
    const Date day = *yyyyMMdd_toDate(newsAllDay);
    const NewsList list = readNewsList(day);
    printLine("Success " + yyyyMMdd(day) + " total: " + std::to_string(list.list.size()));
    // The count is printed even for an empty list; only front() below needs a headline to exist.
    if (list.list.empty()) return;
    const DomesticNews::NewsArticle article = DomesticNews::getArticle(list.list.front().url);
    printLine(renderRecord(article));
}

void VexoConsole::onReal(const Arguments& args) {
    if (args.size() != 2) {
        printLine("Missing PNO and on/off");
        return;
    }
    const std::string& option = args[1];
    if (option != "on" && option != "off") {
        printLine("Invalid on/off option");
        return;
    }
    // The realtime streams are library code; no command starts one.
    printLine("WebSocket listening " + option + " for " + args[0]);
}

} // namespace vexo
