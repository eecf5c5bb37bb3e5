#pragma once

#include <utility>

namespace vexo::testing {

// Puts `value` in place through one of the library's replace functions (each returns what it
// replaced) for the life of the object, then puts the earlier one back, whatever a test did.
template <typename Value, Value (*replace)(Value)>
class ScopedReplacement {
public:
    explicit ScopedReplacement(Value value) : previous_(replace(std::move(value))) {}
    ~ScopedReplacement() { replace(std::move(previous_)); }
    ScopedReplacement(const ScopedReplacement&) = delete;
    ScopedReplacement& operator=(const ScopedReplacement&) = delete;

private:
    Value previous_;
};

} // namespace vexo::testing
