#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// An address exactly as a page or a file wrote it, checked once: printable ASCII of an address
// (letters, digits, "-._~:/?#[]@!$&'()*+,;=" and well-formed "%" escapes), at most one "#",
// brackets only around a host, and a scheme, when there is one, of letters, digits and "+-.".
// Relative addresses ("/path") are addresses too. The text is never re-encoded or decoded.
class Url {
public:
    Url() = default;

    static std::optional<Url> parse(std::string_view text);

    const std::string& text() const noexcept { return text_ ? *text_ : noText(); }
    // The path as written, escapes kept: after the scheme and the host, before "?" or "#".
    std::string_view path() const;

    bool operator==(const Url& other) const { return text_ == other.text_ || text() == other.text(); }

private:
    explicit Url(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
    static const std::string& noText() noexcept;

    // Copies share the text: a page whose items all point at one long link holds it once.
    std::shared_ptr<const std::string> text_;
};

} // namespace vexo
