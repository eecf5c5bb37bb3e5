/*
 * Expands the codecs of the XBRL taxonomy result on their own.
 */
#include "vexome/disclosure/xbrl.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_CODECS(XBRLTaxonomyResult);
