/*
 * Takes decoded securities results out again in two forms, as JSON and as printed text. The first
 * test decodes an answer, encodes it and decodes that once more, expecting equal groups; the
 * second looks for the printed names of the type, the title and the payload's case.
 */
#include <gtest/gtest.h>

#include "disclosure/securities_fixtures.hpp"

namespace vexo::testing::securities {
namespace {

using namespace DomesticDart;

// Covers a known title with rows, an unknown title and a known title with an empty list in one
// answer.
TEST(SecuritiesResults, EncodingAndDecodingAgainKeepEveryGroup) {
    const auto decoded = decodedText<EntrustedSecurityResult>(
        answer({group("증권의종류", json::array({stockKindRow(), stockKindRow()})), group("기타", "unread"),
                group("일반사항", json::array())}));
    const json encoded = encodeJson(decoded);
    EXPECT_EQ(encoded["group"][0]["list"], json::array({stockKindRow(), stockKindRow()}));
    // The unknown title's list was never read: it comes back as no rows.
    EXPECT_EQ(encoded["group"][1], group("기타", json::array()));
    // Equal although the unknown group's list changed from a text to [], because both decode to no
    // rows.
    EXPECT_EQ(decodeJson<EntrustedSecurityResult>(encoded).group, decoded.group);
}

TEST(SecuritiesResults, ThePrintedFormNamesEachGroupsTitleAndCase) {
    const auto decoded = decodedText<DivisionResult>(
        answer({group("발행증권", json::array({stockRow()})), group("당사회사에관한사항", json::array())}));
    const std::string printed = describe(decoded);
    EXPECT_NE(printed.find("DomesticDart.DivisionResult(status: \"000\""), std::string::npos) << printed;
    EXPECT_NE(printed.find("Group(title: \"발행증권\", list: issuedStock([DomesticDart.StockItem(receiptNo: "
                           "\"20240910000909\", marketType: stock"),
              std::string::npos)
        << printed;
    // The case name is printed even without rows, since the title chose it and not the contents.
    EXPECT_NE(printed.find("Group(title: \"당사회사에관한사항\", list: ourCompany([]))"), std::string::npos) << printed;
}

} // namespace
} // namespace vexo::testing::securities
