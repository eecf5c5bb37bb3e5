/*
 * Checks that a record placed inside another with vexo::flat behaves as though its fields were
 * declared directly in the outer one, for field names, JSON, CSV and printed text. The records
 * build on one another: Quote and Pair are flattened into Stamped, and Stamped into Outer. Tests
 * that need a value take it from sample(), so changing that value changes the expected strings
 * throughout.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vexome/common/csv_table.hpp"
#include "vexome/common/record.hpp"
#include "support/working_directory.hpp"
#include "vexome/common/record_codec.hpp"

namespace flat {

enum class Side { buy, sell, none };
// The parameter is a tag that selects the table by type. An entry holds the value, the name used
// when printing and the code used in JSON and CSV: Side::sell prints as sell but is written as S.
constexpr auto codeTable(Side) {
    return vexo::makeCodeTable<Side>("Side", {{Side::buy, "buy", "B"}, {Side::sell, "sell", "S"}, {Side::none, "none", ""}});
}

struct Quote {
    // Hiding secret affects printed text alone; its value still appears in the JSON and CSV
    // expected below.
    VEXO_RECORD(Quote, "Flat.Quote",
        (std::string, price, "prpr"),
        (std::optional<std::string>, note, "note"),
        (Side, side, "side_cd"),
        (std::string, secret, "scrt", .hidden()))
};

struct Pair {
    // The keys differ from the member names, which makes .keyedByName() in Stamped visible: first
    // is then written under "first" instead of "a".
    VEXO_RECORD(Pair, "Flat.Pair",
        (std::string, first, "a"),
        (std::string, second, "b"))
};

// A record flattened in the middle, another at the end, and one of them keyed by its names.
struct Stamped {
    VEXO_RECORD(Stamped, "Flat.Stamped",
        (std::string, day, "day"),
        (Quote, quote, vexo::flat),
        (std::string, time, "time"),
        (Pair, pair, vexo::flat, .keyedByName()))
};

// Flattening nests: the inner record's fields come through two levels.
struct Outer {
    VEXO_RECORD(Outer, "Flat.Outer",
        (std::string, id, "id"),
        (Stamped, stamped, vexo::flat))
};

} // namespace flat

namespace {

using flat::Outer;
using flat::Stamped;
using nlohmann::json;

Stamped sample() {
    return Stamped{"20240304", flat::Quote{"71500", std::nullopt, flat::Side::sell, "k"}, "090503", flat::Pair{"x", "y"}};
}

TEST(RecordFlatten, FieldsStandInlineInDeclarationOrder) {
    // Stamped has 1 + 4 + 1 + 2 = 8 fields and Outer adds id to make 9. The flattened members
    // themselves are not counted.
    static_assert(vexo::fieldCount<Stamped> == 8);
    static_assert(vexo::fieldCount<Outer> == 9);
    EXPECT_EQ(vexo::fieldNames<Stamped>(),
              (std::vector<std::string>{"day", "price", "note", "side", "secret", "time", "first", "second"}));
    EXPECT_EQ(vexo::fieldNames<Outer>().front(), "id");
    EXPECT_EQ(vexo::fieldNames<Outer>()[1], "day");
}

TEST(RecordFlatten, JsonKeysAreTheInnerKeysOrTheNames) {
    json encoded = vexo::encodeJson(sample());
    // note is absent in the sample, so its key is left out and seven keys remain for eight fields.
    EXPECT_EQ(encoded, (json{{"day", "20240304"}, {"prpr", "71500"}, {"side_cd", "S"}, {"scrt", "k"},
                             {"time", "090503"}, {"first", "x"}, {"second", "y"}}));
    Stamped read = vexo::decodeJson<Stamped>(encoded);
    EXPECT_EQ(vexo::encodeJson(read), encoded);
    EXPECT_FALSE(read.quote.note);

    json nested = vexo::encodeJson(Outer{"7", sample()});
    EXPECT_EQ(nested["id"], "7");
    EXPECT_EQ(nested["side_cd"], "S");
    EXPECT_EQ(nested["second"], "y");
}

TEST(RecordFlatten, DecodingStaysStrictAtTheOuterLevel) {
    json encoded = vexo::encodeJson(sample());
    json missing = encoded;
    missing.erase("prpr");
    try {
        vexo::decodeJson<Stamped>(missing);
        FAIL();
    } catch (const vexo::DecodingError& error) {
        // The path is "prpr", not "quote.prpr": the flattened member adds no level to error paths.
        EXPECT_EQ(error.which(), vexo::DecodingError::Case::keyNotFound);
        EXPECT_EQ(error.path(), "prpr");
    }
    json innerKey = encoded;
    innerKey.erase("first");
    innerKey["a"] = "x";
    EXPECT_THROW(vexo::decodeJson<Stamped>(innerKey), vexo::DecodingError) << "a keyed-by-name record ignores its own keys";
    json badCode = encoded;
    badCode["side_cd"] = "X";
    EXPECT_THROW(vexo::decodeJson<Stamped>(badCode), vexo::DecodingError);
    // Moving the price under "quote" leaves "prpr" missing at the outer level, where it is
    // required.
    json nestedObject = encoded;
    nestedObject.erase("prpr");
    nestedObject["quote"] = {{"prpr", "1"}};
    EXPECT_THROW(vexo::decodeJson<Stamped>(nestedObject), vexo::DecodingError) << "no nested object is read";
}

TEST(RecordFlatten, CsvRowsAndTables) {
    Stamped record = sample();
    EXPECT_EQ(vexo::rowCells(record),
              (std::vector<std::string>{"20240304", "71500", "", "S", "k", "090503", "x", "y"}));
    std::string row;
    vexo::appendRow(record, row);
    EXPECT_EQ(row, "20240304,71500,,S,k,090503,x,y");

    Stamped read = vexo::fromRow<Stamped>(vexo::rowCells(record), row);
    // CSV has no mark for an absent text, so the empty cell comes back as a present, empty note.
    // The JSON round trip above keeps it absent.
    EXPECT_EQ(read.quote.note, "");
    EXPECT_EQ(read.quote.side, flat::Side::sell);
    EXPECT_EQ(read.pair.second, "y");
    try {
        // Three cells cannot fill eight fields. The payload carries the line text, the count found
        // and the count expected, in that order.
        vexo::fromRow<Stamped>(std::vector<std::string>(3), ",,");
        FAIL();
    } catch (const vexo::GeneralError& error) {
        EXPECT_EQ(error.which(), vexo::GeneralError::Case::incorrectArrayItems);
        EXPECT_EQ(error.payload(), (std::vector<vexo::ErrorPayload>{std::string(",,"), std::int64_t{3}, std::int64_t{8}}));
    }

    vexo::testing::TemporaryWorkingDirectory directory;
    vexo::writeCsv(std::vector<Stamped>{record, record}, "flat.csv");
    EXPECT_EQ(vexo::readWholeFile("flat.csv"),
              "day,price,note,side,secret,time,first,second\n" + row + "\n" + row + "\n");
    // The file holds a header and two rows; with true passed, two records come back, so the header
    // is not read as data.
    std::vector<Stamped> back = vexo::readCsv<Stamped>("flat.csv", true);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].time, "090503");
}

TEST(RecordFlatten, PrintsInlineAndHidesSecrets) {
    EXPECT_EQ(vexo::describe(sample()),
              "Flat.Stamped(day: \"20240304\", price: \"71500\", note: nil, side: sell, secret: <hidden>, "
              "time: \"090503\", first: \"x\", second: \"y\")");
}

} // namespace

VEXO_RECORD_CODEC(flat::Quote);
VEXO_RECORD_CODEC(flat::Pair);
VEXO_RECORD_CODEC(flat::Stamped);
VEXO_RECORD_CODEC(flat::Outer);
