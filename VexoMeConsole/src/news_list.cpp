/*
 * Stores a day's headlines as one JSON file and reads them back; both directions take the path
 * from newsListUrl, so they agree on it.
 */
#include "news_list.hpp"

#include <nlohmann/json.hpp>

#include "data_paths.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/path_parts.hpp"
#include "vexome/common/url_codec.hpp" // the headlines' addresses

namespace vexo {

namespace {

// Outside its texts the document holds no "/", so every one of them stands in a text.
std::string withEscapedSlashes(const std::string& json) {
    // "a/b" becomes "a\/b". JSON defines "\/" as another spelling of "/", so reading needs no step
    // to undo this.
    std::string escaped;
    escaped.reserve(json.size() + json.size() / 8);
    for (char c : json) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

std::filesystem::path newsListUrl(const std::string& day) {
    // The day is checked before it becomes part of a path, so a refused one leaves no folder
    // behind.
    const std::string folder = "data-news/" + requirePathPart(day, PathPart::date);
    const auto url = workingFileUrl(folder + "/list.json");
    createSubpath(folder);
    return url;
}

void writeNewsList(const NewsList& list, Date day) {
    const auto path = newsListUrl(yyyyMMdd(day));
    const std::string json = encodeJson(list).dump();
    writeFileAtomically(path, withEscapedSlashes(json));
}

NewsList readNewsList(Date day) {
    const auto path = newsListUrl(yyyyMMdd(day));
    return decodeJson<NewsList>(std::string_view(readWholeFile(path)));
}

} // namespace vexo

VEXO_RECORD_CODEC(vexo::NewsList);
