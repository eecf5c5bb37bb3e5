/*
 * Scripts answers per path on a local server and gives back the recorded request, whose fixed
 * parts expectDisclosureGet then compares.
 */
#include "harness/fake_disclosure.hpp"
#include "harness/service_hosts_file.hpp"

#include "vexome/common/request.hpp"

namespace vexo::testing {

FakeDisclosure::FakeDisclosure() { pointServicesAt({{"disclosure", server_.baseUrl()}}); }

void FakeDisclosure::json(const std::string& path, std::string body, int status) {
    server_.answer(path, ScriptedAnswer{status, std::move(body)});
}

// The status is fixed at 200; use answer() to send bytes with another one.
void FakeDisclosure::bytes(const std::string& path, std::string body, std::string contentType) {
    server_.answer(path, ScriptedAnswer{200, std::move(body), std::move(contentType)});
}

void FakeDisclosure::answer(const std::string& path, ScriptedAnswer answer) { server_.answer(path, std::move(answer)); }

// The count check is not fatal, so a value is still needed: an empty request when nothing was
// sent, the first one when there were several.
RecordedRequest FakeDisclosure::onlyRequest() const {
    auto sent = server_.requests();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? RecordedRequest{} : sent.front();
}

// The path is added to the messages because many tests share these lines, and a failure would
// otherwise not tell which request it concerns.
void expectDisclosureGet(const RecordedRequest& request, std::string_view path, const NameValues& query) {
    EXPECT_EQ(request.method, "GET") << path;
    EXPECT_EQ(request.path, path);
    EXPECT_EQ(request.query, query) << path;
    EXPECT_EQ(request.header("Content-Type"), "application/json; charset=UTF-8") << path;
    EXPECT_EQ(request.header("Format"), "JSON") << path;
    EXPECT_EQ(request.header("User-Agent"), std::string(defaultUserAgent)) << path;
    EXPECT_EQ(request.body, "") << path;
}

} // namespace vexo::testing
