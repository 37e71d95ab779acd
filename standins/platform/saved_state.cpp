/*
 * Turns the platform's whole state into one JSON text and back, through conversions that the
 * macros generate for each record type.
 */
#include <nlohmann/json.hpp>

#include "platform/insurance_platform.h"

namespace brellin::standin {

// Only the members listed here are saved. A new field must be added to its list, or it is lost on
// a restart. Loading throws when a listed member is absent, so a state saved before the addition
// no longer loads. `stage` is stored as its number, so reordering the enumerators changes what
// saved visits mean.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Insurance, insutype, psn_insu_stas, balance, emp_name, insuplc_admdvs,
                                   psn_type, cvlserv_flag, psn_insu_date, paus_insu_date)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Identity, psn_idet_type, psn_type_lv, memo, begntime, endtime)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ChronicRegistration, opsp_dise_code, opsp_dise_name, begndate, enddate)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Person, psn_no, psn_name, certno, gend, brdy, cardno, card_sn, cardtoken,
                                   ectoken, insuplc_admdvs, insurances, identities, chronic_registrations)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Visit, mdtrt_id, psn_no, insutype, ipt_otp_no, stage, details)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Shares, total, pooled_fund, account, cash)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Settlement, msgid, setl_id, mdtrt_id, psn_no, invono, shares, corrected)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlatformState, persons, at_reader, sign_ins, verified, visits, settlements,
                                   last_serial)

std::string InsurancePlatform::Save() const { return nlohmann::json(state_).dump(); }

// The text is parsed and converted in full before the assignment, so one that throws leaves the
// present state as it was.
void InsurancePlatform::Load(std::string_view saved) {
  state_ = nlohmann::json::parse(saved).get<PlatformState>();
}

}  // namespace brellin::standin
