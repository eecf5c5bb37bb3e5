#pragma once

// The form in which the console shows a result record: its own type name (without the names
// of the types it is nested in), then every field as "name: value" in declaration order. Texts
// stand in double quotes, a coded value as its type name, a point and its case.

#include <string>

#include "vexome/common/record.hpp"

namespace vexo {

template <Record R>
std::string renderRecord(const R& record) {
    return RecordCodec<R>::printed(record, PrintStyle::console);
}

} // namespace vexo
