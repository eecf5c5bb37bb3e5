#include "vexome/common/csv_table.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "vexome/common/errors.hpp"
#include "vexome/common/text.hpp"
#include "vexome/context/local_context.hpp"

namespace vexo {

namespace {

// A header cell stands for a field when it holds the field's plain or localized name, so tables
// written with localized headers stay readable and appendable.
class FieldNames {
public:
    explicit FieldNames(std::string_view name) : name_(name) {
        const auto& names = LocalContext::shared().localNamesDic;
        if (auto found = names.find(std::string(name)); found != names.end())
            localized_ = &found->second.localizedName;
    }
    bool namedBy(std::string_view cell) const { return cell == name_ || (localized_ && cell == *localized_); }

private:
    std::string_view name_;
    const std::string* localized_ = nullptr;
};

bool endsWithLineFeed(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file || file.tellg() <= 0) return true;
    file.seekg(-1, std::ios::end);
    char last = '\n';
    file.get(last);
    return !file || last == '\n';
}

} // namespace

void throwCellCount(std::string_view line, std::size_t expected) {
    std::vector<std::string_view> cells;
    splitCsvCells(line, cells);
    throw GeneralError::incorrectArrayItems(std::string(line), static_cast<std::int64_t>(cells.size()),
                                            static_cast<std::int64_t>(expected));
}

std::string csvHeaderLine(std::span<const std::string_view> names, bool localized) {
    std::string line;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) line += ',';
        if (localized) line += localizeString(names[i]);
        else line += names[i];
    }
    line += '\n';
    return line;
}

void verifyCsvHeader(std::span<const std::string_view> headerCells, std::span<const std::string_view> names,
                     std::string_view filePath) {
    for (std::string_view name : names) {
        const FieldNames field(name);
        const auto namesIt = [&](std::string_view cell) { return field.namedBy(cell); };
        if (std::none_of(headerCells.begin(), headerCells.end(), namesIt)) {
            printError("index: " + std::to_string(1) + ", " + std::string(filePath));
            throw GeneralError::headerNoFiendName(std::string(name));
        }
    }
}

void checkStoredHeader(const std::vector<std::string>& header, std::span<const std::string_view> names) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (i >= names.size() || !FieldNames(names[i]).namedBy(header[i]))
            throw GeneralError::incorrectCsvHeaderField(header[i]);
    }
    // The stored header is a shorter prefix of the field names.
    if (header.size() != names.size()) throw GeneralError::incorrectCsvHeaderField("");
}

void throwNotUtf8(std::string_view filePath) {
    throw FileError("read", std::string(filePath), "The file is not valid UTF-8 text.");
}

void appendCsvRows(const std::filesystem::path& path, std::string_view rows) {
    if (endsWithLineFeed(path)) {
        writeAppending(rows, path);
        return;
    }
    std::string text;
    text.reserve(rows.size() + 1);
    text += '\n';
    text += rows;
    writeAppending(text, path);
}

} // namespace vexo
