#include "vexome/common/service_hosts.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "vexome/common/errors.hpp"

namespace vexo {

namespace {

struct ServiceSetting {
    std::string_view key;
    std::string_view defaultHost; // empty: the user must set it
};

constexpr std::array<ServiceSetting, 8> settings{{
    {"brokerReal", ""},
    {"brokerMock", ""},
    {"brokerRealtime", ""},
    {"exchangePortal", "data.krx.co.kr"},
    {"publicData", "apis.data.go.kr"},
    {"newsList", "news.naver.com"},
    {"newsArticle", "n.news.naver.com"},
    {"disclosure", "opendart.fss.or.kr"},
}};

std::string quotedKey(std::string_view key) { return "\"" + std::string(key) + "\""; }

bool isHostName(std::string_view text) {
    if (text.empty() || text.size() > 253 || text.front() == '.' || text.front() == '-') return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
    return true;
}

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    static const std::regex ipv4Loopback(R"(127\.\d{1,3}\.\d{1,3}\.\d{1,3})");
    return std::regex_match(host.begin(), host.end(), ipv4Loopback);
}

// "http://127.0.0.1:8080": accepted only for loopback hosts, so that no secret goes to a remote
// host by any scheme but the one the service uses.
std::optional<std::string> loopbackBase(std::string_view value) {
    static const std::regex base(R"((https?)://(localhost|\[::1\]|[0-9.]+)(:\d{1,5})?)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(value.begin(), value.end(), match, base)) return std::nullopt;
    if (!isLoopbackHost(match[2].str())) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> configuredValue(std::string_view key) {
    std::filesystem::path path(serviceHostsFile);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ConfigurationError(std::string(serviceHostsFile) + " cannot be read");
    std::stringstream content;
    content << file.rdbuf();
    auto json = nlohmann::json::parse(content.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw ConfigurationError(std::string(serviceHostsFile) + " is not a JSON object of host names");
    auto found = json.find(std::string(key));
    if (found == json.end() || found->is_null()) return std::nullopt;
    if (!found->is_string())
        throw ConfigurationError(std::string(serviceHostsFile) + ": " + quotedKey(key) + " must be a host name");
    return found->get<std::string>();
}

} // namespace

std::string_view serviceKey(Service service) { return settings[static_cast<std::size_t>(service)].key; }

std::string serviceBase(Service service, std::string_view scheme, int port) {
    const auto& setting = settings[static_cast<std::size_t>(service)];
    auto value = configuredValue(setting.key);
    if (!value) {
        if (setting.defaultHost.empty())
            throw ConfigurationError(std::string(serviceHostsFile) + " has no " + quotedKey(setting.key) +
                                     " host: set it to the service's host name");
        value = std::string(setting.defaultHost);
    }
    if (value->find("://") != std::string::npos) {
        if (auto base = loopbackBase(*value)) return *base;
        throw ConfigurationError(std::string(serviceHostsFile) + ": " + quotedKey(setting.key) +
                                 " must be a host name; a full address is accepted only for a loopback host");
    }
    if (!isHostName(*value))
        throw ConfigurationError(std::string(serviceHostsFile) + ": " + quotedKey(setting.key) +
                                 " must be a host name");
    std::string base = std::string(scheme) + "://" + *value;
    if (port > 0) base += ":" + std::to_string(port);
    return base;
}

} // namespace vexo
