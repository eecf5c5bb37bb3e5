#include "vexome/broker/credential.hpp"

#include "vexome/common/files.hpp"
#include "vexome/common/record_codec.hpp"

namespace vexo {

std::string digitsOnly(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

VexoCredential VexoCredential::make(bool isMock, std::string_view accountNo, std::string appKey,
                                    std::string appSecret) {
    std::string digits = digitsOnly(accountNo);
    if (digits.size() != 10) throw GeneralError(GeneralError::Case::invalidAccountNo);
    return VexoCredential{isMock, std::move(digits), std::move(appKey), std::move(appSecret)};
}

VexoCredential VexoCredential::fromJsonFile(const std::filesystem::path& path) {
    auto decoded = decodeJson<VexoCredential>(std::string_view(readWholeFile(path)));
    return make(decoded.isMock, decoded.accountNo, std::move(decoded.appKey), std::move(decoded.appSecret));
}

VexoCredential VexoCredential::fromServerFile(bool isMock) {
    return fromJsonFile(std::filesystem::current_path() / (isMock ? mockServerFile : realServerFile));
}

} // namespace vexo

VEXO_RECORD_CODEC(vexo::VexoCredential);
