/*
 * Feeds damaged securities answers to the decoders and checks that each fails at the right place
 * for the right reason. The small helpers take a good row from the fixtures and drop, replace or
 * rename one key; rowsAnswer wraps it in an answer, and expectFailures decodes it as the named
 * kind and compares the error's path and case. A missing key gives keyNotFound, a null
 * valueNotFound, a wrong JSON type typeMismatch and an unknown market code dataCorrupted.
 */
#include <gtest/gtest.h>

#include "disclosure/securities_fixtures.hpp"

namespace vexo::testing::securities {
namespace {

using namespace DomesticDart;
using Which = DecodingError::Case;

// One line of a failure table; the tables fill it by position, so the order of the fields matters.
struct Failure {
    std::string name;
    // Must be a name that kinds() lists. kindNamed throws std::invalid_argument for another, which
    // expectFailures does not catch, so a misspelt kind fails the test.
    std::string kind;
    json answer;
    // The way from the root of the answer to the bad part, with indexes from zero:
    // group[2].list[1].udtmth is that key in the second row of the third group.
    std::string path;
    Which which;
};

// Takes the row by value, as do the two helpers below, so the caller's row is left as it was.
json without(json row, const std::string& key) {
    row.erase(key);
    return row;
}

// Replaces the value when the key is there and adds the key when it is not.
json with(json row, const std::string& key, json value) {
    row[key] = std::move(value);
    return row;
}

// The value is copied out before the erase, since row[from] refers into the row. A from key the
// row lacks would not fail here: operator[] adds it as null, and the null would end up under the
// new key.
json renamed(json row, const std::string& from, const std::string& to) {
    json value = row[from];
    row.erase(from);
    row[to] = std::move(value);
    return row;
}

// One group with one row, so the paths expected for a bad field start with group[0].list[0].
json rowsAnswer(const std::string& title, json row) { return answer({group(title, json::array({std::move(row)}))}); }

void expectFailures(const std::vector<Failure>& failures) {
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        try {
            kindNamed(failure.kind).decode(failure.answer);
            // Does not throw, so the loop goes on and one run reports every line of the table that
            // decoded; the trace tells which line it was.
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.path(), failure.path);
            EXPECT_EQ(error.which(), failure.which);
        }
    }
}

// Several records share most of their keys or differ by one letter, such as slmth and slmthn or se
// and sen. Each line gives a title the row of its look-alike, and the error must name the first
// missing key in the record's order: a stock kind row under 발행증권 lacks both kndn and cnt, and kndn
// is reported.
TEST(SecuritiesFailures, LookAlikeRowsFailOnTheFirstKeyTheyLack) {
    expectFailures({
        {"kind of security for an issued security", "division", rowsAnswer("발행증권", stockKindRow()),
         "group[0].list[0].kndn", Which::keyNotFound},
        {"issued security for a kind of security", "entrusted", rowsAnswer("증권의종류", stockRow()),
         "group[0].list[0].stksen", Which::keyNotFound},
        {"debt general matters read slmth", "debt", rowsAnswer("일반사항", renamed(general3Row(), "slmth", "slmthn")),
         "group[0].list[0].slmth", Which::keyNotFound},
        {"kind of security reads slmthn", "equity", rowsAnswer("증권의종류", renamed(stockKindRow(), "slmthn", "slmth")),
         "group[0].list[0].slmthn", Which::keyNotFound},
        {"use of funds reads se", "debt", rowsAnswer("자금의사용목적", renamed(purposeRow(), "se", "sen")),
         "group[0].list[0].se", Which::keyNotFound},
        {"party company reads sen", "merger", rowsAnswer("당사회사에관한사항", renamed(ourCompanyRow(), "sen", "se")),
         "group[0].list[0].sen", Which::keyNotFound},
        {"general matters of a merger in a debt answer", "debt", rowsAnswer("일반사항", general1Row()),
         "group[0].list[0].tm", Which::keyNotFound},
    });
}

// The three general records are cut by their final key alone, so a decoder that stopped early or
// took trailing keys as optional would let them pass. The same title stands in all three lines;
// the kind decides which record is read.
TEST(SecuritiesFailures, ARowLackingOnlyItsLastKeyFails) {
    expectFailures({
        {"General1Item", "exchange", rowsAnswer("일반사항", without(general1Row(), "rpt_rcpn")),
         "group[0].list[0].rpt_rcpn", Which::keyNotFound},
        {"General2Item", "equity", rowsAnswer("일반사항", without(general2Row(), "rpt_rcpn")),
         "group[0].list[0].rpt_rcpn", Which::keyNotFound},
        {"General3Item", "debt", rowsAnswer("일반사항", without(general3Row(), "grt_amt")),
         "group[0].list[0].grt_amt", Which::keyNotFound},
    });
}

// Goes from the outside in: the answer's own keys, the group, its title and list, then rows and
// single fields. Good parts placed before the bad one prove that nothing decoded earlier is handed
// back, and that the index counts the good ones too.
TEST(SecuritiesFailures, AnyBadPartFailsTheWholeAnswer) {
    // Valid under the debt kind, so an error in an answer holding it has to come from its
    // neighbour.
    const json good = group("인수인정보", json::array({suretyRow()}));
    expectFailures({
        {"no group", "merger", {{"status", "000"}, {"message", "정상"}}, "group", Which::keyNotFound},
        {"null group", "merger", {{"status", "000"}, {"message", "정상"}, {"group", nullptr}}, "group",
         Which::valueNotFound},
        {"group an object", "merger", {{"status", "000"}, {"message", "정상"}, {"group", good}}, "group",
         Which::typeMismatch},
        {"no status", "merger", {{"message", "정상"}, {"group", json::array()}}, "status", Which::keyNotFound},
        {"numeric message", "merger", {{"status", "000"}, {"message", 0}, {"group", json::array()}}, "message",
         Which::typeMismatch},
        {"group element not an object", "debt", answer({good, "일반사항"}), "group[1]", Which::typeMismatch},
        {"group without a title", "debt", answer({good, {{"list", json::array()}}}), "group[1].title",
         Which::keyNotFound},
        {"numeric title", "debt", answer({{{"title", 1}, {"list", json::array()}}}), "group[0].title",
         Which::typeMismatch},
        {"null title", "debt", answer({{{"title", nullptr}, {"list", json::array()}}}), "group[0].title",
         Which::valueNotFound},
        {"known title without a list", "debt", answer({good, {{"title", "일반사항"}}}), "group[1].list",
         Which::keyNotFound},
        {"known title with a null list", "debt", answer({group("인수인정보", nullptr)}), "group[0].list",
         Which::valueNotFound},
        {"known title with an object list", "debt", answer({group("인수인정보", suretyRow())}), "group[0].list",
         Which::typeMismatch},
        {"one bad row after good groups", "debt",
         answer({good, good, group("인수인정보", json::array({suretyRow(), without(suretyRow(), "udtmth")}))}),
         "group[2].list[1].udtmth", Which::keyNotFound},
        {"null row", "debt", answer({group("인수인정보", json::array({suretyRow(), nullptr}))}), "group[0].list[1]",
         Which::valueNotFound},
        {"market code outside the four", "equity", rowsAnswer("일반청약자환매청구권", with(claimRow(), "corp_cls", "X")),
         "group[0].list[0].corp_cls", Which::dataCorrupted},
        {"empty market code", "exchange", rowsAnswer("발행증권", with(stockRow(), "corp_cls", "")),
         "group[0].list[0].corp_cls", Which::dataCorrupted},
        {"quantity as a number", "entrusted", rowsAnswer("증권의종류", with(stockKindRow(), "stkcnt", 1200000)),
         "group[0].list[0].stkcnt", Which::typeMismatch},
        {"null text", "debt", rowsAnswer("매출인에관한사항", with(salesPersonRow(), "hdr", nullptr)),
         "group[0].list[0].hdr", Which::valueNotFound},
        {"text as a boolean", "merger", rowsAnswer("일반사항", with(general1Row(), "stn", true)),
         "group[0].list[0].stn", Which::typeMismatch},
    });
}

} // namespace
} // namespace vexo::testing::securities
