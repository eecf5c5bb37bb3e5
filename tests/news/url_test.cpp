/*
 * Checks which texts Url::parse accepts as an address, and that an accepted one gives back its
 * text unchanged and its path still encoded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "vexome/common/url.hpp"

namespace vexo {
namespace {

TEST(Url, AddressesAsWrittenAndTheirPath) {
    // A path marks an accepted text and nullopt a refused one. The two must not be mixed up,
    // because an accepted address can have an empty path, as when a query follows the host
    // directly. Percent sequences stay encoded but need two hex digits: %zz and %4 are refused.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"https://n.news.naver.com/mnews/article/001/0014100001?sid=101", "/mnews/article/001/0014100001"},
        {"https://host/a%3Fb%2Fc%20d#top", "/a%3Fb%2Fc%20d"},
        {"https://host", ""},
        {"https://host?x=1", ""},
        {"https://user@[::1]:8080/p", "/p"},
        {"/relative/path?q", "/relative/path"},
        {"relative", "relative"},
        {"mailto:someone@example.com", "someone@example.com"},
        {"?only=query", ""},
        {"https://host/a&amp;b", "/a&amp;b"},
        // Not addresses.
        {"", std::nullopt},
        {"https://host/a b", std::nullopt},
        {"https://host/기사", std::nullopt},
        {"https://host/a\"b", std::nullopt},
        {"https://host/%zz", std::nullopt},
        {"https://host/%4", std::nullopt},
        {"https://host/a#b#c", std::nullopt},
        {"https://host/[x]", std::nullopt},
        {"https://[::1/p", std::nullopt},
        {"1http://host/", std::nullopt},
        {"https://host/\n", std::nullopt},
    };
    for (const auto& [text, path] : cases) {
        const auto url = Url::parse(text);
        ASSERT_EQ(url.has_value(), path.has_value()) << text;
        if (!url) continue;
        EXPECT_EQ(url->text(), text);
        EXPECT_EQ(url->path(), *path) << text;
    }
}

} // namespace
} // namespace vexo
