/*
 * Plain value records for a weighted product list: one index with its constituents, or several
 * index codes that share one list at one day and time. Both use the same Output row, so a change
 * to it reaches both results. The constructors store what they are given and check nothing,
 * neither the sum of the weights nor repeated codes.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vexome/common/record.hpp"

namespace vexo {

// One index as a weighted list of products.
struct VexoIndexResult {
    // One constituent.
    struct Output {

        // Declared by hand because the other constructors suppress the implicit default one.
        Output() = default;
        // Leaves productName empty, which is not equal to a name of "".
        Output(std::string shortCode, double weight) : shortCode(std::move(shortCode)), weight(weight) {}
        Output(std::string shortCode, std::optional<std::string> productName, double weight)
            : shortCode(std::move(shortCode)), productName(std::move(productName)), weight(weight) {}

        // Weights are compared exactly, so 0.1 + 0.2 does not equal 0.3.
        bool operator==(const Output&) const = default;

        VEXO_RECORD(Output, "VexoIndexResult.Output",
            (std::string, shortCode, "shortCode"),
            (std::optional<std::string>, productName, "productName"),
            (double, weight, "weight"))
    };


    VexoIndexResult() = default;
    VexoIndexResult(std::int64_t code, std::string message, std::string tpx, std::vector<Output> output)
        : code(code), message(std::move(message)), tpx(std::move(tpx)), output(std::move(output)) {}

    // The order of output counts: the same products in another order make a different result.
    bool operator==(const VexoIndexResult&) const = default;

    VEXO_RECORD(VexoIndexResult, "VexoIndexResult",
        (std::int64_t, code, "code"),
        (std::string, message, "message"),
        (std::string, tpx, "tpx"), // the index code
        (std::vector<Output>, output, "output"))
};

// Several index codes on one day and time with one product list.
struct VexoMatrixResult {

    VexoMatrixResult() = default;
    VexoMatrixResult(std::int64_t code, std::vector<std::string> tpxs, std::string day, std::string time,
                     std::vector<VexoIndexResult::Output> output)
        : code(code), tpxs(std::move(tpxs)), day(std::move(day)), time(std::move(time)), output(std::move(output)) {}

    bool operator==(const VexoMatrixResult&) const = default;

    VEXO_RECORD(VexoMatrixResult, "VexoMatrixResult",
        (std::int64_t, code, "code"),
        (std::vector<std::string>, tpxs, "tpxs"),
        (std::string, day, "day"),
        (std::string, time, "time"),
        (std::vector<VexoIndexResult::Output>, output, "output"))
};

} // namespace vexo
