/*
 * Splits addresses into scheme, host and port under strict rules, and tells whether a host is a
 * loopback one. Both public split functions share splitWithScheme and differ in the schemes they
 * accept. Text after the host must be a port or nothing, so a path or even a trailing slash gives
 * nullopt.
 */
#include "vexome/common/base_address.hpp"

#include <algorithm>

namespace vexo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isHostCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
}

// True for empty text, so callers test for that themselves.
bool allOf(std::string_view text, bool (*test)(char)) { return std::all_of(text.begin(), text.end(), test); }

std::optional<BaseAddress> splitWithScheme(std::string_view text, bool (*acceptedScheme)(std::string_view)) {
    BaseAddress parts;
    const std::size_t separator = text.find("://");
    if (separator == std::string_view::npos) return std::nullopt;
    parts.scheme = text.substr(0, separator);
    if (!acceptedScheme(parts.scheme)) return std::nullopt;
    std::string_view rest = text.substr(separator + 3);

    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view inside = rest.substr(1, close - 1);
        if (inside.empty() || !allOf(inside, [](char c) { return isHexDigit(c) || c == ':' || c == '.'; }))
            return std::nullopt;
        // The brackets stay in the host: [::1]:8080 splits into host [::1] and port 8080, and
        // isLoopbackHost compares with that bracketed form.
        parts.host = rest.substr(0, close + 1);
        rest.remove_prefix(close + 1);
    } else {
        // npos is cut down to the text's length, so without a colon the host takes everything that
        // is left.
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        parts.host = rest.substr(0, colon);
        if (parts.host.empty() || !allOf(parts.host, isHostCharacter)) return std::nullopt;
        rest.remove_prefix(colon);
    }
    if (rest.empty()) return parts;
    if (rest.front() != ':') return std::nullopt;
    // A colon with nothing after it is refused rather than read as no port.
    parts.port = rest.substr(1);
    if (parts.port.empty() || parts.port.size() > 5 || !allOf(parts.port, isDigit)) return std::nullopt;
    return parts;
}

} // namespace

std::optional<BaseAddress> splitBaseAddress(std::string_view text) {
    return splitWithScheme(text, [](std::string_view scheme) { return scheme == "http" || scheme == "https"; });
}

std::optional<BaseAddress> splitWebSocketAddress(std::string_view text) {
    return splitWithScheme(text, [](std::string_view scheme) { return scheme == "ws"; });
}

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    std::string_view rest = host.substr(4);
    for (int group = 0; group < 3; ++group) {
        const std::size_t dot = std::min(rest.find('.'), rest.size());
        const std::string_view digits = rest.substr(0, dot);
        if (digits.empty() || digits.size() > 3 || !allOf(digits, isDigit)) return false;
        const bool last = group == 2;
        if (last != (dot == rest.size())) return false;
        rest.remove_prefix(last ? dot : dot + 1);
    }
    return true;
}

} // namespace vexo
