#pragma once

#include <string>
#include <string_view>

namespace vexo::Domestic {

// A received realtime text with every JSON text that may carry key material replaced by
// "<hidden>": a subscription answer with "body"."output" (its "iv" and "key"), and any part of a
// JSON text that the text does not hold whole, since that part cannot be told apart from one.
std::string keyMaterialHidden(std::string_view text);

// Whether the text holds any such JSON text: it is then neither printed nor logged.
bool carriesKeyMaterial(std::string_view text);

} // namespace vexo::Domestic
