#include <gtest/gtest.h>

#include <string>

#include "vexome/common/html_decoding.hpp"
#include "vexome/common/utf8.hpp"

namespace vexo {
namespace {

std::string utf8(char32_t scalar) {
    std::string text;
    appendUtf8(text, scalar);
    return text;
}

TEST(HtmlDecoded, ReferencesDecodeOnceAndTheRestStaysAsWritten) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"no ampersand here", "no ampersand here"},
        {"&#65;&#x41;&#X41;&#x6a;&#x6A;", "AAAjj"},
        {"&#+65;", "A"},
        {"&#0;", std::string(1, '\0')},
        {"&#-0;", std::string(1, '\0')},
        {"&#x10FFFF;", utf8(0x10FFFF)},
        {"&#xD7FF;&#xE000;", utf8(0xD7FF) + utf8(0xE000)},
        // Not decoded: no digits, a digit outside the base, beyond Unicode, a surrogate, beyond
        // 32 bits, a minus before a value.
        {"&#;&#x;&#X;", "&#;&#x;&#X;"},
        {"&#6a;&#x6g;&#+;", "&#6a;&#x6g;&#+;"},
        {"&#x110000;&#1114112;", "&#x110000;&#1114112;"},
        {"&#xD800;&#xDFFF;&#55296;", "&#xD800;&#xDFFF;&#55296;"},
        {"&#4294967296;&#x100000000;&#4294967295;", "&#4294967296;&#x100000000;&#4294967295;"},
        {"&#-65;&#- 0;", "&#-65;&#- 0;"},
        // One pass: what a reference gives is not looked at again.
        {"&amp;lt;", "&lt;"},
        {"&amp;#65;", "&#65;"},
        // No ";" after an "&": the rest stays whatever it holds.
        {"AT&T &amp", "AT&T &amp"},
        {"x &amp; y & z", "x & y & z"},
        // A bare "&" takes everything to the next ";" as its candidate.
        {"M&A 회사 &amp; 기관; &lt;", "M&A 회사 &amp; 기관; <"},
        // Names: exact case, known names only.
        {"&Amp;&AMP;&amp;", "&Amp;&&"},
        {"&nosuchname;&;", "&nosuchname;&;"},
        {"&quot;&lt;&gt;&nbsp;&hellip;", "\"<>" + utf8(0xA0) + utf8(0x2026)},
        {"&CounterClockwiseContourIntegral;", utf8(0x2233)},
        // Names whose standard value is two code points, and the two left out.
        {"&fjlig;&NotEqualTilde;&bsolhsub;&suphsol;", "&fjlig;&NotEqualTilde;&bsolhsub;&suphsol;"},
        // The values that differ from the standard's, "&race;" among them.
        {"&OverBar;", utf8(0x00AF)},
        {"&UnderBar;", utf8(0x0332)},
        {"&epsiv;", utf8(0x03B5)},
        {"&varepsilon;", utf8(0x03B5)},
        {"&epsi;", utf8(0x03F5)},
        {"&phiv;", utf8(0x03C6)},
        {"&varphi;", utf8(0x03C6)},
        {"&ohm;", utf8(0x2126)},
        {"&angst;", utf8(0x212B)},
        {"&race;", utf8(0x29DA)},
        {"삼성&#51204;자 &lt;005930&gt;", "삼성전자 <005930>"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(htmlDecoded(input), expected) << input;
}

TEST(HtmlDecoded, NumericStepReadsBothBases) {
    EXPECT_EQ(html::decodeNumeric("41", 16), U'A');
    EXPECT_EQ(html::decodeNumeric("41", 10), U')');
    EXPECT_EQ(html::decodeNumeric("", 10), std::nullopt);
    EXPECT_EQ(html::decodeNumeric("ff", 10), std::nullopt);
    EXPECT_EQ(html::decode("&amp"), std::nullopt);
    EXPECT_EQ(html::decode("&amp;"), U'&');
}

} // namespace
} // namespace vexo
