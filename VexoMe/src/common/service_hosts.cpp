#include "vexome/common/service_hosts.hpp"

#include <array>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "vexome/common/base_address.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/files.hpp"

namespace vexo {

namespace {

struct ServiceSetting {
    std::string_view key;
    std::string_view defaultHost; // empty: the user must set it
};

// The numeric value of a Service picks the row, with no bounds check, so the rows must stay in the
// order of that enumeration.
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

// Far above any host name or loopback address; a longer value is refused before it is looked at.
constexpr std::size_t longestValue = 300;

// "http://127.0.0.1:8080": accepted only for loopback hosts, so that no secret goes to a remote
// host by any scheme but the one the service uses. A WebSocket service takes "ws://" only.
std::optional<std::string> loopbackBase(std::string_view value, std::string_view scheme) {
    const auto parts = scheme == "ws" ? splitWebSocketAddress(value) : splitBaseAddress(value);
    if (!parts || !isLoopbackHost(parts->host)) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> configuredValue(std::string_view key) {
    std::filesystem::path path(serviceHostsFile);
    std::error_code error;
    // An error while looking for the file also counts as no file, and the defaults then apply.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    std::string content;
    try {
        content = readWholeFile(path, settingsFileLimit);
    } catch (const Error& error) {
        throw ConfigurationError(std::string(serviceHostsFile) + " cannot be read: " + error.text());
    }
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // check reports.
    auto json = nlohmann::json::parse(content, nullptr, false);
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
    if (value->size() > longestValue)
        throw ConfigurationError(std::string(serviceHostsFile) + ": " + quotedKey(setting.key) + " is longer than " +
                                 std::to_string(longestValue) + " characters");
    if (value->find("://") != std::string::npos) {
        // A full address is returned as it stands: port is not added to it.
        if (auto base = loopbackBase(*value, scheme)) return *base;
        throw ConfigurationError(std::string(serviceHostsFile) + ": " + quotedKey(setting.key) +
                                 " must be a host name; a full address is accepted only for a loopback host");
    }
    // An empty string in the file fails here; only a missing or null key falls back to the
    // default.
    if (!isHostName(*value))
        throw ConfigurationError(std::string(serviceHostsFile) + ": " + quotedKey(setting.key) +
                                 " must be a host name");
    std::string base = std::string(scheme) + "://" + *value;
    if (port > 0) base += ":" + std::to_string(port);
    return base;
}

} // namespace vexo
