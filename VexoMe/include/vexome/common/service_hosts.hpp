#pragma once

#include <string>
#include <string_view>

namespace vexo {

// The outside services whose host names are settings.
enum class Service { brokerReal, brokerMock, brokerRealtime, exchangePortal, publicData, newsList, newsArticle, disclosure };

std::string_view serviceKey(Service service);

// The base address ("scheme://host[:port]") of a service, from the optional `service-hosts.json`
// in the working directory. A value there is a host name, used with the scheme and port given
// here (port 0: the scheme's default); or, for a loopback host only, a whole base address,
// which is used as it stands. The broker hosts have no default. ConfigurationError when the file
// or the value cannot be used.
std::string serviceBase(Service service, std::string_view scheme, int port = 0);

inline constexpr std::string_view serviceHostsFile = "service-hosts.json";

} // namespace vexo
