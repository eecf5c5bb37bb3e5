/*
 * Pins down how a declared record is read from and written to JSON and CSV, and how it prints. Row
 * covers the kinds of field, and Answer wraps it as an optional object and as an optional list, so
 * that error paths through nesting can be checked. Decoding is strict about missing keys, nulls,
 * types and codes but passes over unknown keys. Most failures are driven by one table of cases,
 * each giving the expected error kind and path.
 */
#include <gtest/gtest.h>

#include "vexome/common/record.hpp"
#include "vexome/common/record_codec.hpp"

namespace sample {

enum class YesNo { yes, no, undefined };
// undefined has the empty code, so in CSV an empty cell stands for it and an empty cell is what it
// writes.
constexpr auto codeTable(YesNo) {
    return vexo::makeCodeTable<YesNo>("YesNo", {{YesNo::yes, "yes", "Y"}, {YesNo::no, "no", "N"}, {YesNo::undefined, "undefined", ""}});
}

enum class Blank { space, empty };
// The two codes differ by a single blank, so any trimming of the input would merge them.
constexpr auto codeTable(Blank) {
    return vexo::makeCodeTable<Blank>("Blank", {{Blank::space, "space", " "}, {Blank::empty, "empty", ""}});
}

enum class Level { low, high };
// The final true makes the code a number in JSON: high is written as 2, and the text "1" is
// refused for low.
constexpr auto codeTable(Level) {
    return vexo::makeCodeTable<Level>("Level", {{Level::low, "low", "1"}, {Level::high, "high", "2"}}, true);
}

// Filter for Row::amount, run on the decoded text: "1,234" becomes "1234". Text without commas
// passes through unchanged, and empty text stays empty.
std::string withoutCommas(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ',') out += c;
    return out;
}

struct Row {
    // note is the one field that may be missing or null; the others must be present with the
    // declared type. The names become the CSV header and the quoted keys are used in JSON.
    VEXO_RECORD(Row, "Sample.Row",
        (std::string, name, "hts_kor_isnm"),
        (std::optional<std::string>, note, "note"),
        (std::int64_t, count, "cnt"),
        (double, ratio, "rate"),
        (YesNo, flag, "yn"),
        (std::string, amount, "amt", .decodedWith(&withoutCommas)))
};

struct Answer {
    // Only rt_cd is required, which lets an answer that carries nothing but a result code decode
    // successfully.
    VEXO_RECORD(Answer, "Sample.Answer",
        (std::string, resultCode, "rt_cd"),
        (std::optional<Row>, output, "output"),
        (std::optional<std::vector<Row>>, rows, "output2"),
        (std::optional<Level>, level, "lvl"))
};

} // namespace sample

using sample::Answer;
using sample::Row;
using vexo::DecodingError;

namespace {

// One row that exercises a null optional, a comma for the filter to remove, and a key, "extra",
// that no field declares.
const char* goodRow = R"({"hts_kor_isnm":"삼성전자","note":null,"cnt":3,"rate":1.5,"yn":"Y","amt":"1,234","extra":1})";

} // namespace

TEST(RecordJson, DecodesEveryKindAndIgnoresUnknownKeys) {
    Row row = vexo::decodeJson<Row>(std::string_view(goodRow));
    EXPECT_EQ(row.name, "삼성전자");
    EXPECT_FALSE(row.note);
    EXPECT_EQ(row.count, 3);
    EXPECT_DOUBLE_EQ(row.ratio, 1.5);
    EXPECT_EQ(row.flag, sample::YesNo::yes);
    EXPECT_EQ(row.amount, "1234") << "the field's own filter cleans the text";
}

TEST(RecordJson, AnswerWithoutItsOutputSucceeds) {
    Answer answer = vexo::decodeJson<Answer>(std::string_view(R"({"rt_cd":"1"})"));
    EXPECT_EQ(answer.resultCode, "1");
    EXPECT_FALSE(answer.output);
    EXPECT_FALSE(answer.rows);
}

// path is the expected location of the failure: keys joined by dots, list positions in brackets,
// and empty when the text is not JSON at all.
struct StrictCase {
    const char* title;
    const char* json;
    DecodingError::Case expected;
    const char* path;
};

class RecordStrictDecoding : public testing::TestWithParam<StrictCase> {};

TEST_P(RecordStrictDecoding, FailsTheWholeAnswerNamingTheKey) {
    const auto& c = GetParam();
    try {
        // A bad value anywhere inside must throw here, even under an optional member. Being
        // optional covers absence, not a malformed value.
        vexo::decodeJson<Answer>(std::string_view(c.json));
        FAIL() << c.title << " decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.which(), c.expected) << c.title;
        EXPECT_EQ(error.path(), c.path) << c.title;
    }
}

// In the list case the first row is complete and the second has just a name. note may be missing,
// so cnt is the first field to fail, giving "output2[1].cnt". The code case sends "y" against the
// table's "Y", which shows that codes are matched with their case.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordStrictDecoding,
    testing::Values(
        StrictCase{"required key missing", R"({})", DecodingError::Case::keyNotFound, "rt_cd"},
        StrictCase{"required key null", R"({"rt_cd":null})", DecodingError::Case::valueNotFound, "rt_cd"},
        StrictCase{"number where text is declared", R"({"rt_cd":0})", DecodingError::Case::typeMismatch, "rt_cd"},
        StrictCase{"nested key missing",
                   R"({"rt_cd":"0","output":{"note":"x","cnt":1,"rate":1,"yn":"Y","amt":"1"}})",
                   DecodingError::Case::keyNotFound, "output.hts_kor_isnm"},
        StrictCase{"unknown code", R"({"rt_cd":"0","output":{"hts_kor_isnm":"a","cnt":1,"rate":1,"yn":"y","amt":"1"}})",
                   DecodingError::Case::dataCorrupted, "output.yn"},
        StrictCase{"fractional integer", R"({"rt_cd":"0","output":{"hts_kor_isnm":"a","cnt":1.5,"rate":1,"yn":"Y","amt":"1"}})",
                   DecodingError::Case::typeMismatch, "output.cnt"},
        StrictCase{"text where a number is declared",
                   R"({"rt_cd":"0","output":{"hts_kor_isnm":"a","cnt":"1","rate":1,"yn":"Y","amt":"1"}})",
                   DecodingError::Case::typeMismatch, "output.cnt"},
        StrictCase{"bad row inside a list",
                   R"({"rt_cd":"0","output2":[{"hts_kor_isnm":"a","cnt":1,"rate":1,"yn":"Y","amt":"1"},{"hts_kor_isnm":"b"}]})",
                   DecodingError::Case::keyNotFound, "output2[1].cnt"},
        StrictCase{"numeric code as text", R"({"rt_cd":"0","lvl":"1"})", DecodingError::Case::typeMismatch, "lvl"},
        StrictCase{"unknown numeric code", R"({"rt_cd":"0","lvl":3})", DecodingError::Case::dataCorrupted, "lvl"},
        StrictCase{"keys are used as written", R"({"RT_CD":"0"})", DecodingError::Case::keyNotFound, "rt_cd"},
        StrictCase{"not JSON", R"({"rt_cd":)", DecodingError::Case::dataCorrupted, ""}));

TEST(RecordJson, ErrorTextNeverQuotesTheAnswer) {
    // cnt holds text where a number is declared, so the failure concerns the very value that must
    // stay out of the message. Searching for TOPSECRET also catches TOPSECRET2.
    const std::string secretish = R"({"rt_cd":"0","output":{"hts_kor_isnm":"TOPSECRET","cnt":"TOPSECRET2"}})";
    try {
        vexo::decodeJson<Answer>(std::string_view(secretish));
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(std::string(error.what()).find("TOPSECRET"), std::string::npos) << error.what();
    }
    try {
        // The string is left unterminated, so this failure comes from parsing the JSON and not
        // from a field; its message has to obey the same rule.
        vexo::decodeJson<Answer>(std::string_view(R"({"rt_cd": "TOPSECRET)"));
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(std::string(error.what()).find("TOPSECRET"), std::string::npos) << error.what();
    }
}

TEST(RecordJson, BlankAndEmptyCodesStayDistinct) {
    EXPECT_EQ(vexo::fromCode<sample::Blank>(" "), sample::Blank::space);
    EXPECT_EQ(vexo::fromCode<sample::Blank>(""), sample::Blank::empty);
    // Two blanks match neither entry, and an unmatched code gives an empty result instead of an
    // exception.
    EXPECT_FALSE(vexo::fromCode<sample::Blank>("  "));
    EXPECT_EQ(vexo::codeOf(sample::Blank::space), " ");
}

TEST(RecordJson, EncodesKeysAndLeavesAbsentOptionalsOut) {
    Answer answer;
    answer.resultCode = "0";
    answer.level = sample::Level::high;
    // note stays unset here, as does answer.rows, to show that absent optionals are omitted at
    // both levels rather than written as null.
    Row row;
    row.name = "a";
    row.flag = sample::YesNo::no;
    answer.output = row;
    vexo::Json json = vexo::encodeJson(answer);
    EXPECT_EQ(json["rt_cd"], "0");
    EXPECT_EQ(json["lvl"], 2);
    EXPECT_EQ(json["output"]["yn"], "N");
    EXPECT_FALSE(json.contains("output2"));
    EXPECT_FALSE(json["output"].contains("note"));
    // What is encoded decodes back to the same record.
    Answer back = vexo::decodeJson<Answer>(json);
    // The records are compared through their printed text, which covers the nested row too.
    EXPECT_EQ(vexo::describe(back), vexo::describe(answer));
}

TEST(RecordCsv, HeaderAndRowComeFromTheDeclaration) {
    EXPECT_EQ(vexo::fieldNames<Row>(), (std::vector<std::string>{"name", "note", "count", "ratio", "flag", "amount"}));
    // The absent note and the undefined flag both become empty cells, while 3.0 keeps its decimal
    // so that a ratio does not look like an integer.
    Row row{"a", std::nullopt, 7, 3.0, sample::YesNo::undefined, "9"};
    std::string line;
    vexo::appendRow(row, line);
    EXPECT_EQ(line, "a,,7,3.0,,9");
}

TEST(RecordCsv, RowRoundTripsAndOptionalTextIsPresentAfterReading) {
    std::vector<std::string> cells{"a", "", "7", "2.5", "N", "9"};
    Row row = vexo::fromRow<Row>(cells, "a,,7,2.5,N,9");
    // An optional text read from an empty cell is present and empty, not absent. Writing it gives
    // the same empty cell, so the line still round-trips.
    EXPECT_EQ(row.note, std::optional<std::string>(""));
    EXPECT_EQ(row.count, 7);
    EXPECT_EQ(row.flag, sample::YesNo::no);
    std::string line;
    vexo::appendRow(row, line);
    EXPECT_EQ(line, "a,,7,2.5,N,9");
}

TEST(RecordCsv, WrongCellCountNamesLineAndCounts) {
    std::vector<std::string> cells{"a", "b"};
    try {
        vexo::fromRow<Row>(cells, "a,b");
        FAIL();
    } catch (const vexo::GeneralError& error) {
        EXPECT_EQ(error.which(), vexo::GeneralError::Case::incorrectArrayItems);
        // The text names the line, then the 2 cells found and the 6 fields expected.
        EXPECT_EQ(error.text(), R"(incorrectArrayItems("a,b", 2, 6))");
    }
}

TEST(RecordCsv, CellThatIsNoneOfTheCodesFails) {
    std::vector<std::string> cells{"a", "", "7", "2.5", "X", "9"};
    EXPECT_THROW(vexo::fromRow<Row>(cells, "line"), DecodingError);
    // The flag is made valid again so that the second failure can come only from the count, which
    // is not a number.
    cells[4] = "N";
    cells[2] = "seven";
    EXPECT_THROW(vexo::fromRow<Row>(cells, "line"), DecodingError);
}

TEST(RecordPrinting, ShowsTypeFieldsAndValues) {
    // The quote inside the name must be escaped in the output, and a present optional is wrapped
    // as Optional("n"), unlike an absent one.
    Row row{"a\"b", std::string("n"), 1, 0.5, sample::YesNo::yes, "2"};
    EXPECT_EQ(vexo::describe(row),
              R"(Sample.Row(name: "a\"b", note: Optional("n"), count: 1, ratio: 0.5, flag: yes, amount: "2"))");
}

VEXO_RECORD_CODEC(sample::Row);
VEXO_RECORD_CODEC(sample::Answer);
