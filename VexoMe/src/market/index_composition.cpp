/*
 * Expands the record codecs of the index and matrix results.
 */
#include "vexome/market/index_composition.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_RECORD_CODEC(vexo::VexoIndexResult::Output);
VEXO_RECORD_CODEC(vexo::VexoIndexResult);
VEXO_RECORD_CODEC(vexo::VexoMatrixResult);
