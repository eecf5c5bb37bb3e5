/*
 * Feeds realtime text to VexoWebSocketParser in chunks, and to WebSocketResult::parse as a whole,
 * then compares the units, the printed lines and the text left pending. A text is a run of JSON
 * texts and frames of the form "flag|id|count|items". parseData keeps an unfinished text and reads
 * it again from its start with the next chunk, while parse throws on it. Each CollectedLines is
 * constructed before the parse whose lines it gathers. The last test covers how key material is
 * hidden from shown text.
 */
#include <gtest/gtest.h>

#include "realtime_support.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/realtime/key_material.hpp"
#include "vexome/realtime/websocket_parser.hpp"

namespace {

using namespace vexo::Domestic;
using vexo::GeneralError;
using vexo::testing::askingPriceItems;
using vexo::testing::CollectedLines;
using vexo::testing::contractNoticeItems;
using vexo::testing::contractPriceItems;
using vexo::testing::frameText;

// Its body has no "output", so it is printed unhidden when it stands in a faulty text. It is plain
// ASCII, so its size() serves both as a byte count and as a trace offset.
const std::string answer =
    R"({"header":{"tr_id":"H0STCNT0","tr_key":"005930","encrypt":"N"},"body":{"rt_cd":"0","msg_cd":"OPSP0000","msg1":"SUBSCRIBE SUCCESS"}})";
const std::string pingpong = R"({"header":{"tr_id":"PINGPONG","datetime":"20230612093354"}})";

// The count is written "001", so every test that uses this frame also relies on leading zeros
// being read as one record.
std::string trade(const std::string& code = "005930") { return frameText("0", "H0STCNT0", "001", {contractPriceItems(code)}); }

// Changes only the last item, since the end of a record's last item is found differently in the
// final record than in the ones before it.
std::vector<std::string> tradeEndingWith(const std::string& last, const std::string& code = "005930") {
    auto items = contractPriceItems(code);
    items.back() = last;
    return items;
}

// A unit as a short text: "json <text>", or the record kind and its first field.
std::string described(const WebSocketResult& unit) {
    // The kinds are tried in turn and the last is taken for granted: std::get throws
    // std::bad_variant_access if the unit holds anything but a ContractNotice by then.
    if (const auto* json = unit.json()) return "json " + json->text;
    if (const auto* record = std::get_if<ContractPrice>(&unit.value)) return "contractPrice " + record->shortCode;
    if (const auto* record = std::get_if<AskingPrice>(&unit.value)) return "askingPrice " + record->shortCode;
    return "contractNotice " + std::get<ContractNotice>(unit.value).customerID;
}

std::vector<std::string> described(const std::vector<WebSocketResult>& units) {
    std::vector<std::string> texts;
    for (const auto& unit : units) texts.push_back(described(unit));
    return texts;
}

// Such a line appears for each unit that is begun, even one that then fails or is incomplete. The
// offset counts from the start of the pending text, not of the newest chunk.
std::string trace(std::size_t offset) { return "nextAt... " + std::to_string(offset); }

struct ChunkCase {
    const char* name;
    std::vector<std::string> chunks;
    // One list per chunk, empty for a call that gives no units.
    std::vector<std::vector<std::string>> unitsPerCall;
    std::vector<std::string> lines; // over all calls
    // Left at its default, it demands that the text was either consumed or dropped by the end of
    // the case.
    std::string pendingAfter = "";
};

TEST(RealtimeParser, ChunksGiveUnitsTracesAndPendingText) {
    // The default last item "8000" is as long as "80.5", so this frame's size also fits the
    // decimal point case: reading stops at ".5", at frame.size() - 2.
    const std::string frame = trade();
    // Half the size falls inside the record, after the third bar, so the first part is an
    // unfinished record and not an unfinished head.
    const std::size_t cut = frame.size() / 2;
    const std::string noticeFrame = frameText("0", "H0STCNI9", "1", {contractNoticeItems()});
    // Sixteen UTF-16 units but 22 bytes: each Hangul syllable is one unit and three bytes, the
    // emoji two units and four bytes. The trace after it must therefore say 16, whereas the
    // "Dropped" lines count bytes.
    const std::string korean = R"({"msg1":"정상 😀"})";
    const std::string keyed = R"({"body":{"output":{"iv":"IV-1","key":"KEY-1"}}})";
    // A call gives units only if its whole pending text can be read. In "stopped before the third
    // bar" the complete answer is held back too, and the second call traces offset 0 again. A
    // fault likewise drops the units before it. The final record's last item ends at the first
    // character that is no digit, an earlier record's at the caret. JSON texts end where the
    // braces balance, even inside a string: {"a":"} is taken as seven characters, so the next
    // trace is 7.
    const std::vector<ChunkCase> cases{
        {"nothing", {""}, {{}}, {}},
        {"one answer", {answer}, {{"json " + answer}}, {trace(0)}},
        {"answer then frame", {answer + frame}, {{"json " + answer, "contractPrice 005930"}}, {trace(0), trace(answer.size())}},
        {"frame then answer: the last item ends at the brace",
         {frame + pingpong}, {{"contractPrice 005930", "json " + pingpong}}, {trace(0), trace(frame.size())}},
        {"two records in order",
         {frameText("0", "H0STCNT0", "2", {contractPriceItems("005930"), contractPriceItems("000660")})},
         {{"contractPrice 005930", "contractPrice 000660"}}, {trace(0)}},
        {"asking price", {frameText("0", "H0STASP0", "1", {askingPriceItems("000660")})}, {{"askingPrice 000660"}}, {trace(0)}},
        {"real notice", {frameText("0", "H0STCNI0", "1", {contractNoticeItems()})}, {{"contractNotice htsid01"}}, {trace(0)}},
        {"mock notice", {noticeFrame}, {{"contractNotice htsid01"}}, {trace(0)}},
        {"flag 1 reads like 0", {frameText("1", "H0STCNT0", "1", {contractPriceItems()})}, {{"contractPrice 005930"}}, {trace(0)}},
        {"count 0, then an answer", {"0|H0STCNT0|0|" + answer}, {{"json " + answer}}, {trace(0), trace(13)}},
        {"stopped before the third bar",
         {answer + "0|H0STCNT0|00", "1|" + frame.substr(frame.find("005930"))},
         {{}, {"json " + answer, "contractPrice 005930"}},
         {trace(0), trace(answer.size()), trace(0), trace(answer.size())}},
        {"stopped in a record", {frame.substr(0, cut), frame.substr(cut)}, {{}, {"contractPrice 005930"}}, {trace(0), trace(0)}},
        {"stopped in a record, kept", {frame.substr(0, cut)}, {{}}, {trace(0)}, frame.substr(0, cut)},
        {"unfinished answer waits", {answer.substr(0, 30), answer.substr(30)}, {{}, {"json " + answer}}, {trace(0), trace(0)}},
        {"a lone brace waits", {"{", "}"}, {{}, {"json {}"}}, {trace(0), trace(0)}},
        {"offsets in UTF-16 units", {korean + frame}, {{"json " + korean, "contractPrice 005930"}}, {trace(0), trace(16)}},
        {"a brace inside a string ends the text",
         {R"({"a":"}")" + answer}, {{}},
         {trace(0), trace(7), "\"" + answer, "Dropped " + std::to_string(8 + answer.size()) + " bytes of realtime text: invalidWebSocketData"}},
        {"a decimal point ends the last item",
         {frameText("0", "H0STCNT0", "001", {tradeEndingWith("80.5")})}, {{}},
         {trace(0), trace(frame.size() - 2), ".5", "Dropped " + std::to_string(frame.size()) + " bytes of realtime text: invalidWebSocketData"}},
        {"a line break after a frame", {frame + "\n"}, {{}},
         {trace(0), trace(frame.size()), "\\u000A", "Dropped " + std::to_string(frame.size() + 1) + " bytes of realtime text: invalidWebSocketData"}},
        {"a non-final record's last item runs to the caret",
         {frameText("0", "H0STCNT0", "2", {tradeEndingWith("80.5"), contractPriceItems("000660")})},
         {{"contractPrice 005930", "contractPrice 000660"}}, {trace(0)}},
        {"a count that is no number is dropped, then the stream goes on",
         {"0|H0STCNT0|1x|", answer}, {{}, {"json " + answer}},
         {trace(0), "Dropped 14 bytes of realtime text: notEnoughWebSocketData", trace(0)}},
        {"a negative count is dropped", {"0|H0STCNT0|-1|"}, {{}},
         {trace(0), "Dropped 14 bytes of realtime text: notEnoughWebSocketData"}},
        {"the count is judged before the id", {"0|XXXX|a|"}, {{}},
         {trace(0), "Dropped 9 bytes of realtime text: notEnoughWebSocketData"}},
        {"unknown id", {"0|XXXX|1|a"}, {{}},
         {trace(0), "Dropped 10 bytes of realtime text: invalidWebSocketData_TrIdField"}},
        {"two-character flag", {"00|H0STCNT0|1|"}, {{}},
         {trace(0), "Dropped 14 bytes of realtime text: invalidWebSocketData_EncryptionField"}},
        {"a text starting with a blank is printed whole", {" " + pingpong}, {{}},
         {trace(0), " " + pingpong, "Dropped " + std::to_string(pingpong.size() + 1) + " bytes of realtime text: invalidWebSocketData"}},
        {"a digit with a mark is no flag", {"0\u0301|H0STCNT0|1|"}, {{}},
         {trace(0), "0\u0301|H0STCNT0|1|", "Dropped 15 bytes of realtime text: invalidWebSocketData"}},
        {"a brace with a mark", {"{\"a\":{\u0301}}"}, {{}},
         {trace(0), "Dropped 10 bytes of realtime text: impossibleJsonCharacter"}},
        {"an invalid line hides an answer with output",
         {"x" + answer + keyed}, {{}},
         {trace(0), "x" + answer + "<hidden>",
          "Dropped " + std::to_string(1 + answer.size() + keyed.size()) + " bytes of realtime text: invalidWebSocketData"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parser for each case, because pending text would otherwise run into the next one.
        VexoWebSocketParser parser;
        CollectedLines lines;
        // Has to stop the test here, since the loop below indexes unitsPerCall by chunk.
        ASSERT_EQ(c.chunks.size(), c.unitsPerCall.size());
        for (std::size_t call = 0; call < c.chunks.size(); ++call)
            EXPECT_EQ(described(parser.parseData(c.chunks[call])), c.unitsPerCall[call]) << "call " << call;
        EXPECT_EQ(lines.lines(), c.lines);
        EXPECT_EQ(parser.pendingMessage(), c.pendingAfter);
    }
}

// Nothing separates the frames, so the digits of the last item "8000" run on into the second
// frame's flag "0" and make "80000". The next unit then starts at the bar, one character into the
// second frame.
TEST(RealtimeParser, TwoFramesBackToBackFailAtTheSecondFramesBar) {
    const std::string frame = trade();
    CollectedLines lines;
    try {
        WebSocketResult::parse(frame + frame);
        ADD_FAILURE() << "parsed";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.which(), GeneralError::Case::invalidWebSocketData);
    }
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{trace(0), trace(frame.size() + 1), frame.substr(1)}));
}

TEST(RealtimeParser, ParseReportsTheFaultAndNoUnits) {
    // notEnoughWebSocketData covers both a text that may still be completed and a count that is no
    // valid number. The parser treats them differently: it waits after "0|H0STCNT0" but drops
    // "0|H0STCNT0|x|". Faults after a complete answer still throw, so the caller gets none of the
    // units before them.
    const std::vector<std::pair<std::string, GeneralError::Case>> cases{
        {"0|H0STCNT0|1|1^2", GeneralError::Case::notEnoughWebSocketData},
        {"0|H0STCNT0", GeneralError::Case::notEnoughWebSocketData},
        {"0|H0STCNT0|x|", GeneralError::Case::notEnoughWebSocketData},
        {"0|H0STCNT0|-2|", GeneralError::Case::notEnoughWebSocketData},
        {answer + "{\"a\":1", GeneralError::Case::notEnoughWebSocketData},
        {answer + "2|H0STCNT0|1|", GeneralError::Case::invalidWebSocketData},
        {"2|H0STCNT0|1|", GeneralError::Case::invalidWebSocketData},
        {"01|H0STCNT0|1|", GeneralError::Case::invalidWebSocketData_EncryptionField},
        {"0|H0STCNT1|1|", GeneralError::Case::invalidWebSocketData_TrIdField},
    };
    for (const auto& [text, expected] : cases) {
        CollectedLines quiet;
        try {
            WebSocketResult::parse(text);
            ADD_FAILURE() << text << " parsed";
        } catch (const GeneralError& error) {
            EXPECT_EQ(error.which(), expected) << text;
        }
    }
    CollectedLines quiet;
    // A count of 0 gives no unit but is still consumed: the head "0|H0STCNT0|0|" has 13
    // characters, so reading stops 13 past the answer. The two lines expected below are the traces
    // of the answer and of this frame.
    const auto parsed = WebSocketResult::parse(answer + "0|H0STCNT0|0|");
    EXPECT_EQ(described(parsed.units), (std::vector<std::string>{"json " + answer}));
    EXPECT_EQ(parsed.stoppedAt, answer.size() + 13);
    EXPECT_TRUE(WebSocketResult::parse("").units.empty());
    EXPECT_TRUE(quiet.lines().size() == 2) << "no line for the empty text";
}

// Answer, frame and answer split in two anywhere but inside the frame's last item, which the
// text's end would cut short: the same units, and each call prints what parsing the whole
// pending text would.
TEST(RealtimeParser, EverySplitGivesTheUnitsOfTheWholeText) {
    const std::string frame = frameText("0", "H0STCNT0", "2", {contractPriceItems("005930"), contractPriceItems("000660")});
    const std::string text = answer + frame + pingpong;
    // The skipped splits run from just after the last caret up to the last digit. At the first of
    // them the item would be empty, later it would be "8", "80" or "800", and each reads as a
    // finished record. A split at lastItemEnd is tested, as the item is whole there.
    const std::size_t lastItemStart = answer.size() + frame.rfind('^') + 1;
    const std::size_t lastItemEnd = answer.size() + frame.size();
    const std::vector<std::string> whole{"json " + answer, "contractPrice 005930", "contractPrice 000660", "json " + pingpong};
    for (std::size_t split = 1; split < text.size(); ++split) {
        if (split >= lastItemStart && split < lastItemEnd) continue;
        SCOPED_TRACE("split at " + std::to_string(split));
        VexoWebSocketParser parser;
        std::vector<std::string> units;
        std::string pendingBefore;
        for (const std::string& chunk : {text.substr(0, split), text.substr(split)}) {
            std::vector<std::string> expectedLines;
            {
                // The block ends this capture before the next one starts, so the lines of the two
                // parses stay apart.
                CollectedLines reparse;
                try {
                    WebSocketResult::parse(pendingBefore + chunk);
                } catch (const GeneralError& error) {
                    // Only an incomplete text is acceptable here; any other fault would make the
                    // parser drop text that it must keep.
                    ASSERT_EQ(error.which(), GeneralError::Case::notEnoughWebSocketData);
                }
                expectedLines = reparse.lines();
            }
            CollectedLines lines;
            for (auto& unit : described(parser.parseData(chunk))) units.push_back(std::move(unit));
            EXPECT_EQ(lines.lines(), expectedLines);
            // What the parser kept becomes the start of the next reference parse, just as it does
            // inside parseData.
            pendingBefore = parser.pendingMessage();
        }
        EXPECT_EQ(units, whole);
        EXPECT_EQ(parser.pendingMessage(), "");
    }
}

TEST(RealtimeParser, AFrameThatNeverEndsIsDroppedBeyondTheBound) {
    VexoWebSocketParser parser;
    CollectedLines lines;
    const std::string start = "0|H0STCNT0|1|";
    EXPECT_TRUE(parser.parseData(start).empty());
    // Without a "^" the filler stays within the record's first item, so the 46 items never come
    // together.
    const std::string filler(1 << 20, 'x');
    for (int mebibyte = 0; mebibyte < 15; ++mebibyte) EXPECT_TRUE(parser.parseData(filler).empty());
    // Leaves out as many bytes as the 13 of the head, which brings the pending text to exactly 16
    // MiB: 13 + 15 * 1048576 + 1048563 = 16777216. The single byte sent next is the first beyond
    // the bound, and it is dropped along with the rest.
    EXPECT_TRUE(parser.parseData(filler.substr(start.size())).empty());
    EXPECT_EQ(parser.pendingMessage().size(), VexoWebSocketParser::pendingLimit) << "kept up to the bound";
    EXPECT_TRUE(parser.parseData("y").empty());
    EXPECT_EQ(parser.pendingMessage(), "");
    const auto printed = lines.lines();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), "Dropped " + std::to_string(VexoWebSocketParser::pendingLimit + 1) +
                                  " bytes of realtime text: no unit completes within 16 MiB");
    // After the drop the parser starts afresh and reads the next text normally.
    EXPECT_EQ(described(parser.parseData(answer)), (std::vector<std::string>{"json " + answer}));
}

// However short its units, a text is dropped unread beyond the unit limit: it would cost
// hundreds of bytes a unit.
TEST(RealtimeParser, TextsOfTooManyUnitsAreDropped) {
    constexpr std::size_t limit = VexoWebSocketParser::unitLimit;
    const auto empties = [](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += "{}";
        return text;
    };
    // Notices of 23 empty items, one "^" between two.
    const auto notices = [](std::size_t count) {
        // Two records have 46 items and so 45 carets, 23 * 2 - 1. The count must be at least 1, as
        // the unsigned subtraction would wrap around at 0.
        return "0|H0STCNI0|" + std::to_string(count) + "|" + std::string(23 * count - 1, '^');
    };
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        // Zero also tells the loop below to expect the "Dropped" line instead of a trace.
        std::size_t unitsGiven;
    };
    // In the third case the unit split between the chunks is the one too many: limit / 2 + 1 +
    // limit / 2 exceeds the limit by one, provided the limit is even. The last case shows that
    // JSON texts and records share one count.
    const std::vector<Case> cases{
        {"the limit of JSON texts", {empties(limit)}, limit},
        {"one JSON text more", {empties(limit + 1)}, 0},
        {"one more in the text that completes the pending one", {empties(limit / 2) + "{", "}" + empties(limit / 2)}, 0},
        {"the limit of records", {notices(limit)}, limit},
        {"one record more", {notices(limit + 1)}, 0},
        {"one record after the limit of JSON texts", {empties(limit) + notices(1)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VexoWebSocketParser parser;
        CollectedLines lines;
        std::size_t given = 0;
        std::size_t received = 0;
        for (const auto& chunk : c.chunks) {
            given += parser.parseData(chunk).size();
            // Summed over the chunks, because the drop reports the whole pending text and not just
            // the last chunk.
            received += chunk.size();
        }
        EXPECT_EQ(given, c.unitsGiven);
        EXPECT_EQ(parser.pendingMessage(), "");
        const auto printed = lines.lines();
        ASSERT_FALSE(printed.empty());
        if (c.unitsGiven == 0)
            EXPECT_EQ(printed.back(), "Dropped " + std::to_string(received) + " bytes of realtime text: more than " +
                                          std::to_string(limit) + " units");
        else
            EXPECT_EQ(printed.back().rfind("nextAt... ", 0), 0u) << printed.back();
    }
    CollectedLines quiet;
    try {
        WebSocketResult::parse(empties(limit + 1));
        ADD_FAILURE() << "parsed";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.which(), GeneralError::Case::invalidWebSocketData);
    }
    VexoWebSocketParser parser;
    EXPECT_EQ(described(parser.parseData(trade())), (std::vector<std::string>{"contractPrice 005930"})) << "a real frame";
}

TEST(RealtimeParser, ASetPendingTextIsReadFromItsStart) {
    VexoWebSocketParser parser;
    CollectedLines quiet;
    parser.parseData(answer.substr(0, 10));
    // Replaces the ten characters already pending instead of adding to them; otherwise the rest of
    // pingpong would not complete a readable text.
    parser.setPendingMessage(pingpong.substr(0, 10));
    EXPECT_EQ(described(parser.parseData(pingpong.substr(10))), (std::vector<std::string>{"json " + pingpong}));
}

TEST(KeyMaterial, AnAnswerThatABraceInAStringCutsAwryIsStillHidden) {
    // The braces make two pieces of it, "{"x":"}" and the rest, and neither is JSON with a "body".
    const std::string cut = R"({"x":"}{","body":{"output":{"iv":"IV-1","key":"KEY-1"}}})";
    EXPECT_TRUE(carriesKeyMaterial(cut));
    const std::string shown = keyMaterialHidden(cut);
    // Only the two secret values are looked for, so the wording of the shown text may change
    // without breaking this test.
    EXPECT_EQ(shown.find("IV-1"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("KEY-1"), std::string::npos) << shown;
    EXPECT_FALSE(carriesKeyMaterial(R"({"x":"}{","body":{"rt_cd":"1"}})")) << "only key material is hidden";
}

} // namespace
