#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness/fake_server.hpp"
#include "support/working_directory.hpp"

namespace vexo::testing {

// The disclosure service on a loopback server. Made inside a temporary working directory: it
// points the "disclosure" host setting there at itself. A path without a script answers 404
// with an empty body.
class FakeDisclosure {
public:
    // A key that would be altered by careless encoding or decoding of the query.
    static constexpr std::string_view openApiKey = "DART-CANARY-KEY-9e1%+/=";

    FakeDisclosure();

    FakeServer& server() { return server_; }
    std::string baseUrl() const { return server_.baseUrl(); }
    std::vector<RecordedRequest> requests() const { return server_.requests(); }

    // Scripts the answer of one path: a JSON text, or bytes sent as they are.
    void json(const std::string& path, std::string body, int status = 200);
    void bytes(const std::string& path, std::string body, std::string contentType = "application/zip");
    void answer(const std::string& path, ScriptedAnswer answer);

    // The one request made so far (a failure when there was another number of them).
    RecordedRequest onlyRequest() const;

private:
    FakeServer server_;
};

// A fresh working directory with the disclosure service faked in it.
class DisclosureTest : public ::testing::Test {
protected:
    TemporaryWorkingDirectory directory;
    FakeDisclosure dart;
};

// Checks what every disclosure request sends: GET to `path`, exactly `query` in wire order,
// the JSON headers and the browser's user agent, no body.
void expectDisclosureGet(const RecordedRequest& request, std::string_view path, const NameValues& query);

} // namespace vexo::testing
