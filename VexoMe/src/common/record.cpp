/*
 * Holds the shared ground of record decoding and encoding: it words the position of a value in
 * nested JSON, throws the decoding errors that carry this position, and wraps the JSON library in
 * small functions. Bad JSON, and a number cell that does not parse, end in the same error type
 * with different cases.
 */
#include "vexome/common/record_codec.hpp"

#include <charconv>

namespace vexo {

std::string JsonPath::text() const {
    // Nodes know only their parents, so the chain is gathered from the inside out and written in
    // reverse. Key "a", index 2 and key "b" give "a[2].b"; a negative index marks a key.
    std::vector<const JsonPath*> chain;
    for (const JsonPath* node = this; node; node = node->parent) chain.push_back(node);
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const JsonPath& node = **it;
        if (node.index >= 0) {
            text += '[';
            text += std::to_string(node.index);
            text += ']';
        } else {
            if (!text.empty()) text += '.';
            text += node.key;
        }
    }
    return text;
}

void throwKeyNotFound(const JsonPath* path) {
    throw DecodingError(DecodingError::Case::keyNotFound, pathText(path), "No value associated with the key.");
}

void throwValueNotFound(const JsonPath* path, std::string_view expected) {
    throw DecodingError(DecodingError::Case::valueNotFound, pathText(path),
                        "Expected " + std::string(expected) + " but found null instead.");
}

void throwTypeMismatch(const JsonPath* path, std::string_view expected) {
    throw DecodingError(DecodingError::Case::typeMismatch, pathText(path),
                        "Expected to decode " + std::string(expected) + " but found another kind of value.");
}

void throwUnknownCode(const JsonPath* path, std::string_view enumName) {
    throw DecodingError(DecodingError::Case::dataCorrupted, pathText(path),
                        "Cannot initialize " + std::string(enumName) + " from an unknown code.");
}

void throwInvalidJson() {
    throw DecodingError(DecodingError::Case::dataCorrupted, "", "The given data was not valid JSON.");
}

namespace jsonio {

// Null means the key is absent. A member whose value is JSON null still gives a pointer, so the
// two cases stay apart.
const Json* member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}
// The library converts between number kinds without complaint, 2.7 becoming 2, so the kind has to
// be checked before the call.
std::int64_t signedOf(const Json& number) { return number.get<std::int64_t>(); }
std::uint64_t unsignedOf(const Json& number) { return number.get<std::uint64_t>(); }
double numberOf(const Json& number) { return number.get<double>(); }
bool truthOf(const Json& value) { return value.get<bool>(); }
std::size_t sizeOf(const Json& list) { return list.size(); }
// The index must be below sizeOf(list), as this access does not check it.
const Json& elementOf(const Json& list, std::size_t index) { return list[index]; }
Json object() { return Json::object(); }
Json list() { return Json::array(); }
Json of(const std::string& text) { return text; }
Json of(std::int64_t number) { return number; }
Json of(std::uint64_t number) { return number; }
Json of(double number) { return number; }
Json ofTruth(bool value) { return value; }
// A value already stored under the key is replaced.
void put(Json& object, std::string_view key, Json&& value) { object[std::string(key)] = std::move(value); }
void append(Json& list, Json&& value) { list.push_back(std::move(value)); }

} // namespace jsonio

Json parsedJson(std::string_view bytes) {
    // The last argument turns the parser's exceptions off; bad input comes back as a discarded
    // value instead.
    Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded()) throwInvalidJson();
    return json;
}

void throwRowCellCount(std::string_view source, std::size_t cells, std::size_t expected) {
    throw GeneralError::incorrectArrayItems(std::string(source), static_cast<std::int64_t>(cells),
                                            static_cast<std::int64_t>(expected));
}

void throwCellCount(std::string_view line, std::size_t expected) {
    // Throws whatever the count turns out to be: the split only supplies the number for the
    // message.
    std::vector<std::string_view> cells;
    splitCsvCells(line, cells);
    throwRowCellCount(line, cells.size(), expected);
}

double Codec<double>::fromCell(std::string_view cell, const JsonPath* path) {
    double value = 0;
    auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" gives 12 without an error
    // and only the end check refuses it. An empty cell or a leading space fails as well.
    if (error != std::errc() || end != cell.data() + cell.size()) throwTypeMismatch(path, "number");
    return value;
}

} // namespace vexo
