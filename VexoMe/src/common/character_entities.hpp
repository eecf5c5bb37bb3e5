#pragma once

// The named character references htmlDecoded knows (generated: character_entities.cpp).

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace vexo::html {

struct CharacterEntity {
    std::string_view name; // "&name;" as written in HTML, letter case significant
    char32_t value;
};

std::span<const CharacterEntity> characterEntityList();

} // namespace vexo::html
