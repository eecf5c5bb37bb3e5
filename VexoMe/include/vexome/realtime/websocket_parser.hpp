#pragma once

// The parser of what the broker's realtime service pushes: JSON answers and pipe-and-caret data
// frames, placed directly one after another, a unit possibly split over several messages.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vexome/realtime/realtime_records.hpp"

namespace vexo::Domestic {

// One complete JSON text, from its "{" through the "}" that closes it.
struct JsonUnit {
    std::string text;
    bool operator==(const JsonUnit&) const = default;
};

// One unit of a received text.
struct WebSocketResult {
    std::variant<JsonUnit, ContractPrice, AskingPrice, ContractNotice> value;

    const JsonUnit* json() const { return std::get_if<JsonUnit>(&value); }
    // The record of a frame, or nothing for a JSON text.
    std::optional<WebSocketData> data() const;

    struct Parsed {
        std::vector<WebSocketResult> units;
        std::size_t stoppedAt = 0; // a byte offset: after a success, the text's end
    };
    // The units of a whole text in order. Prints "nextAt... <UTF-16 offset>" before each unit.
    // Throws the GeneralError of the first fault; notEnoughWebSocketData when a unit is unfinished;
    // invalidWebSocketData for more than VexoWebSocketParser::unitLimit units.
    static Parsed parse(std::string_view text);
};

// "H0STCNT0", "H0STASP0", "H0STCNI0" or "H0STCNI9": the transaction ids whose frames carry records.
bool isRecordTransactionId(std::string_view transactionId);

// The text-to-units parser a stream socket holds.
class WebSocketParser {
public:
    virtual ~WebSocketParser() = default;
    // Text received and not yet handed out as units.
    virtual std::string pendingMessage() const = 0;
    virtual void setPendingMessage(std::string text) = 0;
    // The units that `message` completes, in text order; never throws.
    virtual std::vector<WebSocketResult> parseData(std::string_view message) = 0;
};

// Each call reads only the new text: the complete units of the pending text, the unit being
// read and the place reached in it are remembered. It prints what parsing the whole pending
// text again would print. An unfinished unit (a JSON text too) waits for more text, up to
// `pendingLimit` bytes; beyond that, beyond `unitLimit` units in the pending text, and after
// any other fault, the pending text is dropped with one line saying why.
class VexoWebSocketParser final : public WebSocketParser {
public:
    static constexpr std::size_t pendingLimit = std::size_t{16} << 20;
    // Far above the units of a real text, which are a handful: at most about 60 MB of them.
    static constexpr std::size_t unitLimit = 100'000;

    VexoWebSocketParser();
    ~VexoWebSocketParser() override;
    VexoWebSocketParser(const VexoWebSocketParser&) = delete;
    VexoWebSocketParser& operator=(const VexoWebSocketParser&) = delete;

    std::string pendingMessage() const override;
    void setPendingMessage(std::string text) override;
    std::vector<WebSocketResult> parseData(std::string_view message) override;

    class Scanner;

private:
    std::unique_ptr<Scanner> scanner_;
};

} // namespace vexo::Domestic
