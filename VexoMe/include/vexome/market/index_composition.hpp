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
        std::string shortCode;
        std::optional<std::string> productName;
        double weight = 0;

        Output() = default;
        Output(std::string shortCode, double weight) : shortCode(std::move(shortCode)), weight(weight) {}
        Output(std::string shortCode, std::optional<std::string> productName, double weight)
            : shortCode(std::move(shortCode)), productName(std::move(productName)), weight(weight) {}

        bool operator==(const Output&) const = default;

        VEXO_RECORD(Output, "VexoIndexResult.Output",
                    VEXO_FIELD(shortCode, "shortCode"),
                    VEXO_FIELD(productName, "productName"),
                    VEXO_FIELD(weight, "weight"))
    };

    std::int64_t code = 0;
    std::string message;
    std::string tpx; // the index code
    std::vector<Output> output;

    VexoIndexResult() = default;
    VexoIndexResult(std::int64_t code, std::string message, std::string tpx, std::vector<Output> output)
        : code(code), message(std::move(message)), tpx(std::move(tpx)), output(std::move(output)) {}

    bool operator==(const VexoIndexResult&) const = default;

    VEXO_RECORD(VexoIndexResult, "VexoIndexResult",
                VEXO_FIELD(code, "code"),
                VEXO_FIELD(message, "message"),
                VEXO_FIELD(tpx, "tpx"),
                VEXO_FIELD(output, "output"))
};

// Several index codes on one day and time with one product list.
struct VexoMatrixResult {
    std::int64_t code = 0;
    std::vector<std::string> tpxs;
    std::string day;
    std::string time;
    std::vector<VexoIndexResult::Output> output;

    VexoMatrixResult() = default;
    VexoMatrixResult(std::int64_t code, std::vector<std::string> tpxs, std::string day, std::string time,
                     std::vector<VexoIndexResult::Output> output)
        : code(code), tpxs(std::move(tpxs)), day(std::move(day)), time(std::move(time)), output(std::move(output)) {}

    bool operator==(const VexoMatrixResult&) const = default;

    VEXO_RECORD(VexoMatrixResult, "VexoMatrixResult",
                VEXO_FIELD(code, "code"),
                VEXO_FIELD(tpxs, "tpxs"),
                VEXO_FIELD(day, "day"),
                VEXO_FIELD(time, "time"),
                VEXO_FIELD(output, "output"))
};

} // namespace vexo
