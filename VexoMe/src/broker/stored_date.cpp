/*
 * Shifts between seconds counted from 1970 and from 2001 by adding or subtracting epoch2001.
 */
#include "vexome/broker/profile.hpp"

namespace vexo {

double timeIntervalSince2001(Date date) { return timeIntervalSince1970(date) - epoch2001; }

Date dateFromTimeIntervalSince2001(double seconds) { return dateFromTimeIntervalSince1970(epoch2001 + seconds); }

} // namespace vexo
