/*
 * Checks that a text can stand as a URL or relative reference and finds its parts by position,
 * without decoding or changing it. Url::parse lets a text in only after isValidAddress, which uses
 * schemeLength and partsOf to see where colons and brackets may stand. Url::path runs partsOf
 * again on the stored text at each call.
 */
#include "vexome/common/url.hpp"

#include <array>
#include <cctype>

#include "vexome/common/errors.hpp"
#include "vexome/common/record.hpp"

namespace vexo {

namespace {

constexpr bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// One look-up a byte: a link may be as long as the page that carries it.
constexpr std::array<bool, 256> addressCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = isAlpha(static_cast<char>(c)) || isDigit(static_cast<char>(c));
    for (char c : std::string_view("-._~:/?#[]@!$&'()*+,;=%")) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool isAddressCharacter(char c) { return addressCharacters[static_cast<unsigned char>(c)]; }

// The length of "scheme:" at the start, 0 when the text starts with no scheme.
std::size_t schemeLength(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return 0;
    if (text.substr(0, colon).find_first_of("/?#") != std::string_view::npos) return 0;
    if (!isAlpha(text.front())) return 0;
    for (char c : text.substr(0, colon))
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return 0;
    return colon + 1;
}

struct Parts {
    std::size_t authorityBegin = 0, authorityEnd = 0; // equal when there is no authority
    std::size_t pathBegin = 0, pathEnd = 0;
};

Parts partsOf(std::string_view text) {
    Parts parts;
    std::size_t at = schemeLength(text);
    if (text.substr(at).starts_with("//")) {
        parts.authorityBegin = at + 2;
        parts.authorityEnd = text.find_first_of("/?#", parts.authorityBegin);
        if (parts.authorityEnd == std::string_view::npos) parts.authorityEnd = text.size();
        at = parts.authorityEnd;
    } else {
        // Both land after the scheme, so that code cutting from authorityEnd still gets the whole
        // remainder.
        parts.authorityBegin = parts.authorityEnd = at;
    }
    parts.pathBegin = at;
    parts.pathEnd = text.find_first_of("?#", at);
    if (parts.pathEnd == std::string_view::npos) parts.pathEnd = text.size();
    return parts;
}

bool isValidAddress(std::string_view text) {
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isAddressCharacter(text[i])) return false;
        // The length test comes first, so that a "%" in the last two places fails before the
        // digits after it are read.
        if (text[i] == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))) return false;
    }
    const std::size_t hash = text.find('#');
    if (hash != std::string_view::npos && text.find('#', hash + 1) != std::string_view::npos) return false;
    // Without a scheme, a colon in the first segment would read as one.
    const std::size_t scheme = schemeLength(text);
    if (scheme == 0) {
        const std::size_t colon = text.find(':');
        // Refuses "1a:b", whose start is no scheme, but lets "a/b:c" through because its colon
        // comes after a slash.
        if (colon != std::string_view::npos && text.substr(0, colon).find_first_of("/?#") == std::string_view::npos)
            return false;
    }
    const Parts parts = partsOf(text);
    const std::string_view authority = text.substr(parts.authorityBegin, parts.authorityEnd - parts.authorityBegin);
    const std::string_view rest = text.substr(parts.authorityEnd);
    // Brackets are allowed in the authority alone; without one, rest is everything after the
    // scheme.
    if (rest.find('[') != std::string_view::npos || rest.find(']') != std::string_view::npos) return false;
    const std::size_t open = authority.find('[');
    if (open == std::string_view::npos) return authority.find(']') == std::string_view::npos;
    const std::size_t close = authority.find(']');
    // One bracketed host, after any user part, before any port.
    if (close == std::string_view::npos || close < open) return false;
    if (authority.find('[', open + 1) != std::string_view::npos || authority.find(']', close + 1) != std::string_view::npos)
        return false;
    if (open > 0 && authority[open - 1] != '@') return false;
    // "[::1]" and "[::1]:80" pass, "[::1]x" does not. The size test must come first, as it guards
    // the index.
    return close + 1 == authority.size() || authority[close + 1] == ':';
}

} // namespace

std::optional<Url> Url::parse(std::string_view text) {
    if (!isValidAddress(text)) return std::nullopt;
    return Url(std::string(text));
}

// A null path is allowed and gives the error an empty path text.
void throwInvalidUrl(const JsonPath* path) {
    throw DecodingError(DecodingError::Case::dataCorrupted, path ? path->text() : std::string(), "Invalid URL string.");
}

// The static lives until the program exits, so a caller may keep the reference.
const std::string& Url::noText() noexcept {
    static const std::string none;
    return none;
}

std::string_view Url::path() const {
    const std::string_view address = text();
    const Parts parts = partsOf(address);
    return address.substr(parts.pathBegin, parts.pathEnd - parts.pathBegin);
}

} // namespace vexo
