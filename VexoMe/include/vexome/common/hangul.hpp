#pragma once

#include <string>
#include <string_view>

namespace vexo {

// The UTF-8 text with every run of conjoining Hangul jamo (leading consonant, vowel, optional
// final consonant) composed into its precomposed syllable, by Unicode's arithmetic; everything
// else, invalid UTF-8 included, is kept as it is. Two all-Hangul texts are canonically
// equivalent exactly when their composed forms are equal.
std::string composedHangul(std::string_view text);

} // namespace vexo
