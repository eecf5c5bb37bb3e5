#include "vexome/common/html_decoding.hpp"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "character_entities.hpp"

namespace vexo {

namespace html {

namespace {

// Built on the first named lookup, once per process (a function-local static is safe under
// concurrent first use), and only read afterwards.
const std::unordered_map<std::string_view, char32_t>& characterEntities() {
    static const auto table = [] {
        std::unordered_map<std::string_view, char32_t> map;
        const auto list = characterEntityList();
        map.reserve(list.size());
        for (const CharacterEntity& entity : list) map.emplace(entity.name, entity.value);
        return map;
    }();
    return table;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

} // namespace

std::optional<char32_t> decodeNumeric(std::string_view digits, int base) {
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = digitValue(c);
        if (digit >= base) return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > UINT32_MAX) return std::nullopt;
    }
    if (negative && value != 0) return std::nullopt;
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(value);
}

std::optional<char32_t> decode(std::string_view candidate) {
    if (candidate.size() < 2 || candidate.front() != '&' || candidate.back() != ';') return std::nullopt;
    if (candidate.starts_with("&#x") || candidate.starts_with("&#X"))
        return decodeNumeric(candidate.substr(3, candidate.size() - 4), 16);
    if (candidate.starts_with("&#")) return decodeNumeric(candidate.substr(2, candidate.size() - 3), 10);
    // No name is longer than the longest one: a long stretch is not hashed at all.
    if (candidate.size() > longestCharacterEntity()) return std::nullopt;
    const auto& table = characterEntities();
    const auto found = table.find(candidate);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

void appendUtf8(std::string& out, char32_t scalar) {
    const auto byte = [](std::uint32_t value) { return static_cast<char>(static_cast<unsigned char>(value)); };
    const auto code = static_cast<std::uint32_t>(scalar);
    if (code < 0x80) {
        out += byte(code);
    } else if (code < 0x800) {
        out += byte(0xC0 | (code >> 6));
        out += byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += byte(0xE0 | (code >> 12));
        out += byte(0x80 | ((code >> 6) & 0x3F));
        out += byte(0x80 | (code & 0x3F));
    } else {
        out += byte(0xF0 | (code >> 18));
        out += byte(0x80 | ((code >> 12) & 0x3F));
        out += byte(0x80 | ((code >> 6) & 0x3F));
        out += byte(0x80 | (code & 0x3F));
    }
}

} // namespace html

std::string htmlDecoded(std::string_view text) {
    if (text.empty()) return {};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    const char* ampersand = static_cast<const char*>(std::memchr(at, '&', text.size()));
    if (!ampersand) return std::string(text);
    std::string output;
    output.reserve(text.size());
    while (ampersand) {
        output.append(at, ampersand);
        const auto* semicolon = static_cast<const char*>(std::memchr(ampersand, ';', static_cast<std::size_t>(end - ampersand)));
        if (!semicolon) {
            at = ampersand;
            break;
        }
        const std::string_view candidate(ampersand, static_cast<std::size_t>(semicolon + 1 - ampersand));
        if (const auto character = html::decode(candidate)) html::appendUtf8(output, *character);
        else output.append(candidate);
        at = semicolon + 1;
        ampersand = static_cast<const char*>(std::memchr(at, '&', static_cast<std::size_t>(end - at)));
    }
    output.append(at, end);
    return output;
}

} // namespace vexo
