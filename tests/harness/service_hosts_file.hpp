#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vexo::testing {

// Points services at loopback fakes: sets these keys of service-hosts.json in the working
// directory, keeping the keys other fakes have set there.
void pointServicesAt(const std::vector<std::pair<std::string, std::string>>& hosts);

} // namespace vexo::testing
