#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/working_directory.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/service_hosts.hpp"

using vexo::Service;
using vexo::serviceBase;

class ServiceHosts : public testing::Test {
protected:
    void write(const std::string& content) { std::ofstream(directory.path() / "service-hosts.json") << content; }
    vexo::testing::TemporaryWorkingDirectory directory;
};

TEST_F(ServiceHosts, PublicServicesHaveDefaultsAndBrokersNeedASetting) {
    EXPECT_EQ(serviceBase(Service::exchangePortal, "http"), "http://data.krx.co.kr");
    EXPECT_EQ(serviceBase(Service::disclosure, "https"), "https://opendart.fss.or.kr");
    try {
        serviceBase(Service::brokerReal, "https", 9443);
        FAIL();
    } catch (const vexo::ConfigurationError& error) {
        EXPECT_NE(std::string(error.what()).find("\"brokerReal\""), std::string::npos) << error.what();
    }
}

TEST_F(ServiceHosts, HostNameTakesTheServicesSchemeAndPort) {
    write(R"({"brokerReal":"broker.example.com","publicData":"data.example.org"})");
    EXPECT_EQ(serviceBase(Service::brokerReal, "https", 9443), "https://broker.example.com:9443");
    EXPECT_EQ(serviceBase(Service::publicData, "https"), "https://data.example.org");
}

TEST_F(ServiceHosts, FullAddressOnlyForLoopback) {
    write(R"({"brokerMock":"http://127.0.0.1:4321","brokerReal":"http://localhost:80","newsList":"https://evil.example:443"})");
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
