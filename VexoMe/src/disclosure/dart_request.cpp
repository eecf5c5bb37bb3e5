/*
 * Gives the disclosure service's https base address, as serviceBase resolves it.
 */
#include "vexome/disclosure/dart_request.hpp"

#include "vexome/common/service_hosts.hpp"

namespace vexo::DomesticDart {

std::string dartDomain() { return serviceBase(Service::disclosure, "https"); }

} // namespace vexo::DomesticDart
