/*
 * Defines an order row with a required code, an optional note and a coded side, plus whole-file
 * helpers that work in binary, so line endings written come back unchanged.
 */
#pragma once

// A small CSV row record and file helpers shared by the CSV table tests.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "vexome/common/codes.hpp"
#include "vexome/common/record.hpp"

namespace csvtest {

enum class Side { sell, buy };
// The parameter's value is never read; its type alone selects this overload.
constexpr auto codeTable(Side) {
    return vexo::makeCodeTable<Side>("Side", {{Side::sell, "sell", "01"}, {Side::buy, "buy", "02"}});
}

struct Order {

    bool operator==(const Order&) const = default;

    VEXO_RECORD(Order, "Order",
        (std::string, code, "code"),
        (std::optional<std::string>, note, "note"),
        (Side, side, "side"))
};

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

} // namespace csvtest
