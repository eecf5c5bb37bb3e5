/*
 * Builds broker answers as nlohmann::json values for the quotation tests. A row or summary
 * function gives one object, and envelope puts such objects beside the status members once the
 * caller has placed them under their output key. Each call returns a fresh value, so a test may
 * erase or overwrite members without touching another test. The sample figures and flags are
 * strings, so a test that needs a wrong JSON type has to put it in itself.
 */
#pragma once

// Answers as the broker sends them, to be varied per test.

#include <string>

#include <nlohmann/json.hpp>

namespace vexo::testing {

using nlohmann::json;

// The update is shallow and lets the argument win: passing {"rt_cd", "7"} replaces the "0" here,
// and a nested object replaces the old value whole. Without an argument the answer holds just the
// three status members and no output. Anything but a JSON object makes update throw.
inline json envelope(json outputs = json::object()) {
    json answer = {{"rt_cd", "0"}, {"msg_cd", "MCA00000"}, {"msg1", "정상처리 되었습니다."}};
    answer.update(outputs);
    return answer;
}

// Many figures depend on each other, so change them together: 71500 - 71900 gives prdy_vrss -400,
// and -400 / 71900 gives prdy_ctrt -0.56. Likewise 71500 against d250_hgpr 79800 gives -10.40,
// against d250_lwpr 65800 gives 8.66, and stck_mxpr and stck_llam each lie rstc_wdth_prc 21500
// away from 71900.
inline json currentPriceDetail() {
    return {
        {"iscd_stat_cls_code", "55"}, {"marg_rate", "20.00"}, {"rprs_mrkt_kor_name", "KOSPI200"},
        {"new_hgpr_lwpr_cls_code", "신저가"}, {"bstp_kor_isnm", "전기.전자"}, {"temp_stop_yn", "N"},
        {"oprc_rang_cont_yn", "N"}, {"clpr_rang_cont_yn", "N"}, {"crdt_able_yn", "Y"},
        {"grmn_rate_cls_code", "40"}, {"elw_pblc_yn", "Y"}, {"stck_prpr", "71500"},
        {"prdy_vrss", "-400"}, {"prdy_vrss_sign", "5"}, {"prdy_ctrt", "-0.56"},
        {"acml_tr_pbmn", "1023456789012"}, {"acml_vol", "14321456"}, {"prdy_vrss_vol_rate", "87.12"},
        {"stck_oprc", "71900"}, {"stck_hgpr", "72100"}, {"stck_lwpr", "71200"},
        {"stck_mxpr", "93400"}, {"stck_llam", "50400"}, {"stck_sdpr", "71900"},
        {"wghn_avrg_stck_prc", "71592.43"}, {"hts_frgn_ehrt", "55.21"}, {"frgn_ntby_qty", "-1203344"},
        {"pgtr_ntby_qty", "-356000"}, {"pvt_scnd_dmrs_prc", "73033"}, {"pvt_frst_dmrs_prc", "72466"},
        {"pvt_pont_val", "71833"}, {"pvt_frst_dmsp_prc", "71266"}, {"pvt_scnd_dmsp_prc", "70633"},
        {"dmrs_val", "72150"}, {"dmsp_val", "70950"}, {"cpfn", "7780"},
        {"rstc_wdth_prc", "21500"}, {"stck_fcam", "100"}, {"stck_sspr", "56600"},
        {"aspr_unit", "100"}, {"hts_deal_qty_unit_val", "1"}, {"lstn_stcn", "5969782550"},
        {"hts_avls", "4268394"}, {"per", "14.47"}, {"pbr", "1.39"},
        {"stac_month", "12"}, {"vol_tnrt", "0.24"}, {"eps", "4940.00"},
        {"bps", "51402.00"}, {"d250_hgpr", "79800"}, {"d250_hgpr_date", "20240102"},
        {"d250_hgpr_vrss_prpr_rate", "-10.40"}, {"d250_lwpr", "65800"}, {"d250_lwpr_date", "20231031"},
        {"d250_lwpr_vrss_prpr_rate", "8.66"}, {"stck_dryy_hgpr", "79800"}, {"dryy_hgpr_vrss_prpr_rate", "-10.40"},
        {"dryy_hgpr_date", "20240102"}, {"stck_dryy_lwpr", "71200"}, {"dryy_lwpr_vrss_prpr_rate", "0.42"},
        {"dryy_lwpr_date", "20240304"}, {"w52_hgpr", "79800"}, {"w52_hgpr_vrss_prpr_ctrt", "-10.40"},
        {"w52_hgpr_date", "20240102"}, {"w52_lwpr", "65800"}, {"w52_lwpr_vrss_prpr_ctrt", "8.66"},
        {"w52_lwpr_date", "20231031"}, {"whol_loan_rmnd_rate", "0.17"}, {"ssts_yn", "Y"},
        {"stck_shrn_iscd", "005930"}, {"fcam_cnnm", "100"}, {"cpfn_cnnm", "7780 억"},
        {"apprch_rate", "0.00"}, {"frgn_hldn_qty", "3296017128"}, {"vi_cls_code", "N"},
        {"ovtm_vi_cls_code", "N"}, {"last_ssts_cntg_qty", "57944"}, {"invt_caful_yn", "N"},
        {"mrkt_warn_cls_code", "00"}, {"short_over_yn", "N"},
    };
}

// Repeats the price, difference and volume of currentPriceDetail; stck_prdy_clpr 71900 is the
// figure from which -400 is counted.
inline json minuteSummary() {
    return {
        {"prdy_vrss", "-400"}, {"prdy_vrss_sign", "5"}, {"prdy_ctrt", "-0.56"}, {"stck_prdy_clpr", "71900"},
        {"acml_vol", "14321456"}, {"acml_tr_pbmn", "1023456789012"}, {"hts_kor_isnm", "삼성전자"},
        {"stck_prpr", "71500"},
    };
}

// The candle of the given minute ("HHmmss") on 2024-01-05.
inline json minuteCandle(const std::string& time, const std::string& close = "71500") {
    // Only the hour and stck_prpr vary. A close outside 71400 to 71700 leaves the candle's own low
    // and high behind, and acml_tr_pbmn stays the same from one minute to the next.
    return {
        {"stck_bsop_date", "20240105"}, {"stck_cntg_hour", time}, {"acml_tr_pbmn", "1023456789012"},
        {"stck_prpr", close}, {"stck_oprc", "71600"}, {"stck_hgpr", "71700"}, {"stck_lwpr", "71400"},
        {"cntg_vol", "35210"},
    };
}

// prdy_vrss_vol follows from two other members, 14321456 - 16438990 = -2117534, so a changed
// volume needs a new difference too.
inline json periodSummary() {
    return {
        {"prdy_vrss", "-400"}, {"prdy_vrss_sign", "5"}, {"prdy_ctrt", "-0.56"}, {"stck_prdy_clpr", "71900"},
        {"acml_vol", "14321456"}, {"acml_tr_pbmn", "1023456789012"}, {"hts_kor_isnm", "삼성전자"},
        {"stck_prpr", "71500"}, {"stck_shrn_iscd", "005930"}, {"prdy_vol", "16438990"},
        {"stck_mxpr", "93400"}, {"stck_llam", "50400"}, {"stck_oprc", "71900"}, {"stck_hgpr", "72100"},
        {"stck_lwpr", "71200"}, {"stck_prdy_oprc", "72300"}, {"stck_prdy_hgpr", "72600"},
        {"stck_prdy_lwpr", "71700"}, {"askp", "71600"}, {"bidp", "71500"}, {"prdy_vrss_vol", "-2117534"},
        {"vol_tnrt", "0.24"}, {"stck_fcam", "100"}, {"lstn_stcn", "5969782550"}, {"cpfn", "7780"},
        {"hts_avls", "4268394"}, {"per", "14.47"}, {"eps", "4940.00"}, {"pbr", "1.39"},
        {"whol_loan_rmnd_rate", "0.17"},
    };
}

// Candles of different dates are equal in all but stck_bsop_date, so a test can check their order
// only by the date.
inline json periodCandle(const std::string& date) {
    return {
        {"stck_bsop_date", date}, {"stck_clpr", "71500"}, {"stck_oprc", "71900"}, {"stck_hgpr", "72100"},
        {"stck_lwpr", "71200"}, {"acml_vol", "14321456"}, {"acml_tr_pbmn", "1023456789012"},
        {"flng_cls_code", "00"}, {"prtt_rate", "0.00"}, {"mod_yn", "N"}, {"prdy_vrss_sign", "5"},
        {"prdy_vrss", "-400"}, {"revl_issu_reas", ""},
    };
}

// The 19 members match the 19 cells that the volume rank test expects of a decoded row, so a
// member added or removed here affects its exact comparison too. The order written here is lost,
// since nlohmann::json sorts object keys.
inline json volumeRankRow(const std::string& rank, const std::string& name, const std::string& productNo) {
    return {
        {"hts_kor_isnm", name}, {"mksc_shrn_iscd", productNo}, {"data_rank", rank}, {"stck_prpr", "71500"},
        {"prdy_vrss_sign", "5"}, {"prdy_vrss", "-400"}, {"prdy_ctrt", "-0.56"}, {"acml_vol", "14321456"},
        {"prdy_vol", "16438990"}, {"lstn_stcn", "5969782550"}, {"avrg_vol", "14321456"},
        {"n_befr_clpr_vrss_prpr_rate", "-0.56"}, {"vol_inrt", "87.12"}, {"vol_tnrt", "0.24"},
        {"nday_vol_tnrt", "0.24"}, {"avrg_tr_pbmn", "1023456789012"}, {"tr_pbmn_tnrt", "0.24"},
        {"nday_tr_pbmn_tnrt", "0.24"}, {"acml_tr_pbmn", "1023456789012"},
    };
}

// One value fills all four flags, so a day on which they differ needs the single member
// overwritten afterwards.
inline json holidayRow(const std::string& date, const std::string& weekday, const std::string& business) {
    return {{"bass_dt", date}, {"wday_dvsn_cd", weekday}, {"bzdy_yn", business},
            {"tr_day_yn", business}, {"opnd_yn", business}, {"sttl_day_yn", business}};
}

// The figures balance: for each prefix the _shnu_ value less the _seln_ value is the _ntby_ value,
// as in 7503344 - 6000000 = 1503344 for prsn. The three net quantities also add up to zero,
// 1503344 - 1203344 - 300000, and so do the three net amounts.
inline json investorRow(const std::string& date) {
    return {
        {"stck_bsop_date", date}, {"stck_clpr", "71500"}, {"prdy_vrss", "-400"}, {"prdy_vrss_sign", "5"},
        {"prsn_ntby_qty", "1503344"}, {"frgn_ntby_qty", "-1203344"}, {"orgn_ntby_qty", "-300000"},
        {"prsn_ntby_tr_pbmn", "107489"}, {"frgn_ntby_tr_pbmn", "-86039"}, {"orgn_ntby_tr_pbmn", "-21450"},
        {"prsn_shnu_vol", "7503344"}, {"frgn_shnu_vol", "3203344"}, {"orgn_shnu_vol", "2300000"},
        {"prsn_shnu_tr_pbmn", "536489"}, {"frgn_shnu_tr_pbmn", "229039"}, {"orgn_shnu_tr_pbmn", "164450"},
        {"prsn_seln_vol", "6000000"}, {"frgn_seln_vol", "4406688"}, {"orgn_seln_vol", "2600000"},
        {"prsn_seln_tr_pbmn", "429000"}, {"frgn_seln_tr_pbmn", "315078"}, {"orgn_seln_tr_pbmn", "185900"},
    };
}

// ntby_qty and orgn_ntby_qty are both -300000, so a test that must tell these two apart has to
// overwrite one of them.
inline json foreignOrganizationRow(const std::string& name, const std::string& productNo) {
    return {
        {"hts_kor_isnm", name}, {"mksc_shrn_iscd", productNo}, {"ntby_qty", "-300000"}, {"stck_prpr", "71500"},
        {"prdy_vrss_sign", "5"}, {"prdy_vrss", "-400"}, {"prdy_ctrt", "-0.56"}, {"acml_vol", "14321456"},
        {"frgn_ntby_qty", "-1203344"}, {"orgn_ntby_qty", "-300000"}, {"ivtr_ntby_qty", "-12000"},
        {"bank_ntby_qty", "0"}, {"insu_ntby_qty", "5000"}, {"mrbn_ntby_qty", "0"}, {"fund_ntby_qty", "-80000"},
        {"etc_orgt_ntby_vol", "1200"}, {"etc_corp_ntby_vol", "-3400"}, {"frgn_ntby_tr_pbmn", "-86039"},
        {"orgn_ntby_tr_pbmn", "-21450"}, {"ivtr_ntby_tr_pbmn", "-858"}, {"bank_ntby_tr_pbmn", "0"},
        {"insu_ntby_tr_pbmn", "357"}, {"mrbn_ntby_tr_pbmn", "0"}, {"fund_ntby_tr_pbmn", "-5720"},
        {"etc_orgt_ntby_tr_pbmn", "85"}, {"etc_corp_ntby_tr_pbmn", "-243"},
    };
}

} // namespace vexo::testing
