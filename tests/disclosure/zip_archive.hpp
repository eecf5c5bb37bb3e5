#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vexo::testing {

// A zip archive made in memory holding these (name, content) files, compressed.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& files);

} // namespace vexo::testing
