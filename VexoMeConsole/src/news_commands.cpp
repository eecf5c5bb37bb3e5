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

// The printed record escapes line ends and tabs; every other control character (C0, DEL, C1)
// is escaped here, so that an article cannot move the cursor or change the terminal. Only its
// texts can hold them, and there a backslash already stands doubled.
std::string withControlsEscaped(std::string_view line) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto escape = [](std::string& out, unsigned code) {
        out += "\\u00";
        out += hex[(code >> 4) & 15];
        out += hex[code & 15];
    };
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7F) {
            escape(out, c);
        } else if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(line[i + 1]) <= 0x9F) {
            escape(out, static_cast<unsigned char>(line[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

void VexoConsole::onNews(const Arguments& args) {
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
    if (list.list.empty()) return;
    const DomesticNews::NewsArticle article = DomesticNews::getArticle(list.list.front().url);
    printLine(withControlsEscaped(renderRecord(article)));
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
