#pragma once

// Builds a pushed record in place (the parser's units are made where they are kept).

#include <span>
#include <string_view>

#include "vexome/realtime/realtime_records.hpp"

namespace vexo::Domestic {

// Each fails like fromArray for a wrong number of items; the record is then left as it was.
void fillRecord(ContractPrice& record, std::span<const std::string_view> array, std::string_view source);
void fillRecord(AskingPrice& record, std::span<const std::string_view> array, std::string_view source);
void fillRecord(ContractNotice& record, std::span<const std::string_view> array, std::string_view source);

} // namespace vexo::Domestic
