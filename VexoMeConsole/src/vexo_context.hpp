#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace vexo {

// The state the collectors share across products and commands for the life of the process:
// the holiday answer of one day and whether "candle all" resumes. Every read and write takes
// the object's own lock; no other lock is ever taken while it is held.
class VexoContext {
public:
    static VexoContext& shared();

    std::string targetDay() const;
    bool isHoliday() const;
    bool isResuming() const;

    // The answer remembered for the day, when `day` is the remembered day.
    std::optional<bool> holidayAnswer(const std::string& day) const;
    // Remembers an answer together with its day.
    void setHolidayAnswer(std::string day, bool holiday);
    void setResuming(bool resuming);

private:
    VexoContext() = default;

    mutable std::mutex lock;
    std::string storedTargetDay = "00010101";
    bool storedIsHoliday = false;
    bool storedIsResuming = false;
};

} // namespace vexo
