/*
 * Supplies the exchange portal's http base address and the Referer and Origin headers built on
 * that same address.
 */
#include "vexome/market/krx_request.hpp"

#include "vexome/common/service_hosts.hpp"

namespace vexo {

std::string krxDomain() { return serviceBase(Service::exchangePortal, "http"); }

HeaderMap krxHeaders() {
    const std::string base = krxDomain();
    return {{"Referer", base + "/contents/MDC/MDI/mdiLoader/index.cmd?menuId=MDC0203"}, {"Origin", base}};
}

} // namespace vexo
