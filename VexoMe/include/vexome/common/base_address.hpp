#pragma once

#include <optional>
#include <string_view>

namespace vexo {

// "scheme://host[:port]" taken apart by a plain scan: outside text of any length must not cost
// more than one pass over it.
struct BaseAddress {
    std::string_view scheme; // "http", "https" or "ws", as written
    std::string_view host;   // letters, digits, "." and "-", or an IPv6 literal in brackets
    std::string_view port;   // one to five digits; empty when there is none
};

// The parts of a text that is exactly a base address, nothing before or after it.
std::optional<BaseAddress> splitBaseAddress(std::string_view text);
// The same for a plain WebSocket base address, "ws://host[:port]" (scheme "ws").
std::optional<BaseAddress> splitWebSocketAddress(std::string_view text);

// "localhost", "[::1]" or an IPv4 address of the form 127.d.d.d (one to three digits each).
bool isLoopbackHost(std::string_view host);

} // namespace vexo
