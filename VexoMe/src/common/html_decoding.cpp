#include "vexome/common/html_decoding.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vexome/common/utf8.hpp"

#include "character_entities.hpp"

namespace vexo {

namespace html {

namespace {

// The named references by hash, open addressing in a power-of-two table: a lookup hashes a few
// bytes and compares one or two names, cheaper than a general map where titles hold a reference
// every dozen bytes.
class EntityTable {
public:
    EntityTable() {
        const auto list = characterEntityList();
        while (slots_.size() < list.size() * 2) slots_.resize(slots_.empty() ? 1024 : slots_.size() * 2);
        mask_ = slots_.size() - 1;
        for (const CharacterEntity& entity : list) {
            std::size_t at = hash(entity.name) & mask_;
            while (slots_[at].name.data()) at = (at + 1) & mask_;
            slots_[at] = entity;
            longest_ = std::max(longest_, entity.name.size());
        }
    }

    std::optional<char32_t> find(std::string_view name) const {
        // No name is longer than the longest one: a long stretch is not hashed at all.
        if (name.size() > longest_) return std::nullopt;
        for (std::size_t at = hash(name) & mask_; slots_[at].name.data(); at = (at + 1) & mask_)
            if (sameName(slots_[at].name, name)) return slots_[at].value;
        return std::nullopt;
    }

private:
    static std::size_t hash(std::string_view name) {
        std::uint32_t value = 2166136261u; // FNV-1a
        for (char c : name) value = (value ^ static_cast<unsigned char>(c)) * 16777619u;
        return value;
    }

    // Names are a few bytes long: a plain loop beats a call to memcmp.
    static bool sameName(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    std::vector<CharacterEntity> slots_;
    std::size_t mask_ = 0;
    std::size_t longest_ = 0;
};

// Built on the first named lookup, once per process (a function-local static is safe under
// concurrent first use), and only read afterwards.
const EntityTable& characterEntities() {
    static const EntityTable table;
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
    return characterEntities().find(candidate);
}

} // namespace html

namespace {

// References stand a few bytes apart in titles: those bytes are looked at one by one before
// memchr takes over.
const char* nextByte(const char* from, const char* end, char byte) {
    const char* near = from + std::min<std::ptrdiff_t>(end - from, 16);
    for (const char* at = from; at < near; ++at)
        if (*at == byte) return at;
    return static_cast<const char*>(std::memchr(near, byte, static_cast<std::size_t>(end - near)));
}

} // namespace

std::string htmlDecoded(std::string_view text) {
    if (text.empty()) return {};
    const char* const end = text.data() + text.size();
    const char* at = text.data();
    const char* ampersand = static_cast<const char*>(std::memchr(at, '&', text.size()));
    if (!ampersand) return std::string(text);
    // No reference is shorter than what it stands for ("&lt;" is 4 bytes, U+10FFFF as "&#x10FFFF;"
    // 10), so the output fits in the input's size.
    std::string output(text.size(), '\0');
    char* out = output.data();
    // Most stretches between references are short: byte by byte, without a call.
    const auto copy = [&out](const char* from, const char* to) {
        const auto size = static_cast<std::size_t>(to - from);
        if (size > 16) {
            std::memcpy(out, from, size);
            out += size;
        } else {
            while (from < to) *out++ = *from++;
        }
    };
    while (ampersand) {
        copy(at, ampersand);
        const char* semicolon = nextByte(ampersand, end, ';');
        if (!semicolon) {
            at = ampersand;
            break;
        }
        at = semicolon + 1;
        if (const auto character = html::decode(std::string_view(ampersand, static_cast<std::size_t>(at - ampersand)))) {
            out += encodeUtf8(*character, out);
        } else {
            copy(ampersand, at);
        }
        ampersand = nextByte(at, end, '&');
    }
    copy(at, end);
    output.resize(static_cast<std::size_t>(out - output.data()));
    return output;
}

} // namespace vexo
