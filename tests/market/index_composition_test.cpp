/*
 * Checks the JSON form of the index composition records by encoding them, decoding them back and
 * feeding in text that does not fit. It needs no server.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "vexome/market/index_composition.hpp"

namespace vexo {
namespace {

// An unset name is left out when encoding rather than written as null. Decoding is wider: a
// missing member and a null one both give nullopt, and the whole number 1 is accepted as a weight.
TEST(IndexComposition, OutputWithoutNameLeavesTheMemberOut) {
    const VexoIndexResult::Output unnamed("005930", 0.25);
    const Json encoded = encodeJson(unnamed);
    EXPECT_EQ(encoded, Json::parse(R"({"shortCode":"005930","weight":0.25})"));
    EXPECT_EQ(decodeJson<VexoIndexResult::Output>(encoded), unnamed);
    EXPECT_EQ(decodeJson<VexoIndexResult::Output>(std::string_view(R"({"shortCode":"1","productName":null,"weight":1})")).productName,
              std::nullopt);

    const VexoIndexResult::Output named("005930", "삼성전자", 0.5);
    EXPECT_EQ(encodeJson(named)["productName"], "삼성전자");
}

TEST(IndexComposition, RecordsRoundTrip) {
    const VexoIndexResult index(200, "OK", "TPX-0001",
                                {VexoIndexResult::Output("005930", 0.3), VexoIndexResult::Output("000660", "SK", 0.7)});
    EXPECT_EQ(encodeJson(index)["tpx"], "TPX-0001");
    EXPECT_EQ(decodeJson<VexoIndexResult>(encodeJson(index)), index);

    // Empty lists are written as [] and not left out, because decoding treats a missing output as
    // an error.
    const VexoMatrixResult empty(0, {}, "20240102", "093000", {});
    const Json encoded = encodeJson(empty);
    EXPECT_EQ(encoded, Json::parse(R"({"code":0,"tpxs":[],"day":"20240102","time":"093000","output":[]})"));
    EXPECT_EQ(decodeJson<VexoMatrixResult>(encoded), empty);
}

// Types are not converted: "200" is no code and "0.5" no weight. The path names the exact spot,
// counting list items from zero, also when the member is absent.
TEST(IndexComposition, WrongMembersFailDecoding) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {R"({"code":"200","message":"","tpx":"","output":[]})", "code"},
        {R"({"code":200,"message":"","tpx":"","output":[{"shortCode":"1","weight":"0.5"}]})", "output[0].weight"},
        {R"({"code":200,"message":"","tpx":""})", "output"},
        {R"({"code":200,"message":"","tpx":"","output":[{"weight":0.5}]})", "output[0].shortCode"},
    };
    for (const auto& [text, path] : cases) {
        try {
            decodeJson<VexoIndexResult>(std::string_view(text));
            ADD_FAILURE() << text;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.path(), path) << error.text();
        }
    }
}

} // namespace
} // namespace vexo
