/*
 * Holds one process-wide record of a day, its holiday answer and the resume flag. Day and answer
 * are written under one lock, so a reader of both never gets a mixed pair.
 */
#include "vexo_context.hpp"

namespace vexo {

VexoContext& VexoContext::shared() {
    static VexoContext context;
    return context;
}

std::string VexoContext::targetDay() const {
    std::lock_guard guard(lock);
    return storedTargetDay;
}

bool VexoContext::isHoliday() const {
    std::lock_guard guard(lock);
    return storedIsHoliday;
}

bool VexoContext::isResuming() const {
    std::lock_guard guard(lock);
    return storedIsResuming;
}

std::optional<bool> VexoContext::holidayAnswer(const std::string& day) const {
    std::lock_guard guard(lock);
    // Separate targetDay and isHoliday calls could straddle a write.
    if (storedTargetDay != day) return std::nullopt;
    return storedIsHoliday;
}

void VexoContext::setHolidayAnswer(std::string day, bool holiday) {
    std::lock_guard guard(lock);
    storedTargetDay = std::move(day);
    storedIsHoliday = holiday;
}

void VexoContext::setResuming(bool resuming) {
    std::lock_guard guard(lock);
    storedIsResuming = resuming;
}

} // namespace vexo
