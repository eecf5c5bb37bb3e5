/*
 * Merges base addresses into service-hosts.json by reading the whole object, setting the given
 * keys and writing it back.
 */
#include "harness/service_hosts_file.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vexo::testing {

void pointServicesAt(const std::vector<std::pair<std::string, std::string>>& hosts) {
    const std::filesystem::path path("service-hosts.json");
    nlohmann::json settings = nlohmann::json::object();
    if (std::ifstream existing(path); existing) {
        std::stringstream text;
        text << existing.rdbuf();
        // With exceptions off, broken text gives a discarded value, which is no object, so
        // settings stays empty.
        auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
        if (parsed.is_object()) settings = std::move(parsed);
    }
    for (const auto& [key, base] : hosts) settings[key] = base;
    std::ofstream(path, std::ios::trunc) << settings.dump();
}

} // namespace vexo::testing
