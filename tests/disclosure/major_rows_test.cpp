/*
 * Runs the decoder of each API in the table over answers built from its hand-written row. Good
 * answers are checked by position, member by member, and by encoding the result again; bad ones go
 * through expectFailure, which checks the kind of error and the key path. Every test loops over
 * majorApis(), so an entry added to the table is covered without a change here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disclosure/major_apis.hpp"
#include "vexome/common/errors.hpp"

namespace vexo::testing {
namespace {

using Case = DecodingError::Case;
using ordered_json = nlohmann::ordered_json;

// Decodes and expects a DecodingError of that case at that key path.
void expectFailure(const MajorApi& api, const std::string& answer, Case expected, const std::string& path) {
    // Only DecodingError is caught. Any other exception leaves the function and is not taken for
    // the expected failure.
    try {
        api.decode(answer);
        ADD_FAILURE() << path << ": decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.which(), expected) << error.text();
        EXPECT_EQ(error.path(), path) << error.text();
    }
}

// The row with every text changed, so that two rows of one answer can be told apart.
ordered_json secondRowOf(const MajorApi& api) {
    ordered_json row = rowOf(api);
    // The market class must stay a known code, since "Y #2" would be rejected, so it becomes "E".
    // Every other value must be text, or get<std::string> throws.
    for (auto& [key, value] : row.items()) value = key == "corp_cls" ? "E" : value.get<std::string>() + " #2";
    return row;
}

TEST(MajorRows, EveryRowDecodesFieldByFieldInTheOrderOfItsKeys) {
    // The first four fields are the same in every row and hold realistic values, so their member
    // names are listed here instead of being read from the row.
    const std::vector<std::string> head{"receiptNo", "marketType", "corporationCode", "corporationName"};
    for (const auto& api : majorApis()) {
        SCOPED_TRACE(std::string(api.requestName));
        const ordered_json row = rowOf(api);
        ASSERT_EQ(row.size(), api.fieldCount);
        const auto answer = api.decode(answerWithRows({row, secondRowOf(api)}));
        EXPECT_EQ(answer.status, "000");
        EXPECT_EQ(answer.message, "정상");
        ASSERT_TRUE(answer.list);
        ASSERT_EQ(answer.list->size(), 2u);
        for (std::size_t rowIndex = 0; rowIndex < 2; ++rowIndex) {
            const MajorRow& fields = answer.list->at(rowIndex);
            // The loop below indexes fields by the position of the key, so a shorter row has to
            // stop the test here.
            ASSERT_EQ(fields.size(), api.fieldCount);
            const ordered_json sent = rowIndex == 0 ? row : secondRowOf(api);
            std::size_t index = 0;
            for (const auto& [key, value] : sent.items()) {
                // Key number n is paired with member number n. This works because ordered_json
                // keeps the order of the text and the decoded row lists its members in declaration
                // order.
                const auto& [name, decoded] = fields[index];
                EXPECT_EQ(decoded, value.get<std::string>()) << key;
                // The first row's own values name the member they belong in.
                if (index < head.size()) {
                    EXPECT_EQ(name, head[index]) << key;
                } else if (rowIndex == 0) {
                    // In the second row the texts end in " #2" and no longer equal a member name,
                    // so only its values are compared.
                    EXPECT_EQ(name, decoded) << key;
                }
                ++index;
            }
        }
    }
}

TEST(MajorRows, EncodingWritesEveryKeyAndDecodingThatGivesTheSameValues) {
    for (const auto& api : majorApis()) {
        SCOPED_TRACE(std::string(api.requestName));
        const std::string text = answerWithRows({rowOf(api), secondRowOf(api)});
        const auto answer = api.decode(text);
        // Both sides are plain json objects, which sort their keys, so this compares keys and
        // values but not their order.
        EXPECT_EQ(answer.encoded, nlohmann::json::parse(text));
        EXPECT_EQ(api.decode(answer.encoded.dump()).encoded, answer.encoded);
    }
}

// A spoiled second row fails the whole answer, however good the first is.
struct Spoil {
    std::string_view what;
    // Which key of the row: the first after the head, the last, or one named.
    enum class Which { firstOwn, last, named } which;
    // Read only when which is named; the other choices find their key by position.
    std::string_view named;
    // A JSON null held here is something else: the key stays in the row with null as its value.
    std::optional<nlohmann::json> value; // none: the key is removed
    Case expected;
};

TEST(MajorRows, OneSpoiledValueInOneRowFailsTheWholeAnswer) {
    // The cases keep four failures apart: an absent key is keyNotFound, a null is valueNotFound, a
    // value of another JSON type is typeMismatch, and a text that is no market class is
    // dataCorrupted. So corp_cls set to "X" and corp_cls set to 1 fail differently.
    const std::vector<Spoil> spoils{
        {"a missing key", Spoil::Which::last, "", std::nullopt, Case::keyNotFound},
        {"a missing head key", Spoil::Which::named, "corp_name", std::nullopt, Case::keyNotFound},
        {"a null", Spoil::Which::firstOwn, "", nullptr, Case::valueNotFound},
        {"a number", Spoil::Which::last, "", 20240131, Case::typeMismatch},
        {"a truth value", Spoil::Which::named, "rcept_no", true, Case::typeMismatch},
        {"an object", Spoil::Which::firstOwn, "", nlohmann::json::object(), Case::typeMismatch},
        {"a market class in lower case", Spoil::Which::named, "corp_cls", "y", Case::dataCorrupted},
        {"an unknown market class", Spoil::Which::named, "corp_cls", "X", Case::dataCorrupted},
        {"an empty market class", Spoil::Which::named, "corp_cls", "", Case::dataCorrupted},
        {"a market class as a number", Spoil::Which::named, "corp_cls", 1, Case::typeMismatch},
    };
    for (const auto& api : majorApis()) {
        const ordered_json row = rowOf(api);
        for (const auto& spoil : spoils) {
            SCOPED_TRACE(std::string(api.requestName) + ", " + std::string(spoil.what));
            ordered_json spoiled = row;
            // Position 4 is the first key after the four head keys. The key is looked up in the
            // untouched row, so it is known before anything is removed from the copy.
            std::string key = spoil.which == Spoil::Which::named ? std::string(spoil.named)
                              : spoil.which == Spoil::Which::last
                                  ? std::prev(row.end()).key()
                                  : std::next(row.begin(), 4).key();
            if (spoil.value) spoiled[key] = *spoil.value;
            else spoiled.erase(key);
            // The good row comes first, so the path must carry index 1, as in "list[1].corp_name"
            // for the missing head key.
            expectFailure(api, answerWithRows({row, spoiled}), spoil.expected, "list[1]." + key);
        }
    }
}

TEST(MajorRows, KeysOutsideTheTablesAreIgnoredAndNotWrittenAgain) {
    for (const auto& api : majorApis()) {
        SCOPED_TRACE(std::string(api.requestName));
        const std::string clean = answerWithRows({rowOf(api)});
        ordered_json extra = ordered_json::parse(clean);
        extra["total_count"] = 1;
        // These keys differ from real ones only by case or a trailing space. If either were
        // matched loosely, its value would fail the decoding: "x" is no market class and 7 is no
        // text.
        extra["list"][0]["Corp_Cls"] = "x";
        extra["list"][0]["rcept_no "] = 7;
        extra["list"][0]["bsns_year"] = nullptr;
        const auto answer = api.decode(extra.dump());
        // Equality with the answer before the additions shows that the unknown keys are dropped at
        // both levels, in the envelope and in the row.
        EXPECT_EQ(answer.encoded, nlohmann::json::parse(clean));
    }
}

TEST(MajorRows, AListAbsentOrNullIsNoneAndAnEmptyListStaysEmpty) {
    for (const auto& api : majorApis()) {
        SCOPED_TRACE(std::string(api.requestName));
        for (const std::string_view text : {R"({"status":"013","message":"조회된 데이타가 없습니다."})",
                                            R"({"status":"013","message":"조회된 데이타가 없습니다.","list":null})"}) {
            const auto answer = api.decode(text);
            EXPECT_EQ(answer.status, "013");
            EXPECT_EQ(answer.message, "조회된 데이타가 없습니다.");
            EXPECT_FALSE(answer.list);
            // A null list is not written back as null; the key is left out, just as for an absent
            // list.
            EXPECT_EQ(answer.encoded, (nlohmann::json{{"status", "013"}, {"message", "조회된 데이타가 없습니다."}}));
        }
        const auto empty = api.decode(R"({"status":"000","message":"","list":[]})");
        ASSERT_TRUE(empty.list);
        EXPECT_TRUE(empty.list->empty());
        // An empty list is still a list, so it is written as [] and remains distinct from none.
        EXPECT_EQ(empty.encoded, (nlohmann::json{{"status", "000"}, {"message", ""}, {"list", nlohmann::json::array()}}));
    }
}

TEST(MajorRows, AnEnvelopeOutOfShapeFailsWithItsPath) {
    struct Envelope {
        std::string_view answer;
        Case expected;
        std::string_view path;
    };
    // The path names the innermost place that failed: a key of the envelope, "list[0]" for an
    // element that is no object, or nothing when the document as a whole is wrong. The last two
    // show that difference: an array at the top is valid JSON of the wrong type, while markup is
    // not JSON at all and counts as corrupted data.
    const std::vector<Envelope> envelopes{
        {R"({"message":"정상","list":[]})", Case::keyNotFound, "status"},
        {R"({"status":"000","list":[]})", Case::keyNotFound, "message"},
        {R"({"status":null,"message":"정상"})", Case::valueNotFound, "status"},
        {R"({"status":"000","message":0})", Case::typeMismatch, "message"},
        {R"({"status":"000","message":"정상","list":{}})", Case::typeMismatch, "list"},
        {R"({"status":"000","message":"정상","list":["row"]})", Case::typeMismatch, "list[0]"},
        {R"({"status":"000","message":"정상","list":[null]})", Case::valueNotFound, "list[0]"},
        {R"([{"status":"000","message":"정상"}])", Case::typeMismatch, ""},
        {R"(<result><status>000</status></result>)", Case::dataCorrupted, ""},
    };
    for (const auto& api : majorApis())
        for (const auto& envelope : envelopes) {
            // The answer text goes into the trace because several envelopes share a path, and the
            // path alone would not tell which one failed.
            SCOPED_TRACE(std::string(api.requestName) + ", " + std::string(envelope.answer));
            expectFailure(api, std::string(envelope.answer), envelope.expected, std::string(envelope.path));
        }
}

} // namespace
} // namespace vexo::testing
