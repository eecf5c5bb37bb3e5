/*
 * Turns the text items of a pushed message into typed records. Both fromArray and fillRecord end
 * in fillInOrder, which checks the item count and then reads each item by the type of its field.
 * An unreadable number becomes 0 and an unknown code becomes nullopt, while a wrong item count
 * throws. The predicates near the end test the first or second character of a code.
 */
#include "vexome/realtime/realtime_records.hpp"

#include <charconv>

#include "vexome/common/decimal.hpp"
#include "vexome/common/record_codec.hpp"
#include "record_filling.hpp"
#include "vexome/realtime/unicode_classes.hpp"

namespace vexo::Domestic {

// After this an unreadable item can no longer be told from a real 0.
std::int64_t integerItem(std::string_view item) { return decimalInteger(item).value_or(0); }

double realItem(std::string_view item) {
    // std::from_chars takes a minus sign but no plus, so one leading plus is removed first. "+-5"
    // must then be refused here, or it would read as -5.
    if (item.starts_with('+')) {
        item.remove_prefix(1);
        if (item.starts_with('-')) return 0.0;
    }
    if (item.empty()) return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // The whole item has to be consumed: "12a" stops at the a and gives 0, not 12. A number
    // outside the range of double gives 0 too.
    if (error != std::errc() || end != item.data() + item.size()) return 0.0;
    return value;
}

// Only the exact text "Y" is true; "y" and an empty item are false.
bool flagItem(std::string_view item) { return item == "Y"; }

namespace {

// Marks the enum whose items are matched by their first character alone, so that an item "20" is
// looked up as "2".
template <class E>
inline constexpr bool readsFirstCharacter = std::is_same_v<E, HourClassCode>;

// Finds the enum case by number, by first character or by the whole text, as the enum type
// demands. An item without a match gives nullopt and not some default case.
template <class E>
std::optional<E> codeItem(std::string_view item) {
    if constexpr (codeTableOf<E>.numeric) {
        // Read as a number, so "+1" and "01" are the code 1; an unreadable item, or one too large
        // to read, has no case (not the code 0).
        const auto value = decimalInteger(item);
        if (!value) return std::nullopt;
        // The table's codes are read as numbers too, so a code written "01" there also matches the
        // item "1".
        const auto* entry = findEntry<E>([value](const auto& candidate) { return decimalInteger(candidate.code) == value; });
        return entry ? std::optional<E>(entry->value) : std::nullopt;
    } else if constexpr (readsFirstCharacter<E>) {
        return fromCode<E>(item.substr(0, characterLength(item, 0)));
    } else {
        return fromCode<E>(item);
    }
}

// Recognises optional fields at compile time, so that fillInOrder reads them as codes.
template <class>
struct IsCodeField : std::false_type {};
template <class E>
struct IsCodeField<std::optional<E>> : std::true_type {};

// Fills the fields in declaration order, which is the order of the items.
template <class R>
void fillInOrder(R& record, std::span<const std::string_view> array, std::string_view source) {
    // This is the only bounds check. The reads through next below rely on the record's fields
    // taking exactly itemCount items between them.
    if (array.size() != R::itemCount)
        throw GeneralError::incorrectArrayItems(std::string(source), static_cast<std::int64_t>(array.size()),
                                                static_cast<std::int64_t>(R::itemCount));
    std::size_t next = 0;
    forEachMember<R>(record, [&]<class Owner, class M>(const Field<Owner, M>&, M& value, std::string_view) {
        if constexpr (std::is_same_v<M, PriceLevels>) {
            // A price-level field takes AskingPrice::levels consecutive items, where other fields
            // take one. The resize also makes a reused record's list the right length.
            value.resize(AskingPrice::levels);
            for (auto& level : value) level = integerItem(array[next++]);
        } else {
            const std::string_view item = array[next++];
            // A field type without a branch here stops the build at the static_assert instead of
            // being skipped, which would shift the items that follow.
            if constexpr (std::is_same_v<M, std::string>) value.assign(item);
            else if constexpr (std::is_same_v<M, std::int64_t>) value = integerItem(item);
            else if constexpr (std::is_same_v<M, double>) value = realItem(item);
            else if constexpr (std::is_same_v<M, bool>) value = flagItem(item);
            else if constexpr (IsCodeField<M>::value) value = codeItem<typename M::value_type>(item);
            else static_assert(sizeof(M) == 0, "no reading for this field");
        }
    });
}

template <class R>
R buildRecord(std::span<const std::string_view> array, std::string_view source) {
    R record{};
    fillInOrder(record, array, source);
    return record;
}

// The user-perceived character at `index` (0 or 1), or nothing when the code is shorter.
std::optional<std::string_view> characterAt(std::string_view code, int index) {
    std::size_t at = 0;
    // Steps over whole characters and not bytes, because one character may take several bytes.
    for (int skipped = 0; skipped < index; ++skipped) {
        if (at >= code.size()) return std::nullopt;
        at += characterLength(code, at);
    }
    if (at >= code.size()) return std::nullopt;
    return code.substr(at, characterLength(code, at));
}

// A code too short for the index gives false, so an empty code satisfies none of the predicates
// below.
bool characterIs(std::string_view code, int index, std::string_view expected) {
    const auto character = characterAt(code, index);
    return character && *character == expected;
}

} // namespace

void fillRecord(ContractPrice& record, std::span<const std::string_view> array, std::string_view source) {
    fillInOrder(record, array, source);
}
void fillRecord(AskingPrice& record, std::span<const std::string_view> array, std::string_view source) {
    fillInOrder(record, array, source);
}
void fillRecord(ContractNotice& record, std::span<const std::string_view> array, std::string_view source) {
    fillInOrder(record, array, source);
}

ContractPrice ContractPrice::fromArray(std::span<const std::string_view> array, std::string_view source) {
    return buildRecord<ContractPrice>(array, source);
}
AskingPrice AskingPrice::fromArray(std::span<const std::string_view> array, std::string_view source) {
    return buildRecord<AskingPrice>(array, source);
}
ContractNotice ContractNotice::fromArray(std::span<const std::string_view> array, std::string_view source) {
    return buildRecord<ContractNotice>(array, source);
}

// The first six predicates test the first character and the other six the second, so one code can
// satisfy one of each group: "20" is both isOnMarket and isGeneral.
bool isBeforeMarket(std::string_view code) { return characterIs(code, 0, "1"); }
bool isOnMarket(std::string_view code) { return characterIs(code, 0, "2"); }
bool isAfterMarket(std::string_view code) { return characterIs(code, 0, "3"); }
bool isOverTime_SinglePrice(std::string_view code) { return characterIs(code, 0, "4"); }
bool isGeneralBuyIn(std::string_view code) { return characterIs(code, 0, "5"); }
bool isTheDayBuyIn(std::string_view code) { return characterIs(code, 0, "6"); }
bool isGeneral(std::string_view code) { return characterIs(code, 1, "0"); }
bool isClosingPrice(std::string_view code) { return characterIs(code, 1, "1"); }
bool isBulk(std::string_view code) { return characterIs(code, 1, "2"); }
bool isBasket(std::string_view code) { return characterIs(code, 1, "3"); }
bool isClearanceSale(std::string_view code) { return characterIs(code, 1, "7"); }
bool isBuyIn(std::string_view code) { return characterIs(code, 1, "8"); }

} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::Domestic::ContractPrice);
VEXO_RECORD_CODEC(vexo::Domestic::AskingPrice);
VEXO_RECORD_CODEC(vexo::Domestic::ContractNotice);
