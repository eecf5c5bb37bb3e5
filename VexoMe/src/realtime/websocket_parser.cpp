/*
 * Splits realtime text into units: JSON objects, and frames of the form flag|id|count|items whose
 * items are separated by "^". A unit may arrive in pieces, so the Scanner keeps the pending text
 * with its stage and byte offsets, and run() resumes where it stopped. parseData() appends a
 * message and hands out units only once the whole pending text has been read; on a failure or past
 * a limit it drops all of it and prints why. WebSocketResult::parse() runs the same scanner once
 * over a full text and throws instead.
 */
#include "vexome/realtime/websocket_parser.hpp"

#include <cstring>
#include <optional>

#include "vexome/common/byte_scan.hpp"
#include "vexome/common/decimal.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/utf8.hpp"
#include "vexome/realtime/key_material.hpp"
#include "record_filling.hpp"
#include "vexome/realtime/unicode_classes.hpp"

namespace vexo::Domestic {

// Empty for a JSON unit, which is no record.
std::optional<WebSocketData> WebSocketResult::data() const {
    if (const auto* record = std::get_if<ContractPrice>(&value)) return WebSocketData(*record);
    if (const auto* record = std::get_if<AskingPrice>(&value)) return WebSocketData(*record);
    if (const auto* record = std::get_if<ContractNotice>(&value)) return WebSocketData(*record);
    return std::nullopt;
}

namespace {

enum class RecordKind { contractPrice, askingPrice, contractNotice };

// Also decides, through isRecordTransactionId(), which ids count as subscription answers. A new
// kind needs its cases in itemCountOf() and appendRecord() too.
std::optional<RecordKind> recordKindOf(std::string_view transactionId) {
    if (transactionId == "H0STCNT0") return RecordKind::contractPrice;
    if (transactionId == "H0STASP0") return RecordKind::askingPrice;
    if (transactionId == "H0STCNI0" || transactionId == "H0STCNI9") return RecordKind::contractNotice;
    return std::nullopt;
}

std::size_t itemCountOf(RecordKind kind) {
    switch (kind) {
    case RecordKind::contractPrice: return ContractPrice::itemCount;
    case RecordKind::askingPrice: return AskingPrice::itemCount;
    case RecordKind::contractNotice: return ContractNotice::itemCount;
    }
    return 0;
}

template <class R>
void appendRecord(std::vector<WebSocketResult>& units, std::span<const std::string_view> items, std::string_view source) {
    // The record is built in its place in the vector and filled there. If filling throws, it is
    // taken out again, so `units` holds only fully read records.
    auto& unit = units.emplace_back(WebSocketResult{decltype(WebSocketResult::value)(std::in_place_type<R>)});
    try {
        fillRecord(std::get<R>(unit.value), items, source);
    } catch (...) {
        units.pop_back();
        throw;
    }
}

void appendRecord(RecordKind kind, std::vector<WebSocketResult>& units, std::span<const std::string_view> items,
                  std::string_view source) {
    switch (kind) {
    case RecordKind::contractPrice: return appendRecord<ContractPrice>(units, items, source);
    case RecordKind::askingPrice: return appendRecord<AskingPrice>(units, items, source);
    case RecordKind::contractNotice: return appendRecord<ContractNotice>(units, items, source);
    }
}

// Appends the positions of the "^" in [from, to) to `carets` until it holds `wanted`; where the
// scan stopped. Eight bytes at a time: the items are short, so a call per item costs more.
std::size_t findCarets(const char* data, std::size_t from, std::size_t to, std::size_t wanted,
                       std::vector<std::size_t>& carets) {
    constexpr std::uint64_t carets8 = everyByte('^');
    std::size_t at = from;
    // The bound keeps the eight-byte load inside the text; the loop below takes the last few bytes
    // one by one.
    while (carets.size() < wanted && at + 8 <= to) {
        std::uint64_t found = bytesEqual(loadWord(data + at), carets8);
        while (found && carets.size() < wanted) {
            // The lowest set bit belongs to the first match in the word: a "^" in byte 3 sets a
            // bit among 24 to 31, and dividing by 8 gives 3. Clearing that bit then uncovers the
            // next match.
            const std::size_t offset = static_cast<std::size_t>(std::countr_zero(found)) / 8;
            carets.push_back(at + offset);
            found &= found - 1;
        }
        // Returns the place right after the last wanted "^", not the end of the word, since the
        // rest of the word belongs to the next item or record.
        if (carets.size() == wanted) return carets.back() + 1;
        at += 8;
    }
    for (; carets.size() < wanted && at < to; ++at)
        if (data[at] == '^') carets.push_back(at);
    // When too few were found, `to` is returned and `carets` keeps its entries, so a later call
    // with more text adds to them without scanning twice.
    return carets.size() == wanted ? carets.back() + 1 : to;
}

// A decimal integer from 0 to eighteen nines (leading zeros and a sign are fine); nothing for
// any other text.
std::optional<std::int64_t> countOf(std::string_view text) {
    // Stays well below the 64-bit maximum, so recordsRead + 1 cannot overflow.
    constexpr std::int64_t largest = 999'999'999'999'999'999;
    const auto value = decimalInteger(text);
    if (!value || *value < 0 || *value > largest) return std::nullopt;
    return value;
}

// False where no code point can be decoded.
bool isMarkAt(std::string_view text, std::size_t at) {
    const auto next = decodeUtf8At(text, at);
    return next && classOf(next->value) == CodePointClass::mark;
}

// Where the last item of a frame's final record ends: at the first code point that is not a
// letter, mark or number, or at the end of the text.
std::size_t endOfLastItem(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        // ASCII is judged by its byte alone; only other bytes need decoding and a class lookup. A
        // byte sequence that does not decode ends the item as well.
        if (c < 0x80) {
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return at;
            ++at;
            continue;
        }
        const auto decoded = decodeUtf8At(text, at);
        if (!decoded || classOf(decoded->value) == CodePointClass::other) return at;
        at += decoded->length;
    }
    return at;
}

void printTrace(std::size_t utf16Offset) { printLine("nextAt... " + std::to_string(utf16Offset)); }

} // namespace

bool isRecordTransactionId(std::string_view transactionId) { return recordKindOf(transactionId).has_value(); }

// The state of reading one pending text. Everything before `unitStart` has become `units`;
// the unit at `unitStart` has been read up to `searchFrom`.
class VexoWebSocketParser::Scanner {
public:
    // Only `unfinished` can go on with more text. `hopeless`, `failed` and `tooManyUnits` each
    // come with `fault` set, which the callers read without checking.
    enum class Outcome { complete, unfinished, hopeless, failed, tooManyUnits };

    std::string text;
    std::vector<WebSocketResult> units;
    std::vector<std::size_t> traceOffsets; // of every unit begun, as printed
    std::optional<GeneralError> fault;

    // The fields left out here are set again before they are read: open() sets the search position
    // and depth, and the frame header sets the count and record state.
    void reset() {
        text.clear();
        units.clear();
        traceOffsets.clear();
        fault.reset();
        unitStart = 0;
        stage = Stage::between;
        countedBytes = countedUnits = 0;
    }

    // Resumes in the stage where the last call stopped. An offset is recorded only between units,
    // so a unit that takes several messages gets one entry. Empty text is complete at once, with
    // no units.
    Outcome run() {
        for (;;) {
            if (stage == Stage::between) {
                if (unitStart >= text.size()) return Outcome::complete;
                countUtf16To(unitStart);
                traceOffsets.push_back(countedUnits);
                printTrace(countedUnits);
                stage = Stage::opening;
            }
            const Outcome outcome = readUnit();
            if (outcome != Outcome::complete) return outcome;
            stage = Stage::between;
        }
    }

private:
    enum class Stage { between, opening, json, flag, transactionId, count, records };

    std::size_t unitStart = 0;
    Stage stage = Stage::between;
    std::size_t searchFrom = 0;
    // JSON
    std::size_t depth = 0;
    // frame
    std::size_t partStart = 0;
    RecordKind kind = RecordKind::contractPrice;
    std::int64_t count = 0;
    std::int64_t recordsRead = 0;
    std::size_t recordStart = 0;
    // Offsets rather than pointers, because appending to `text` may move its buffer.
    std::vector<std::size_t> carets; // of the record being read
    // Views into `text`, rebuilt for each record and not used once that record has been appended.
    std::vector<std::string_view> items;
    // UTF-16 units of text[0, countedBytes)
    std::size_t countedBytes = 0;
    std::size_t countedUnits = 0;

    // Counts on from the previous unit's start, so no byte is counted twice; `at` must not lie
    // before countedBytes. A three-byte character adds one unit, a four-byte one adds two.
    void countUtf16To(std::size_t at) {
        countedUnits += utf16Length(std::string_view(text).substr(countedBytes, at - countedBytes));
        countedBytes = at;
    }

    Outcome fail(GeneralError error) {
        fault = std::move(error);
        return Outcome::failed;
    }

    // A unit costs hundreds of bytes however short its text: "{}" costs nearly 300 times its size.
    bool full() const { return units.size() >= unitLimit; }
    Outcome tooManyUnits() {
        fault = GeneralError(GeneralError::Case::invalidWebSocketData);
        return Outcome::tooManyUnits;
    }

    std::size_t find(char c, std::size_t from) const {
        const void* found = from < text.size() ? std::memchr(text.data() + from, c, text.size() - from) : nullptr;
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : std::string::npos;
    }

    // Finds the "|" that ends the current header part; the part's text, or nothing yet.
    std::optional<std::string_view> headerPart() {
        const std::size_t bar = find('|', searchFrom);
        if (bar == std::string::npos) {
            // The bar search moves on but partStart stays, so a part split between messages comes
            // out whole. After "0|H0ST" the search resumes at 6; once "CNT0|" is added, the bar at
            // 10 gives the text from 2 on, "H0STCNT0".
            searchFrom = text.size();
            return std::nullopt;
        }
        std::string_view part = std::string_view(text).substr(partStart, bar - partStart);
        partStart = searchFrom = bar + 1;
        return part;
    }

    Outcome readUnit() {
        switch (stage) {
        case Stage::opening: return open();
        case Stage::json: return readJson();
        case Stage::flag:
        case Stage::transactionId:
        case Stage::count:
        case Stage::records: return readFrame();
        case Stage::between: break;
        }
        return Outcome::complete;
    }

    Outcome open() {
        const char first = text[unitStart];
        const bool known = first == '{' || first == '0' || first == '1';
        // A digit or brace followed by a combining mark is another character.
        if (known && unitStart + 1 >= text.size()) return Outcome::unfinished;
        // An unknown first character fails at once, and nothing skips ahead to a later unit that
        // could be read.
        if (!known || isMarkAt(text, unitStart + 1)) {
            printLine(keyMaterialHidden(std::string_view(text).substr(unitStart)));
            return fail(GeneralError(GeneralError::Case::invalidWebSocketData));
        }
        // The opening brace is already counted by the depth of 1, so the search starts behind it.
        // A frame's digit is its flag, so it stays part of the first header part.
        searchFrom = partStart = unitStart + (first == '{' ? 1 : 0);
        if (first == '{') {
            depth = 1;
            stage = Stage::json;
            return readJson();
        }
        stage = Stage::flag;
        return readFrame();
    }

    // The unit ends where the depth returns to 0: in {"a":{}} it goes from 1 to 2, 1 and 0. The
    // text is only cut out here, not checked as JSON.
    Outcome readJson() {
        for (std::size_t at = text.find_first_of("{}", searchFrom); at != std::string::npos;
             at = text.find_first_of("{}", at + 1)) {
            // The depth is at least 1 here, so the subtraction cannot wrap around: reaching 0
            // leaves the function.
            const std::size_t after = text[at] == '{' ? depth + 1 : depth - 1;
            if (at + 1 >= text.size() && after > 0) {
                // Whether a mark follows is known only with the next text.
                searchFrom = at;
                // The new depth is not stored yet, so this brace is read again with the next
                // message and still counts once. The brace that closes the unit doesn't wait, even
                // at the end of the text.
                return Outcome::unfinished;
            }
            if (isMarkAt(text, at + 1)) return fail(GeneralError(GeneralError::Case::impossibleJsonCharacter));
            depth = after;
            if (depth == 0) {
                if (full()) return tooManyUnits();
                units.push_back({JsonUnit{text.substr(unitStart, at + 1 - unitStart)}});
                unitStart = at + 1;
                return Outcome::complete;
            }
        }
        searchFrom = text.size();
        return Outcome::unfinished;
    }

    Outcome readFrame() {
        // Each finished part moves the stage on, so a call falls through the parts that are there,
        // and a resumed one starts at the part it lacked.
        if (stage == Stage::flag) {
            const auto flag = headerPart();
            if (!flag) return Outcome::unfinished;
            // "1" marks an encrypted frame; nothing is deciphered, it is read like "0".
            if (*flag != "0" && *flag != "1")
                return fail(GeneralError(GeneralError::Case::invalidWebSocketData_EncryptionField));
            stage = Stage::transactionId;
        }
        if (stage == Stage::transactionId) {
            const auto transactionId = headerPart();
            if (!transactionId) return Outcome::unfinished;
            const auto found = recordKindOf(*transactionId);
            // The id is judged after the count; a kind stands in until then.
            kind = found.value_or(RecordKind::contractPrice);
            unknownId = !found;
            stage = Stage::count;
        }
        if (stage == Stage::count) {
            const auto countText = headerPart();
            if (!countText) return Outcome::unfinished;
            const auto value = countOf(*countText);
            // No more text can make this frame readable.
            if (!value) {
                fault = GeneralError(GeneralError::Case::notEnoughWebSocketData);
                return Outcome::hopeless;
            }
            // Since the count is checked first, "0|X|y|" reports too little data, while "0|X|1|"
            // reports the id.
            if (unknownId) return fail(GeneralError(GeneralError::Case::invalidWebSocketData_TrIdField));
            count = *value;
            recordsRead = 0;
            // Room for the records up front, but a false count may ask for little more than the
            // text at hand could hold.
            const std::size_t fitting = (text.size() - searchFrom) / itemCountOf(kind) + 1;
            // Cannot wrap around, as no unit is added once unitLimit is reached.
            const std::size_t room = unitLimit - units.size();
            // A count of a million in a short text reserves at most 4096 places, fewer if
            // unitLimit leaves less room. The vector still grows when more records do arrive.
            units.reserve(units.size() + std::min({static_cast<std::size_t>(count), std::max<std::size_t>(fitting, 4096), room}));
            recordStart = searchFrom;
            carets.clear();
            stage = Stage::records;
            // A frame of no records adds no unit; whatever follows its last bar starts the next
            // one.
            if (count == 0) {
                unitStart = searchFrom;
                return Outcome::complete;
            }
        }
        return readRecords();
    }

    bool unknownId = false;

    Outcome readRecords() {
        // With three items, "a^b^c^d^e^f" and a count of 2, the first record wants three carets
        // and ends at the third, at 5. The last record starts at 6, wants two, and ends behind the
        // "f".
        const std::size_t separators = itemCountOf(kind) - 1;
        while (recordsRead < count) {
            const bool final = recordsRead + 1 == count;
            // A record that is not the last ends at the "^" before the next one.
            const std::size_t wanted = final ? separators : separators + 1;
            searchFrom = findCarets(text.data(), searchFrom, text.size(), wanted, carets);
            // The carets found so far are kept, so the next message continues within the same
            // record.
            if (carets.size() < wanted) return Outcome::unfinished;
            // For the final record searchFrom is just behind its last "^", where the last item
            // begins.
            const std::size_t end = final ? endOfLastItem(text, searchFrom) : carets.back();
            items.clear();
            std::size_t itemStart = recordStart;
            for (std::size_t i = 0; i < separators; ++i) {
                items.push_back(std::string_view(text).substr(itemStart, carets[i] - itemStart));
                itemStart = carets[i] + 1;
            }
            items.push_back(std::string_view(text).substr(itemStart, end - itemStart));
            if (full()) return tooManyUnits();
            try {
                // The source text is the record alone, without the "^" that ends it.
                appendRecord(kind, units, items, std::string_view(text).substr(recordStart, end - recordStart));
            } catch (const GeneralError& error) {
                // Earlier records of the frame stay in `units`, but neither caller hands them out
                // after a failure.
                return fail(error);
            }
            ++recordsRead;
            carets.clear();
            // Steps over the "^" between two records. After the final one it stays at `end`, where
            // the next unit begins.
            recordStart = searchFrom = final ? end : end + 1;
        }
        unitStart = recordStart;
        return Outcome::complete;
    }
};

namespace {

using Scanner = VexoWebSocketParser::Scanner;

GeneralError notEnough() { return GeneralError(GeneralError::Case::notEnoughWebSocketData); }

} // namespace

WebSocketResult::Parsed WebSocketResult::parse(std::string_view text) {
    Scanner scanner;
    scanner.text.assign(text);
    switch (scanner.run()) {
    case Scanner::Outcome::complete: return {std::move(scanner.units), text.size()};
    // An unfinished run sets no fault, so the error is made here; the outcomes that break out of
    // the switch have one.
    case Scanner::Outcome::unfinished: throw notEnough();
    case Scanner::Outcome::hopeless:
    case Scanner::Outcome::failed:
    case Scanner::Outcome::tooManyUnits: break;
    }
    throw *scanner.fault;
}

VexoWebSocketParser::VexoWebSocketParser() : scanner_(std::make_unique<Scanner>()) {}
VexoWebSocketParser::~VexoWebSocketParser() = default;

std::string VexoWebSocketParser::pendingMessage() const { return scanner_->text; }

void VexoWebSocketParser::setPendingMessage(std::string text) {
    // The old stage and offsets don't fit the new text. It is not read until the next parseData().
    scanner_->reset();
    scanner_->text = std::move(text);
}

std::vector<WebSocketResult> VexoWebSocketParser::parseData(std::string_view message) {
    Scanner& scanner = *scanner_;
    scanner.text.append(message);
    // The units begun before are traced again, as reading the whole pending text would.
    for (std::size_t offset : scanner.traceOffsets) printTrace(offset);
    const auto outcome = scanner.run();
    // Units are held back until the text ends on a unit's end: "{}{" returns nothing, and a
    // following "}" returns both objects.
    if (outcome == Scanner::Outcome::complete) {
        // Moved out first, because reset() clears the vector.
        auto units = std::move(scanner.units);
        scanner.reset();
        return units;
    }
    // The limit is checked only when a unit is still open, so a longer text that completes is
    // accepted.
    if (outcome == Scanner::Outcome::unfinished && scanner.text.size() <= pendingLimit) return {};
    const std::string reason = outcome == Scanner::Outcome::unfinished
                                   ? "no unit completes within " + std::to_string(pendingLimit >> 20) + " MiB"
                               : outcome == Scanner::Outcome::tooManyUnits
                                   ? "more than " + std::to_string(unitLimit) + " units"
                                   : scanner.fault->text();
    printLine("Dropped " + std::to_string(scanner.text.size()) + " bytes of realtime text: " + reason);
    // Drops the units already read along with the text, so the next message has to begin a new
    // unit.
    scanner.reset();
    return {};
}

} // namespace vexo::Domestic
