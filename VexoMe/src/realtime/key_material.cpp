#include "vexome/realtime/key_material.hpp"

#include <nlohmann/json.hpp>

namespace vexo::Domestic {

namespace {

constexpr std::string_view hiddenMark = "<hidden>";

bool hasOutput(std::string_view json) {
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    // A brace inside a string value cuts a text where its braces say, not where it ends: a piece
    // that is no JSON at all cannot be judged, so naming "iv" or "key" is enough.
    if (parsed.is_discarded())
        return json.find("\"iv\"") != std::string_view::npos || json.find("\"key\"") != std::string_view::npos;
    if (!parsed.is_object()) return false;
    const auto body = parsed.find("body");
    return body != parsed.end() && body->is_object() && body->contains("output");
}

} // namespace

std::string keyMaterialHidden(std::string_view text) {
    std::string shown;
    std::size_t copiedUpTo = 0;
    std::size_t depth = 0;
    std::size_t start = 0;
    for (std::size_t at = text.find_first_of("{}"); at != std::string_view::npos; at = text.find_first_of("{}", at + 1)) {
        if (text[at] == '{') {
            if (depth++ == 0) start = at;
            continue;
        }
        if (depth == 0) {
            // The end of a JSON text that began in an earlier message.
            shown += hiddenMark;
            copiedUpTo = at + 1;
            continue;
        }
        if (--depth == 0 && hasOutput(text.substr(start, at + 1 - start))) {
            shown.append(text.substr(copiedUpTo, start - copiedUpTo));
            shown += hiddenMark;
            copiedUpTo = at + 1;
        }
    }
    if (depth > 0) {
        shown.append(text.substr(copiedUpTo, start - copiedUpTo));
        shown += hiddenMark;
        return shown;
    }
    shown.append(text.substr(copiedUpTo));
    return shown;
}

bool carriesKeyMaterial(std::string_view text) { return keyMaterialHidden(text) != text; }

} // namespace vexo::Domestic
