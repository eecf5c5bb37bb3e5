#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vexo {

// Every failure of the library derives from Error; text() is the form the console prints:
// the case name, followed by the payload in parentheses when there is one.
class Error : public std::exception {
public:
    explicit Error(std::string text) : text_(std::move(text)) {}
    const std::string& text() const noexcept { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

// A payload value of an error case: text (printed quoted) or an integer.
using ErrorPayload = std::variant<std::string, std::int64_t>;

// Renders `name(payload, payload)`, texts in double quotes with escapes, integers in decimal.
std::string caseText(std::string_view name, const std::vector<ErrorPayload>& payload);

class GeneralError : public Error {
public:
    enum class Case {
        emptyData,
        incorrectArrayItems,
        headerNoFiendName,
        invalidCandleCsvFile,
        incorrectCsvHeaderField,
        invalidCandleValue,
        webSocketError,
        noServerJsonFile,
        invalidInstance,
        invalidAccessToken,
        invalidAccountNo,
        unsupportedQueryAtMockServer,
        cannotReadFile,
        cannotWriteFile,
        cannotReadFileLine,
        cannotReadFileToConvertString,
        noCsvFile,
        noData,
        cannotIssueApprovalKey,
        invalidWebSocket,
        notStringButData,
        noStopString,
        impossibleJsonCharacter,
        invalidWebSocketData,
        invalidWebSocketData_EncryptionField,
        invalidWebSocketData_TrIdField,
        notEnoughWebSocketData,
        cannotSubscribeWebSocket,
    };

    // The payload-free cases.
    explicit GeneralError(Case which);

    static GeneralError emptyData(std::string text);
    static GeneralError incorrectArrayItems(std::string line, std::int64_t received, std::int64_t expected);
    static GeneralError headerNoFiendName(std::string fieldName);
    static GeneralError invalidCandleCsvFile(std::string defect);
    static GeneralError incorrectCsvHeaderField(std::string headerCell);
    static GeneralError invalidCandleValue(std::string text);
    static GeneralError webSocketError(std::string resultCode, std::string messageCode, std::string message);

    Case which() const noexcept { return which_; }
    const std::vector<ErrorPayload>& payload() const noexcept { return payload_; }

    static std::string_view caseName(Case which);

private:
    GeneralError(Case which, std::vector<ErrorPayload> payload);

    Case which_;
    std::vector<ErrorPayload> payload_;
};

// Failures of the request frame itself.
class QueryError : public Error {
public:
    enum class Case { invalidUrl, invalidJson, invalidXml, missingData };
    explicit QueryError(Case which);
    Case which() const noexcept { return which_; }
    bool operator==(const QueryError& other) const noexcept { return which_ == other.which_; }

private:
    Case which_;
};

// A JSON answer or CSV cell that does not fit its record. The path names the failing key
// ("output.stck_prpr", "output2[3].mod_yn"); the text never quotes the decoded content.
class DecodingError : public Error {
public:
    enum class Case { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };
    DecodingError(Case which, std::string path, std::string detail);
    Case which() const noexcept { return which_; }
    const std::string& path() const noexcept { return path_; }

private:
    Case which_;
    std::string path_;
};

// The HTTP client's own failure (no connection, time-out, ...).
class TransportError : public Error {
public:
    TransportError(int code, std::string message);
    int code() const noexcept { return code_; }

private:
    int code_;
};

// A redirect that was not followed: to another scheme, host or port (where the request's keys
// and token must not go), or one too many. Only the target's origin is named, never its path.
class RedirectRefusedError : public Error {
public:
    RedirectRefusedError(long status, std::string detail);
};

// An answer with a status outside 2xx whose body is not JSON at all (an error page, nothing):
// the status says more than the decoder could.
class HttpStatusError : public Error {
public:
    explicit HttpStatusError(long status);
    long status() const noexcept { return status_; }

private:
    long status_;
};

// A file-system failure of the platform (open, write, rename).
class FileError : public Error {
public:
    FileError(std::string operation, std::string path, std::string reason);
};

// A setting or configuration file that cannot be used.
class ConfigurationError : public Error {
public:
    explicit ConfigurationError(std::string message);
};

// The printable form of any caught failure.
std::string errorText(const std::exception& error);
std::string errorText(const std::exception_ptr& error);

} // namespace vexo
