/*
 * Builds broker credentials from direct values or from a JSON settings file; both ways end in
 * make, so they pass the same checks. fromServerFile picks the mock or real file name,
 * fromJsonFile decodes that file, and make reduces the account number to digits and throws on
 * values it refuses.
 */
#include "vexome/broker/credential.hpp"

#include <algorithm>

#include "vexome/common/files.hpp"
#include "vexome/common/record_codec.hpp"

namespace vexo {

namespace {

// A control character would cut a header short (NUL) or change what is sent; the message
// names the field, never its content.
void refuseControlCharacters(std::string_view text, std::string_view field) {
    // The unsigned parameter keeps bytes from 0x80 up, as in UTF-8 text, from turning negative
    // where char is signed and counting as control characters.
    const auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    if (std::any_of(text.begin(), text.end(), isControl))
        throw ConfigurationError("The credential's " + std::string(field) + " holds a control character.");
}

} // namespace

std::string digitsOnly(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

VexoCredential VexoCredential::make(bool isMock, std::string_view accountNo, std::string appKey,
                                    std::string appSecret) {
    std::string digits = digitsOnly(accountNo);
    // Separators are already gone, so 12345678-01 counts as the ten digits 1234567801.
    if (digits.size() != 10) throw GeneralError(GeneralError::Case::invalidAccountNo);
    refuseControlCharacters(appKey, "appKey");
    refuseControlCharacters(appSecret, "appSecret");
    return VexoCredential{isMock, std::move(digits), std::move(appKey), std::move(appSecret)};
}

VexoCredential VexoCredential::fromJsonFile(const std::filesystem::path& path) {
    auto decoded = decodeJson<VexoCredential>(std::string_view(readWholeFile(path, settingsFileLimit)));
    return make(decoded.isMock, decoded.accountNo, std::move(decoded.appKey), std::move(decoded.appSecret));
}

VexoCredential VexoCredential::fromServerFile(bool isMock) {
    // The file is looked up in the working directory at the time of the call.
    return fromJsonFile(std::filesystem::current_path() / (isMock ? mockServerFile : realServerFile));
}

} // namespace vexo

VEXO_RECORD_CODEC(vexo::VexoCredential);
