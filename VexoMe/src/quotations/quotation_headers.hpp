#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vexome/broker/auth_request.hpp"
#include "vexome/broker/order_types.hpp"

namespace vexo::Domestic {

// The headers of the quotation requests that send a customer type, and of those that page.
template <class R>
HeaderMap personalHeaders(const R& request, std::string_view trId) {
    HeaderMap header = request.tokenHeaders(trId);
    header["custtype"] = std::string(codeOf(CustomerType::personal));
    return header;
}

inline std::string continuationHeader(bool isNext) { return isNext ? "N" : " "; }

} // namespace vexo::Domestic
