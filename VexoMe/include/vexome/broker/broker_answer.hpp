#pragma once

#include <string>

#include "vexome/common/record.hpp"

namespace vexo {

// The envelope every broker answer starts with, flattened first into each answer record; its
// payload keys follow there. The service's result code is never examined by the library:
// callers decide.
struct BrokerAnswer {
    VEXO_RECORD(BrokerAnswer, "BrokerAnswer",
        (std::string, resultCode, "rt_cd"),
        (std::string, messageCode, "msg_cd"),
        (std::string, message, "msg1"))
};

} // namespace vexo
