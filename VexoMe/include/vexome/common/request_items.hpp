#pragma once

// Requests whose body or query is a fixed list of keys and values declare that list as data:
//
//   static constexpr auto bodyItems() {
//       using R = StockCurrentPriceRequest;
//       return std::to_array<RequestItem<R>>({
//           {"FID_COND_MRKT_DIV_CODE", "J"},                   // a fixed text
//           {"FID_INPUT_ISCD", member<&R::productNo>},         // the text of a member
//           {"CANO", member<&R::accountNumber>},               // or of a member function
//       });
//   }
//
// Texts are taken as they are, codes by their code, integers in decimal.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "vexome/common/codes.hpp"

namespace vexo {

template <auto M>
struct MemberText {};
template <auto M>
inline constexpr MemberText<M> member{};

template <class V>
std::string requestText(const V& value) {
    if constexpr (std::convertible_to<const V&, std::string_view>) return std::string(std::string_view(value));
    else if constexpr (Coded<V>) return std::string(codeOf(value));
    else if constexpr (std::integral<V> && !std::same_as<V, bool>) return std::to_string(value);
    else static_assert(sizeof(V) == 0, "a request item is a text, a code or an integer");
}

template <class R, auto M>
std::string memberText(const R& request) {
    if constexpr (std::is_member_function_pointer_v<decltype(M)>) return requestText((request.*M)());
    else return requestText(request.*M);
}

template <class R>
struct RequestItem {
    std::string_view key;
    std::string_view fixed;
    std::string (*value)(const R&) = nullptr;

    constexpr RequestItem(std::string_view itemKey, const char* text) : key(itemKey), fixed(text) {}
    template <auto M>
    constexpr RequestItem(std::string_view itemKey, MemberText<M>) : key(itemKey), value(&memberText<R, M>) {}

    std::string text(const R& request) const { return value ? value(request) : std::string(fixed); }
};

} // namespace vexo
