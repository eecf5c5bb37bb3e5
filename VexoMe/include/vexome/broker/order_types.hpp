/*
 * Holds the order enumerations that requests share: the plain ones carry no codes, while exchange
 * and customer types come with a codeTable overload pairing each case with a name and a broker
 * code.
 */
#pragma once

#include "vexome/common/codes.hpp"

namespace vexo {

// Plain cases: each request translates them into its own codes.
enum class OrderType { buy, sell };
enum class OrderDivision { limits, marketPrice };
enum class OrderRevisionType { modify, cancel };

enum class OverseasExchangeType { nasdaq, newyork, amex, hongkong, shanghai, shenzhen, tokyo, hanoi, hochiminh };

// The unnamed parameter only selects the overload by type. A case added to the enumeration needs
// its row here too.
constexpr auto codeTable(OverseasExchangeType) {
    using E = OverseasExchangeType;
    return makeCodeTable<E>("OverseasExchangeType", {
        {E::nasdaq, "nasdaq", "NASD"},
        {E::newyork, "newyork", "NYSE"},
        {E::amex, "amex", "AMEX"},
        {E::hongkong, "hongkong", "SEHK"},
        {E::shanghai, "shanghai", "SHAA"},
        {E::shenzhen, "shenzhen", "SZAA"},
        {E::tokyo, "tokyo", "TKSE"},
        {E::hanoi, "hanoi", "HASE"},
        {E::hochiminh, "hochiminh", "VNSE"},
    });
}

enum class CustomerType { corporation, personal };

constexpr auto codeTable(CustomerType) {
    using E = CustomerType;
    return makeCodeTable<E>("CustomerType", {{E::corporation, "corporation", "B"}, {E::personal, "personal", "P"}});
}

} // namespace vexo
