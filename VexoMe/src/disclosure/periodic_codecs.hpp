#pragma once

// The codecs of the periodic reports, one table row at a time; only their own sources read this.

#include "vexome/common/record_codec.hpp"
#include "vexome/disclosure/dart_list_result.hpp"

#define VEXO_DART_PERIODIC_CODECS(Stem, Shape, path) VEXO_DART_CODECS(Stem##Result);
