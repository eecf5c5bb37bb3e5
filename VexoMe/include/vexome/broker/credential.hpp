#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "vexome/common/record.hpp"

namespace vexo {

// The text with every character that is not a decimal digit removed.
std::string digitsOnly(std::string_view text);

// The broker credential: the server it belongs to, the 10-digit account number, and the
// application key and secret the broker issued. The key and the secret never print.
struct VexoCredential {
    VEXO_RECORD(VexoCredential, "VexoCredential",
        (bool, isMock, "isMock"),
        (std::string, accountNo, "accountNo"),
        (std::string, appKey, "appKey", .hidden()),
        (std::string, appSecret, "appSecret", .hidden()))

    // The account number is reduced to its digits; GeneralError::invalidAccountNo unless ten remain.
    // A key or secret with a control character in it is a ConfigurationError that names the field.
    static VexoCredential make(bool isMock, std::string_view accountNo, std::string appKey, std::string appSecret);
    // Reads one credential object from a JSON file (FileError, DecodingError, invalidAccountNo).
    static VexoCredential fromJsonFile(const std::filesystem::path& path);
    // "mock-server.json" or "real-server.json" in the working directory. The `isMock` inside the
    // file, not the file chosen, decides which host the credential talks to.
    static VexoCredential fromServerFile(bool isMock);

    bool operator==(const VexoCredential&) const = default;
};

// Requests and the account hold the credential by value.
using Credential = VexoCredential;

inline constexpr std::string_view mockServerFile = "mock-server.json";
inline constexpr std::string_view realServerFile = "real-server.json";

} // namespace vexo
