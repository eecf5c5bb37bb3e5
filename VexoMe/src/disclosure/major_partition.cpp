/*
 * Expands the major codecs over the partition table; major_restructuring.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/major_partition.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_PARTITION_APIS(VEXO_DART_MAJOR_CODECS)
