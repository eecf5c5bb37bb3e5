#!/usr/bin/env bash
# Lists each test that the last ctest run in the given build folder skipped, with the reason the
# test gave: ctest itself shows only "(Skipped)". Prints nothing when no test was skipped.
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk -v build="$1" '
  /^[0-9]+\/[0-9]+ Test: / { name = substr($0, index($0, " Test: ") + 7); reason = ""; inReason = 0; next }
  /^\[  SKIPPED \] / { inReason = 0; next }
  inReason { if ($0 != "") reason = reason (reason == "" ? "" : " ") $0; next }
  /: Skipped$/ { inReason = 1; next }
  /^Skip regular expression found in output/ {
    if (!count++) print "Skipped tests in " build ":"
    print "  " name ": " (reason == "" ? "(no reason given)" : reason)
  }
' "$log"
