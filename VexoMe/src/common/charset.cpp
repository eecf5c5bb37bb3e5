/*
 * Converts text from a named charset to UTF-8 through iconv, giving no value when the charset is
 * unknown or the bytes do not fit it. UTF-8 input is only validated and copied.
 */
#include "vexome/common/charset.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

#include <iconv.h>

#include "vexome/common/utf8.hpp"

namespace vexo {

namespace {

// Owns one iconv handle and closes it on every way out of decodeCharset. Copying is deleted
// because two owners would close the same handle twice.
struct Converter {
    iconv_t handle;
    explicit Converter(const char* from) : handle(iconv_open("UTF-8", from)) {}
    ~Converter() {
        if (valid()) iconv_close(handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as -1 cast to the handle type, not as null.
    bool valid() const { return handle != reinterpret_cast<iconv_t>(-1); }
};

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string iconvName(std::string_view charsetName) {
    std::string name = lowered(charsetName);
    constexpr std::array<std::string_view, 6> korean{"euc-kr", "euckr", "ks_c_5601-1987", "cp949", "windows-949",
                                                     "x-windows-949"};
    // CP949 is a superset of EUC-KR, so one converter serves all these labels.
    if (std::find(korean.begin(), korean.end(), name) != korean.end()) return "CP949";
    return name;
}

} // namespace

std::optional<std::string> decodeCharset(std::string_view bytes, std::string_view charsetName) {
    std::string name = iconvName(charsetName);
    if (name == "utf-8" || name == "utf8") {
        if (!isValidUtf8(bytes)) return std::nullopt;
        return std::string(bytes);
    }
    Converter converter(name.c_str());
    if (!converter.valid()) return std::nullopt;
    std::string output;
    output.resize(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    while (inLeft > 0) {
        if (iconv(converter.handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            // A full buffer is the one error that is recovered from; malformed or cut-off input
            // ends the conversion.
            if (errno != E2BIG) return std::nullopt;
            std::size_t used = output.size() - outLeft;
            output.resize(output.size() * 2);
            // Resizing may move the buffer, so the write position is rebuilt from the count of
            // bytes already written. The input pointer has advanced and needs no change.
            out = output.data() + used;
            outLeft = output.size() - used;
        }
    }
    output.resize(output.size() - outLeft);
    return output;
}

} // namespace vexo
