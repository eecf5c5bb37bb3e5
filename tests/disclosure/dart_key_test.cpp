/*
 * Checks that the API key reaches the service unchanged and leaves no trace elsewhere. With answer
 * logging switched on, one request succeeds, one fails in decoding and one loses its connection
 * while both output streams are captured. The test then searches the output, the error texts and
 * the files under the working directory, names included, for the key in raw or encoded form. It
 * also checks that the expected errors and logs exist, since a search through nothing would pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "harness/fake_disclosure.hpp"
#include "harness/fake_portals.hpp"
#include "vexome/common/query.hpp"
#include "vexome/disclosure/filings.hpp"
#include "vexome/disclosure/ownership.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using namespace DomesticDart;
using namespace std::chrono;

// Must stay above traces, which copies it: these objects are initialized in the order of their
// definitions.
const std::string key(FakeDisclosure::openApiKey);
// What would betray the key however it were written: its distinctive start, raw or
// percent-encoded, and its whole text.
const std::vector<std::string> traces{key, "DART-CANARY", "DART%2DCANARY", "9e1%25%2B%2F%3D"};

// Switches answer logging on for its lifetime and then puts the variable back as it was, so later
// tests in the process are not affected.
class LoggingEveryAnswer {
public:
    LoggingEveryAnswer() {
        // Copied before setenv(), which may invalidate the pointer. No saved value means the
        // variable was not set and has to be unset again, not left empty.
        if (const char* value = std::getenv("VEXO_RESPONSE_LOGGABLE")) saved_ = value;
        setenv("VEXO_RESPONSE_LOGGABLE", "1", 1);
    }
    ~LoggingEveryAnswer() {
        if (saved_) setenv("VEXO_RESPONSE_LOGGABLE", saved_->c_str(), 1);
        else unsetenv("VEXO_RESPONSE_LOGGABLE");
    }
    // A copy would restore the variable a second time.
    LoggingEveryAnswer(const LoggingEveryAnswer&) = delete;
    LoggingEveryAnswer& operator=(const LoggingEveryAnswer&) = delete;

private:
    std::optional<std::string> saved_;
};

std::vector<std::string> tracesIn(std::string_view where, const std::string& text) {
    std::vector<std::string> found;
    for (const auto& trace : traces)
        if (text.find(trace) != std::string::npos) found.push_back(std::string(where) + ": " + trace);
    return found;
}

class DartKey : public DisclosureTest {
protected:
    // As a member it starts after the base fixture is constructed and ends before that is
    // destroyed.
    LoggingEveryAnswer logging;
};

TEST_F(DartKey, ArrivesUnchangedAndIsNeverKeptTracedOrReported) {
    fs::create_directory("log");
    const Date day = Date(sys_days(year{2024} / 3 / 12));
    dart.json("/api/list.json", R"({"status":"000","message":"정상","page_no":1,"page_count":10,"total_count":0,
        "total_page":0})");
    // The number where a text is required makes decoding fail after the answer has arrived.
    dart.json("/api/majorstock.json", R"({"status":"000","message":"정상","list":[{"rcept_no":1}]})");
    dart.answer("/api/elestock.json", ScriptedAnswer{.dropConnection = true});

    std::vector<std::string> errors;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(send(NoticeListRequest(key, "00126380", day, day, 1, 10)));
    try {
        send(BlockSharesOwnershipRequest(key, "00126380"));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
        errors.push_back(error.text());
    }
    try {
        send(ExecutiveMajorShareholderRequest(key, "00126380"));
        ADD_FAILURE() << "answered";
    } catch (const TransportError& error) {
        errors.push_back(error.text());
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();

    for (const auto& request : dart.requests()) EXPECT_EQ(request.queryItem("crtfc_key"), key) << request.path;

    std::vector<std::string> found = tracesIn("stdout", out);
    for (auto& more : tracesIn("stderr", err)) found.push_back(more);
    for (const auto& error : errors)
        for (auto& more : tracesIn("error", error)) found.push_back(more);
    std::vector<std::string> logNames;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        if (!entry.is_regular_file()) continue;
        for (auto& more : tracesIn(entry.path().string(), fileText(entry.path()))) found.push_back(more);
        for (auto& more : tracesIn("file name", entry.path().string())) found.push_back(more);
        if (entry.path().parent_path().filename() == "log") logNames.push_back(entry.path().filename().string());
    }
    // Compared as a list so that a failure prints each place with the trace found there.
    EXPECT_EQ(found, std::vector<std::string>{});
    EXPECT_EQ(errors.size(), 2u);

    // The filings answer and the failed decoding were logged; the dropped connection had no answer.
    ASSERT_EQ(logNames.size(), 2u);
    // The first .json belongs to the request path and the second to the log file.
    EXPECT_EQ(std::count_if(logNames.begin(), logNames.end(),
                            [](const std::string& name) { return name.ends_with("_list.json.json"); }),
              1);
    EXPECT_EQ(std::count_if(logNames.begin(), logNames.end(),
                            [](const std::string& name) { return name.ends_with("_majorstock.json.json"); }),
              1);
}

} // namespace
} // namespace vexo::testing
