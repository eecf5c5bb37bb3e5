/*
 * Builds the volume-ranking request from a division class and a belonging class, with the
 * credential and token handed to the TokenRequest base and a customer type among the headers, and
 * supplies the result's codecs.
 */
#include "vexome/quotations/volume_rank.hpp"
#include "vexome/common/record_codec.hpp"

#include "quotation_headers.hpp"

namespace vexo::Domestic {

StockVolumeRankRequest::StockVolumeRankRequest(Credential credential, std::string token, DivisionClassCode division,
                                               BelongClassCode belong)
    : TokenRequest(std::move(credential), std::move(token)), divisionClass(division), belongClass(belong) {}

HeaderMap StockVolumeRankRequest::header() const { return personalHeaders(*this, "FHPST01710000"); }


} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::VolumeRankResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::VolumeRankResult);
