// The codecs of the periodic reports of auditors, pay, people and shareholders (a few groups to
// a source: each source has a fixed cost of its own).

#include "vexome/disclosure/periodic_audit.hpp"
#include "vexome/disclosure/periodic_pay.hpp"
#include "vexome/disclosure/periodic_people.hpp"
#include "vexome/disclosure/periodic_shareholders.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_AUDIT_REPORTS(VEXO_DART_ROW_CODECS)
VEXO_DART_PAY_REPORTS(VEXO_DART_ROW_CODECS)
VEXO_DART_PEOPLE_REPORTS(VEXO_DART_ROW_CODECS)
VEXO_DART_SHAREHOLDER_REPORTS(VEXO_DART_ROW_CODECS)
