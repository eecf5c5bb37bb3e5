/*
 * Checks how a securities report's groups are sorted into typed payloads by their title. A test
 * wraps group() values in a JSON answer, decodes it with the decoder that kindNamed finds for a
 * report kind, and inspects the resulting (title, payload) pairs. The payload's kind() tells which
 * case was selected and its row vector what was read, so the tests cover both the choice and the
 * rows. The last test calls composedHangul on its own, without a decoder.
 */
#include <gtest/gtest.h>

#include "disclosure/securities_fixtures.hpp"
#include "vexome/common/hangul.hpp"

namespace vexo::testing::securities {
namespace {

using namespace DomesticDart;

// The row type differs by case, so the generic lambda is instantiated for each alternative and
// visit runs the one for the vector now held.
std::size_t rowCount(const SecuritiesReportItem& payload) {
    return std::visit([](const auto& rows) { return rows.size(); }, payload.rows);
}

// The title is the same in every selection and only the kind changes, so a lookup by title alone
// could not pass: "일반사항" must give general1 for a merger but general3 for debt.
TEST(SecuritiesTitles, GeneralMattersSelectTheKindsOwnRecord) {
    struct Selection {
        std::string kind;
        json row;
        Case expected;
    };
    const std::vector<Selection> selections{
        {"exchange", general1Row(), Case::general1},  {"merger", general1Row(), Case::general1},
        {"division", general1Row(), Case::general1},  {"entrusted", general2Row(), Case::general2},
        {"equity", general2Row(), Case::general2},    {"debt", general3Row(), Case::general3},
    };
    for (const auto& selection : selections) {
        SCOPED_TRACE(selection.kind);
        const auto groups = kindNamed(selection.kind).decode(answer({group("일반사항", json::array({selection.row}))}));
        // Fatal, because the next lines index groups[0]. A failure here also ends the loop, so
        // later selections do not run.
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].first, "일반사항");
        EXPECT_EQ(groups[0].second.kind(), selection.expected);
        EXPECT_EQ(rowCount(groups[0].second), 1u);
    }
}

// Walks the decoder's title tables instead of a copied list, so a title added to one of them is
// covered without touching this loop. The expected case comes from the same entry, which makes
// this a check that decoding agrees with the tables.
TEST(SecuritiesTitles, EveryTitleOfEveryTableSelectsItsCase) {
    struct Entry {
        std::string kind;
        std::span<const SecuritiesTitle> titles;
    };
    const std::vector<Entry> tables{{"merger", securities_titles::reorganizationTitles},
                                    {"entrusted", securities_titles::entrustedSecurityTitles},
                                    {"debt", securities_titles::debtSecurityTitles},
                                    {"equity", securities_titles::equitySecurityTitles}};
    for (const auto& [kind, titles] : tables)
        for (const auto& [title, payload] : titles) {
            SCOPED_TRACE(kind + " " + std::string(title));
            // An empty list is enough to select a case, which spares a row fixture for each record
            // type.
            const auto groups = kindNamed(kind).decode(answer({group(std::string(title), json::array())}));
            ASSERT_EQ(groups.size(), 1u);
            EXPECT_EQ(groups[0].second.kind(), payload);
            EXPECT_EQ(rowCount(groups[0].second), 0u);
        }
    // Written out by hand, unlike the loop's expectations. Appending a title to the equity table
    // makes these two lines fail until they name the new last entry.
    EXPECT_EQ(securities_titles::equitySecurityTitles.back().title, "일반청약자환매청구권");
    EXPECT_EQ(securities_titles::equitySecurityTitles.back().payload, Case::redemptionClaim);
}

TEST(SecuritiesTitles, AnUnknownTitleGivesNoRowsAndLeavesTheListUnread) {
    struct Unknown {
        std::string name;
        std::string kind;
        json group;
    };
    // Lists that are a string, null or the number 3 show that the list is not parsed under an
    // unknown title. The two rows with a blank use a title that "entrusted" does know and a valid
    // record, so the blank alone makes them unknown: titles are not trimmed.
    const std::vector<Unknown> unknowns{
        {"another kind's title, no list", "debt", {{"title", "증권의종류"}}},
        {"another kind's title, garbage list", "debt", group("발행증권", "garbage")},
        {"another kind's title, other rows", "debt", group("발행증권", json::array({stockRow(), {{"x", 1}}}))},
        {"null list", "debt", group("증권의종류", nullptr)},
        {"leading blank", "entrusted", group(" 일반사항", json::array({general2Row()}))},
        {"trailing blank", "entrusted", group("일반사항 ", json::array({general2Row()}))},
        {"empty title", "merger", group("", 3)},
    };
    for (const auto& unknown : unknowns) {
        SCOPED_TRACE(unknown.name);
        const auto groups = kindNamed(unknown.kind).decode(answer({unknown.group}));
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].first, unknown.group["title"].get<std::string>());
        EXPECT_EQ(groups[0].second, SecuritiesReportItem{});
        // An unknown title leaves the default item, whose kind() also reads general1. That value
        // is therefore no proof that a title matched.
        EXPECT_EQ(groups[0].second.kind(), Case::general1);
    }
}

// For a division, general matters select general1, which is also the default. With no rows the two
// payloads compare equal, so code that must tell them apart has to look at the title.
TEST(SecuritiesTitles, OnlyTheTitleTellsAnUnknownGroupFromEmptyGeneralMatters) {
    const auto groups = kindNamed("division").decode(answer({group("기타사항", json::object()), group("일반사항", json::array())}));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].second, groups[1].second);
    EXPECT_EQ(groups[0].first, "기타사항");
    EXPECT_EQ(groups[1].first, "일반사항");
}

// "매출인에관한사항" with every syllable as its conjoining jamo.
const std::string decomposedSalesperson =
    "\u1106\u1162\u110E\u116E\u11AF\u110B\u1175\u11AB\u110B\u1166\u1100\u116A\u11AB\u1112\u1161\u11AB\u1109\u1161"
    "\u1112\u1161\u11BC";

// The two spellings are different byte strings, so a plain comparison would leave the default
// general1 here instead of salesperson.
TEST(SecuritiesTitles, DecomposedHangulSelectsLikeItsPrecomposedForm) {
    const auto groups = kindNamed("debt").decode(answer({group(decomposedSalesperson, json::array({salesPersonRow()}))}));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].second.kind(), Case::salesperson);
    EXPECT_EQ(rowCount(groups[0].second), 1u);
    EXPECT_EQ(groups[0].first, decomposedSalesperson); // kept as read
}

TEST(SecuritiesTitles, GroupsOfOneTitleStayApartInOrder) {
    json second = purposeRow();
    second["amt"] = "7,000";
    const auto groups = kindNamed("entrusted").decode(
        answer({group("자금의사용목적", json::array({purposeRow()})), group("자금의사용목적", json::array({second}))}));
    ASSERT_EQ(groups.size(), 2u);
    // Both results must be set before the lines below dereference them. The amounts then show that
    // the second group neither replaced the first nor was merged into it.
    ASSERT_TRUE(groups[0].second.capitalUsePurpose() && groups[1].second.capitalUsePurpose());
    EXPECT_EQ(groups[0].second.capitalUsePurpose()->at(0).amount, "25,000,000,000");
    EXPECT_EQ(groups[1].second.capitalUsePurpose()->at(0).amount, "7,000");
}

TEST(SecuritiesTitles, RowsKeepTheAnswersOrder) {
    json first = stockRow(), second = stockRow(), third = stockRow();
    first["kndn"] = "1";
    second["kndn"] = "2";
    third["kndn"] = "3";
    const auto groups = kindNamed("exchange").decode(answer({group("발행증권", json::array({first, second, third}))}));
    ASSERT_EQ(groups.size(), 1u);
    const auto* rows = groups[0].second.issuedStock();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    // The rows differ only in "kndn", so joining the kinds shows the order at once: swapping the
    // first two would give "213".
    EXPECT_EQ((*rows)[0].kind + (*rows)[1].kind + (*rows)[2].kind, "123");
}

// A syllable is 0xAC00 + (leading * 21 + vowel) * 28 + final. For U+1112 U+1161 U+11C2 the indices
// are 18, 0 and 27, so 44032 + 378 * 28 + 27 = 54643, which is U+D573. A syllable can take a final
// only when its offset from 0xAC00 divides by 28, which U+AC01 fails.
TEST(SecuritiesTitles, HangulCompositionFollowsUnicodesArithmetic) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {decomposedSalesperson, "매출인에관한사항"},
        {"매출인에관한사항", "매출인에관한사항"},
        {"\u1100\u1161", "가"},             // leading and vowel
        {"\uAC00\u11A8", "각"},             // open syllable and final
        {"\uAC01\u11A8", "\uAC01\u11A8"},   // a closed syllable takes no second final
        {"\u1100\u11A8", "\u1100\u11A8"},   // a final needs a vowel before it
        {"\u1161\u1100", "\u1161\u1100"},   // a vowel first composes nothing
        {"\u1112\u1161\u11C2", "핳"},       // the last final
        {"\u1112\u1175\u11C3", "히\u11C3"}, // beyond the last final
        {" a-1,", " a-1,"},
        {"\xE1\x84", "\xE1\x84"}, // cut UTF-8 is left as it is
    };
    for (const auto& [text, composed] : cases) EXPECT_EQ(composedHangul(text), composed) << text;
}

} // namespace
} // namespace vexo::testing::securities
