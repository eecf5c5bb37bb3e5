#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace vexo {

using Json = nlohmann::json;

// The few operations on JSON values that the codecs and request bodies use, compiled once
// (record.cpp) instead of in every source that decodes or encodes.
namespace jsonio {
const Json* member(const Json& object, std::string_view key); // null when the key is absent
std::int64_t signedOf(const Json& number);
std::uint64_t unsignedOf(const Json& number);
double numberOf(const Json& number);
bool truthOf(const Json& value);
std::size_t sizeOf(const Json& list);
const Json& elementOf(const Json& list, std::size_t index);
Json object();
Json list();
Json of(const std::string& text);
Json of(std::int64_t number);
Json of(std::uint64_t number);
Json of(double number);
Json ofTruth(bool value);
void put(Json& object, std::string_view key, Json&& value);
void append(Json& list, Json&& value);
} // namespace jsonio

} // namespace vexo
