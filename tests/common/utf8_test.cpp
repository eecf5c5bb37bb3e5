#include "vexome/common/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each text whole: whether it is well-formed, and for one that is not, what replacing gives (a
// well-formed text is kept as it is). A well-formed text decodes code point by code point and
// encodes back to itself; one that is not has a place where decoding stops.
TEST(Utf8, StrictValidationDecodingAndReplacement) {
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    struct Case {
        std::string text;
        bool valid;
        std::string replaced = {};
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"한글 종목", true},
        {"\xF0\x9F\x98\x80", true},           // U+1F600
        {"\xF4\x8F\xBF\xBF", true},           // U+10FFFF
        {"\xC0\xAF", false, r + r},           // overlong '/'
        {"\xE0\x80\xAF", false, r + r + r},   // overlong '/'
        {"\xF0\x80\x80\xAF", false, r + r + r + r}, // overlong '/'
        {"\xED\xA0\x80", false, r + r + r},   // surrogate U+D800
        {"\xF4\x90\x80\x80", false, r + r + r + r}, // above U+10FFFF
        {"\xF5\x80\x80\x80", false, r + r + r + r},
        {"\xE2\x82", false, r + r},           // cut short
        {"\x80", false, r},                   // lone continuation
        {"a\xFF", false, "a" + r},
        {std::string("a\0b", 3), true},
        // The least and greatest of each length.
        {"\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80", true},
        {"\xED\x9F\xBF", true}, // U+D7FF, just below the surrogates
        // Whole words of ASCII are skipped at once: sequences right after, across and at the
        // end of them.
        {"abcdefgh한글", true},
        {"abcdefg한", true},
        {"abcdefgh\xE2\x82", false, "abcdefgh" + r + r},
        {"abcdefg\xC2", false, "abcdefg" + r},
        {"abcdefghijklmno\x80", false, "abcdefghijklmno" + r},
        {"abcdefgh\xED\xA0\x80ijklmnop", false, "abcdefgh" + r + r + r + "ijklmnop"},
    };
    for (const auto& [text, valid, replaced] : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(vexo::isValidUtf8(text), valid);
        EXPECT_EQ(vexo::withInvalidUtf8Replaced(text), valid ? text : replaced);
        std::string encoded;
        std::size_t at = 0;
        while (const auto decoded = vexo::decodeUtf8At(text, at)) {
            EXPECT_EQ(vexo::utf8SequenceLength(text, at), decoded->length);
            vexo::appendUtf8(encoded, decoded->value);
            at += decoded->length;
        }
        EXPECT_EQ(at == text.size(), valid);
        EXPECT_EQ(encoded, text.substr(0, at));
    }
}

} // namespace
