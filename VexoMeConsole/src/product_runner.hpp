#pragma once

// What the collecting commands share: the product a command is about, the one pass over the
// catalogue that the bulk commands make, and the holiday check that ends a bulk step early.

#include <functional>
#include <optional>
#include <string>

#include "console.hpp"

namespace vexo {

// The first argument, else the catalogue's current product; prints "Invalid productNo" and
// gives nothing when there is neither.
std::optional<std::string> chosenProductNo(const VexoConsole& console, const VexoConsole::Arguments& args);

// Runs the step for every product of the catalogue, taken once at the start in short-code order,
// one after another, then prints "FINISHED". A step reports its own failures; one that still
// fails has its error printed and the pass goes on.
void forEveryProduct(const VexoConsole& console, const std::function<void(const ShopContext::Item&)>& step);

// Whether the words are the one word "resume", in any letter case.
bool isResumeWord(const VexoConsole::Arguments& args);

// "DONE true 005930": how a bulk step reports its product.
std::string doneLine(bool succeeded, const std::string& productNo);

// True, after printing "DONE today is holiday", when today is a market holiday. A check that
// fails counts as a business day: the product is collected all the same.
bool endsOnHoliday(VexoConsole& console);

} // namespace vexo
