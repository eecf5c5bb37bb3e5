/*
 * Sends one request per table row to a local fake server and compares what comes back with the
 * outcome the row expects. A row pairs a scripted answer with an outcome and, for failures, a
 * piece of the error text. The test body queries through a session limited to 1024 bytes and
 * blocks on a future until the callback delivers the result. A second server plays the other host,
 * so a redirect that was followed would show up there. A last test calls the response log directly
 * and checks where a long answer is cut.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "harness/fake_server.hpp"
#include "support/working_directory.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/query.hpp"
#include "vexome/common/record_codec.hpp"

// Answers a hostile or broken server may give: each ends in a clear result, none in a crash, a
// hang or a memory spike.

namespace hostile {

struct Answer {
    VEXO_RECORD(Answer, "Answer",
        (std::string, resultCode, "rt_cd"))
};

} // namespace hostile

namespace {

using hostile::Answer;
using vexo::testing::FakeServer;
using vexo::testing::ScriptedAnswer;

// Two rows of the table expect the text "larger than 1024 bytes", so a new value here needs those
// strings changed as well.
constexpr std::size_t smallAnswerLimit = 1024;

// The session is built on the first call and then shared by every LimitedRequest of this program
// run, so its options cannot differ from row to row.
vexo::HttpSession& smallAnswerSession() {
    static vexo::HttpSession session(vexo::HttpSession::Options{.maxAnswerBytes = smallAnswerLimit});
    return session;
}

// The test fills in base, path and total for each row; the body is always an empty JSON object, so
// rows differ only in what the server answers.
struct LimitedRequest : vexo::Request<Answer> {
    std::string base;
    std::string path;
    // In seconds. The test lowers it to 0.3, which is also the number the slow row expects in its
    // error text.
    double total = 60;

    std::string domain() const { return base; }
    std::string url() const { return path; }
    vexo::Json body() const { return vexo::Json::object(); }
    double totalTimeout() const { return total; }
    vexo::HttpSession& session() const { return smallAnswerSession(); }
};

// The value decoded stands for a result that holds an Answer; the other four each match one
// exception type caught in the test.
enum class Outcome { decoded, decodingError, statusError, redirectRefused, transportError };

struct HostileCase {
    const char* name;
    ScriptedAnswer answer;
    Outcome outcome;
    // Read only for rows that fail, because the decoded branch returns before the text is
    // compared.
    const char* textPart = ""; // found in the error's text
};

// These 13 bytes decode to resultCode "0". The size rows put blanks in front, which JSON allows,
// so length alone decides how those rows end.
const std::string okBody = R"({"rt_cd":"0"})";

ScriptedAnswer withContentType(std::string contentType) {
    ScriptedAnswer answer{200, okBody};
    answer.contentType = std::move(contentType);
    return answer;
}

// With 20 ms between pieces, only about 15 intervals fit into the 0.3 seconds a request gets.
ScriptedAnswer dripped(std::string body) {
    ScriptedAnswer answer{200, std::move(body)};
    answer.dripInterval = std::chrono::milliseconds(20);
    return answer;
}

// A chunked HTTP answer does not announce its length up front, so the size limit has to be applied
// while the body arrives.
ScriptedAnswer chunked(std::string body) {
    ScriptedAnswer answer{200, std::move(body)};
    answer.chunked = true;
    return answer;
}

class HostileAnswers : public testing::TestWithParam<HostileCase> {
protected:
    // Fixture members are constructed before SetUp runs, so this relative path is resolved after
    // the working directory object exists.
    void SetUp() override { std::filesystem::create_directory("log"); }

    // Declared before the servers, so it is constructed first and destroyed only after both of
    // them.
    vexo::testing::TemporaryWorkingDirectory directory;
    FakeServer server;
    FakeServer other;
};

TEST_P(HostileAnswers, EndInAClearResult) {
    const HostileCase& c = GetParam();
    ScriptedAnswer answer = c.answer;
    // Rows give Location as a bare path because the other server's address is known only at run
    // time. "/elsewhere" becomes that server's base URL plus "/elsewhere"; the edit is made on a
    // copy, as the parameter is const.
    for (auto& [name, value] : answer.headers)
        if (name == "Location" && value.starts_with("/")) value = other.baseUrl() + value;
    server.answer("/hostile", answer);
    // The other server would give a good answer to any path, so following the redirect would
    // produce a decoded value and fail the row.
    other.fallback([](const auto&) { return ScriptedAnswer{200, okBody}; });

    LimitedRequest request;
    request.base = server.baseUrl();
    request.path = "/hostile";
    // This holds for every row, so the quick answers must also be complete within 0.3 seconds.
    request.total = 0.3;
    std::promise<vexo::Result<Answer>> promise;
    auto future = promise.get_future();
    // The callback refers to the local promise, so the test must wait on the future before it
    // leaves this scope. If the callback never came, the wait would not end.
    vexo::query(request, [&](vexo::Result<Answer> result) { promise.set_value(std::move(result)); });
    auto result = future.get();

    if (c.outcome == Outcome::decoded) {
        ASSERT_TRUE(result.ok()) << vexo::errorText(result.error());
        EXPECT_EQ(result.value().resultCode, "0");
        return;
    }
    ASSERT_FALSE(result.ok());
    const std::string text = vexo::errorText(result.error());
    EXPECT_NE(text.find(c.textPart), std::string::npos) << text;
    // The error is held as an exception pointer, and rethrowing it is how its type is told apart.
    // A type not caught here leaves the test body, which googletest reports as a failure.
    try {
        std::rethrow_exception(result.error());
    } catch (const vexo::DecodingError&) {
        EXPECT_EQ(c.outcome, Outcome::decodingError) << text;
    } catch (const vexo::HttpStatusError&) {
        EXPECT_EQ(c.outcome, Outcome::statusError) << text;
    } catch (const vexo::RedirectRefusedError&) {
        EXPECT_EQ(c.outcome, Outcome::redirectRefused) << text;
        EXPECT_EQ(other.requestCount(), 0u) << "nothing reaches the other host";
    } catch (const vexo::TransportError&) {
        EXPECT_EQ(c.outcome, Outcome::transportError) << text;
    }
}

// The limit is inclusive: 1011 blanks plus the 13-byte body make exactly 1024 bytes and decode,
// while 4096 blanks plus 13 bytes fail, chunked or not. With status 500 the body matters too: the
// HTML page ends as a status error, the JSON object without "rt_cd" as a decoding error. Row names
// become test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileAnswers,
    testing::Values(
        // Charset parameters long enough to overflow a backtracking matcher's stack.
        HostileCase{"longCharset", withContentType("application/json; charset=" + std::string(40000, 'a')),
                    Outcome::decoded},
        HostileCase{"longBlanksAfterSemicolon", withContentType("application/json;" + std::string(40000, ' ')),
                    Outcome::decoded},
        HostileCase{"quotedCharsetAmongParameters",
                    withContentType("application/json; q=1;  CharSet = \"UTF-8\""), Outcome::decoded},
        HostileCase{"redirectToAnotherHost",
                    ScriptedAnswer{302, "", "", std::nullopt, {{"Location", "/elsewhere"}}},
                    Outcome::redirectRefused, "A redirect to another host was refused: http://127.0.0.1:"},
        HostileCase{"htmlErrorPage", ScriptedAnswer{500, "<html>Internal Server Error</html>", "text/html"},
                    Outcome::statusError, "httpStatus(500"},
        HostileCase{"emptyErrorAnswer", ScriptedAnswer{503, ""}, Outcome::statusError, "httpStatus(503"},
        HostileCase{"jsonErrorAnswerKeepsTheDecodingError", ScriptedAnswer{500, R"({"error":"x"})"},
                    Outcome::decodingError, "keyNotFound"},
        HostileCase{"eucKrJsonIsNotValidJson",
                    ScriptedAnswer{200, "{\"rt_cd\":\"\xbb\xef\xbc\xba\"}", "application/json", std::string("EUC-KR")},
                    Outcome::decodingError, "The given data was not valid JSON."},
        HostileCase{"emptySuccessIsNotValidJson", ScriptedAnswer{200, ""}, Outcome::decodingError,
                    "The given data was not valid JSON."},
        HostileCase{"answerOverTheLimit", ScriptedAnswer{200, std::string(4 * smallAnswerLimit, ' ') + okBody},
                    Outcome::transportError, "The answer is larger than 1024 bytes."},
        HostileCase{"chunkedAnswerOverTheLimit", chunked(std::string(4 * smallAnswerLimit, ' ') + okBody),
                    Outcome::transportError, "The answer is larger than 1024 bytes."},
        HostileCase{"chunkedAnswerUnderTheLimit", chunked(okBody), Outcome::decoded},
        HostileCase{"answerAtTheLimit",
                    ScriptedAnswer{200, std::string(smallAnswerLimit - okBody.size(), ' ') + okBody},
                    Outcome::decoded},
        HostileCase{"drippedBodyPastTheTotalTime", dripped(std::string(200, ' ') + okBody), Outcome::transportError,
                    "No whole answer within 0.3 seconds."}),
    [](const auto& info) { return std::string(info.param.name); });

// The first text has 13 bytes: seven letters and two characters of three bytes each. A cut at 8
// would fall inside the first of these, so 7 bytes are kept and 6 are reported as left out. The
// second text has 3 bytes and is written whole, without that note.
TEST(ResponseLog, KeepsAtMostItsLimitOfTheAnswer) {
    vexo::testing::TemporaryWorkingDirectory directory;
    std::filesystem::create_directory("log");
    const std::string error = "dataCorrupted";
    // "한" is three bytes: the cut moves back to the start of the character it would split.
    vexo::frame::writeResponseLog("http://127.0.0.1:1/x/answer", "abcdefg한글", &error, 8);
    vexo::frame::writeResponseLog("http://127.0.0.1:1/x/short", "abc", &error, 8);
    std::vector<std::string> contents;
    // Directory iteration has no set order, so each content is labelled by its file name's ending
    // and the list is sorted before it is compared.
    for (const auto& entry : std::filesystem::directory_iterator("log"))
        contents.push_back(entry.path().filename().string().ends_with("_answer.json") ? "answer: " + vexo::readWholeFile(entry.path())
                                                                                      : "short: " + vexo::readWholeFile(entry.path()));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"answer: abcdefg\n[6 more bytes left out]\n\ndataCorrupted",
                                                  "short: abc\n\ndataCorrupted"}));
}

} // namespace

VEXO_RECORD_CODEC(hostile::Answer);
