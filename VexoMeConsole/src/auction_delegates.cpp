/*
 * Prints a label and short code for each realtime data record; the record's type picks the labelOf
 * overload, so each variant alternative needs one.
 */
#include "auction_delegates.hpp"

#include "vexome/common/output.hpp"

namespace vexo {

namespace {

std::string labelOf(const Domestic::ContractPrice&) { return "contractPrice "; }
std::string labelOf(const Domestic::AskingPrice&) { return "askingPrice "; }
std::string labelOf(const Domestic::ContractNotice&) { return "contractNotice "; }

} // namespace

void DumpWebSocketData::didReceive(Domestic::AuthWebSocket&, const Domestic::WebSocketItem& item) {
    // Items of another kind give a null pointer and print nothing.
    if (const auto* data = std::get_if<Domestic::WebSocketData>(&item))
        std::visit([](const auto& record) { printLine(labelOf(record) + record.shortCode); }, *data);
}

} // namespace vexo
