#pragma once

#include <string>

#include "vexome/common/record.hpp"

namespace vexo {

// The envelope every broker answer starts with; its payload keys follow in each answer record.
// The service's result code is never examined by the library: callers decide.
struct BrokerAnswer {
    std::string resultCode;
    std::string messageCode;
    std::string message;
};

// The envelope's fields, first in the field list of every answer record that derives from it.
#define VEXO_BROKER_ANSWER_FIELDS                                                                              \
    VEXO_FIELD(resultCode, "rt_cd"), VEXO_FIELD(messageCode, "msg_cd"), VEXO_FIELD(message, "msg1")

} // namespace vexo
