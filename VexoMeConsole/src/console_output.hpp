#pragma once

// The console prints through the library's sink, so that its lines and the library's keep
// their order and go wherever a test sends them.
#include "vexome/common/output.hpp"
