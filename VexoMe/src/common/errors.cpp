/*
 * Builds the error types' messages and turns caught exceptions back into text. Most constructors
 * pass a case name and its payload to caseText, which writes them like a call, and hand the result
 * to the Error base. GeneralError, QueryError and DecodingError take the name from a table indexed
 * by their Case value. The errorText overloads then serve code that holds an exception or only an
 * exception_ptr.
 */
#include "vexome/common/errors.hpp"

#include <array>

#include "vexome/common/text.hpp"

namespace vexo {

// Without payload the result is the bare name, with no parentheses. Otherwise the values follow,
// separated by commas: strings go through vexo::quoted and integers are written plainly, so 3 and
// 5 under the name "x" give x(3, 5).
std::string caseText(std::string_view name, const std::vector<ErrorPayload>& payload) {
    std::string text(name);
    if (payload.empty()) return text;
    text += '(';
    for (std::size_t i = 0; i < payload.size(); ++i) {
        if (i) text += ", ";
        if (const auto* value = std::get_if<std::string>(&payload[i])) text += vexo::quoted(*value);
        else text += std::to_string(std::get<std::int64_t>(payload[i]));
    }
    return text + ')';
}

namespace {

// Indexed by the numeric value of GeneralError::Case, so the order must follow the enum. A new
// case needs its name at the same position: a name too many does not compile, but one too few
// leaves an empty entry at the end.
constexpr std::array<std::string_view, 28> generalCaseNames{
    "emptyData",
    "incorrectArrayItems",
    "headerNoFiendName",
    "invalidCandleCsvFile",
    "incorrectCsvHeaderField",
    "invalidCandleValue",
    "webSocketError",
    "noServerJsonFile",
    "invalidInstance",
    "invalidAccessToken",
    "invalidAccountNo",
    "unsupportedQueryAtMockServer",
    "cannotReadFile",
    "cannotWriteFile",
    "cannotReadFileLine",
    "cannotReadFileToConvertString",
    "noCsvFile",
    "noData",
    "cannotIssueApprovalKey",
    "invalidWebSocket",
    "notStringButData",
    "noStopString",
    "impossibleJsonCharacter",
    "invalidWebSocketData",
    "invalidWebSocketData_EncryptionField",
    "invalidWebSocketData_TrIdField",
    "notEnoughWebSocketData",
    "cannotSubscribeWebSocket",
};

// This table and decodingCaseNames are tied to the order of their own Case enums in the same way.
constexpr std::array<std::string_view, 4> queryCaseNames{"invalidUrl", "invalidJson", "invalidXml", "missingData"};

constexpr std::array<std::string_view, 4> decodingCaseNames{"keyNotFound", "valueNotFound", "typeMismatch",
                                                            "dataCorrupted"};

} // namespace

// The index is not checked, so the value must be one of the enumerators. The returned view points
// to a literal and stays valid.
std::string_view GeneralError::caseName(Case which) { return generalCaseNames[static_cast<std::size_t>(which)]; }

// The base is initialised before the members, so caseText reads the payload before it is moved
// into payload_.
GeneralError::GeneralError(Case which, std::vector<ErrorPayload> payload)
    : Error(caseText(caseName(which), payload)), which_(which), payload_(std::move(payload)) {}

GeneralError::GeneralError(Case which) : GeneralError(which, {}) {}

GeneralError GeneralError::emptyData(std::string text) { return {Case::emptyData, {std::move(text)}}; }

// The payload order is the order in the message: the line, then the received and the expected
// count.
GeneralError GeneralError::incorrectArrayItems(std::string line, std::int64_t received, std::int64_t expected) {
    return {Case::incorrectArrayItems, {std::move(line), received, expected}};
}

GeneralError GeneralError::headerNoFiendName(std::string fieldName) {
    return {Case::headerNoFiendName, {std::move(fieldName)}};
}

GeneralError GeneralError::invalidCandleCsvFile(std::string defect) {
    return {Case::invalidCandleCsvFile, {std::move(defect)}};
}

GeneralError GeneralError::incorrectCsvHeaderField(std::string headerCell) {
    return {Case::incorrectCsvHeaderField, {std::move(headerCell)}};
}

GeneralError GeneralError::invalidCandleValue(std::string text) {
    return {Case::invalidCandleValue, {std::move(text)}};
}

GeneralError GeneralError::webSocketError(std::string resultCode, std::string messageCode, std::string message) {
    return {Case::webSocketError, {std::move(resultCode), std::move(messageCode), std::move(message)}};
}

QueryError::QueryError(Case which) : Error(std::string(queryCaseNames[static_cast<std::size_t>(which)])), which_(which) {}

// The path is copied into the message because path_ takes the original afterwards. The base comes
// first whatever the order of the list, so a move there would leave path_ empty.
DecodingError::DecodingError(Case which, std::string path, std::string detail)
    : Error(caseText(decodingCaseNames[static_cast<std::size_t>(which)], {path, std::move(detail)})),
      which_(which),
      path_(std::move(path)) {}

TransportError::TransportError(int code, std::string message)
    : Error(caseText("transportError", {std::int64_t{code}, std::move(message)})), code_(code) {}

RedirectRefusedError::RedirectRefusedError(long status, std::string detail)
    : Error(caseText("redirectRefused", {std::int64_t{status}, std::move(detail)})) {}

HttpStatusError::HttpStatusError(long status)
    : Error(caseText("httpStatus", {std::int64_t{status}, "The answer is not JSON."})), status_(status) {}

FileError::FileError(std::string operation, std::string path, std::string reason)
    : Error(caseText("fileError", {std::move(operation), std::move(path), std::move(reason)})) {}

// The message is used as given, without a case name or parentheses around it.
ConfigurationError::ConfigurationError(std::string message)
    : Error(std::move(message)) {}

// The dynamic_cast finds errors derived from Error even through a std::exception reference; others
// answer with what().
std::string errorText(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const Error*>(&error)) return ours->text();
    return error.what();
}

std::string errorText(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined, so it gives an empty text instead.
    if (!error) return {};
    try {
        // An exception_ptr cannot be inspected directly, so it is thrown again and caught by type.
        // Anything not derived from std::exception gets a fixed text.
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return errorText(caught);
    } catch (...) {
        return "unknown error";
    }
}

} // namespace vexo
