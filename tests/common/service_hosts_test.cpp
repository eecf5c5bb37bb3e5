/*
 * Checks how a service's base address is put together, from built-in defaults or from a
 * service-hosts.json in the working directory. The tests write the settings with the fixture's
 * helper and then call serviceBase, which returns an address or throws ConfigurationError. Several
 * tests replace the file between calls and expect the new content to count, so they depend on the
 * settings being read again at each call rather than kept from the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/working_directory.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/service_hosts.hpp"

using vexo::Service;
using vexo::serviceBase;

// GoogleTest builds a new fixture object for each test, so the settings written by one test are
// not there for the next.
class ServiceHosts : public testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // serviceBase reads it. Opening truncates, so a second write replaces the first.
    void write(const std::string& content) { std::ofstream(directory.path() / "service-hosts.json") << content; }
    vexo::testing::TemporaryWorkingDirectory directory;
};

TEST_F(ServiceHosts, PublicServicesHaveDefaultsAndBrokersNeedASetting) {
    EXPECT_EQ(serviceBase(Service::exchangePortal, "http"), "http://data.krx.co.kr");
    EXPECT_EQ(serviceBase(Service::disclosure, "https"), "https://opendart.fss.or.kr");
    try {
        // No settings file was written here. The message has to name the missing key in its JSON
        // quotes, so that the user knows which setting to add.
        serviceBase(Service::brokerReal, "https", 9443);
        FAIL();
    } catch (const vexo::ConfigurationError& error) {
        EXPECT_NE(std::string(error.what()).find("\"brokerReal\""), std::string::npos) << error.what();
    }
}

TEST_F(ServiceHosts, HostNameTakesTheServicesSchemeAndPort) {
    write(R"({"brokerReal":"broker.example.com","publicData":"data.example.org"})");
    // A bare host name is completed from the arguments: "https" and 9443 go around
    // broker.example.com. With no port argument, as for publicData, no port is appended.
    EXPECT_EQ(serviceBase(Service::brokerReal, "https", 9443), "https://broker.example.com:9443");
    EXPECT_EQ(serviceBase(Service::publicData, "https"), "https://data.example.org");
}

TEST_F(ServiceHosts, FullAddressOnlyForLoopback) {
    write(R"({"brokerMock":"http://127.0.0.1:4321","brokerReal":"http://localhost:80","newsList":"https://evil.example:443"})");
    // A full address overrides the arguments, so https and 29443 give way to http and 4321.
    EXPECT_EQ(serviceBase(Service::brokerMock, "https", 29443), "http://127.0.0.1:4321");
    EXPECT_EQ(serviceBase(Service::brokerReal, "https", 9443), "http://localhost:80");
    EXPECT_THROW(serviceBase(Service::newsList, "https"), vexo::ConfigurationError);
}

TEST_F(ServiceHosts, UnusableValuesAreRefused) {
    for (const char* content : {R"({"brokerReal":"host/path"})", R"({"brokerReal":"a@b"})", R"({"brokerReal":5})",
                                R"(["brokerReal"])", "not json", R"({"brokerReal":"http://127.0.0.1:1/x"})"}) {
        write(content);
        EXPECT_THROW(serviceBase(Service::brokerReal, "https", 9443), vexo::ConfigurationError) << content;
    }
}

// Values long enough to overflow a backtracking matcher's stack, and settings that are no file:
// each is a clear ConfigurationError.
TEST_F(ServiceHosts, OverlongValuesAndNonFilesAreClearErrors) {
    // Short cases further down pass the length check and fail on their form instead, such as the
    // six-digit port 999999 or the unclosed bracket. The expected message part tells the two
    // refusals apart.
    const std::string digits(50000, '1');
    const struct {
        std::string content;
        const char* textPart;
    } cases[] = {
        {R"({"brokerReal":"http://)" + digits + R"("})", "longer than 300 characters"},
        {R"({"brokerReal":"http://127.0.0.)" + digits + R"("})", "longer than 300 characters"},
        {R"({"brokerReal":")" + digits + R"("})", "longer than 300 characters"},
        {R"({"brokerReal":"http://127.0.0.1:)" + std::string(6, '9') + R"("})", "accepted only for a loopback host"},
        {R"({"brokerReal":"http://127.0.0.1234:80"})", "accepted only for a loopback host"},
        {R"({"brokerReal":"http://[::1"})", "accepted only for a loopback host"},
    };
    for (const auto& c : cases) {
        write(c.content);
        try {
            serviceBase(Service::brokerReal, "https", 9443);
            ADD_FAILURE() << "accepted " << c.content.substr(0, 60);
        } catch (const vexo::ConfigurationError& error) {
            EXPECT_NE(std::string(error.what()).find(c.textPart), std::string::npos) << error.what();
        }
    }
    write(R"({"brokerReal":"http://[::1]:8080","brokerMock":"http://127.255.0.1"})");
    EXPECT_EQ(serviceBase(Service::brokerReal, "https", 9443), "http://[::1]:8080");
    EXPECT_EQ(serviceBase(Service::brokerMock, "https", 9443), "http://127.255.0.1");

    // The regular file has to go first, because create_symlink fails on an existing path. Reading
    // /dev/zero has no end, so the file type must be checked before the content is read.
    std::filesystem::remove(directory.path() / "service-hosts.json");
    std::filesystem::create_symlink("/dev/zero", directory.path() / "service-hosts.json");
    try {
        serviceBase(Service::brokerReal, "https", 9443);
        ADD_FAILURE() << "read a device";
    } catch (const vexo::ConfigurationError& error) {
        EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
    }
}
