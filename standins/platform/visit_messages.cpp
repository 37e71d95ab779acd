// The messages about a visit and its fee details.
#include <cmath>

#include "platform/message.h"

namespace brellin::standin {
namespace {

void CheckDetail(const Members& detail, const Visit& visit) {
  // UploadDetails takes the visit from the first detail, so each further one must name the same
  // visit and person.
  detail.RequireEqual("mdtrt_id", visit.mdtrt_id);
  detail.RequireEqual("psn_no", visit.psn_no);
  detail.RequireFilled({"chrg_bchno", "bilg_dept_codg", "bilg_dept_name", "bilg_dr_codg", "bilg_dr_name",
                        "med_list_codg", "medins_list_codg"});
  detail.RequireTime("fee_ocur_time");

  // Half a cent may round either way.
  const double exact_cents = detail.Number("cnt") * detail.Number("pric") * 100;
  Require(std::abs(exact_cents - static_cast<double>(detail.Amount("det_item_fee_sumamt"))) < 0.50001,
          "明细项目费用总额不等于数量乘以单价");
}

// Every item is fully within the insurance's scope.
Output DetailResult(const Members& detail) {
  const double amount = Yuan(detail.Amount("det_item_fee_sumamt"));
  return {{"feedetl_sn", detail.Filled("feedetl_sn")},
          {"det_item_fee_sumamt", amount},
          {"cnt", detail.Number("cnt")},
          {"pric", detail.Number("pric")},
          {"pric_uplmt_amt", 99999},
          {"selfpay_prop", 0},
          {"fulamt_ownpay_amt", 0},
          {"overlmt_amt", 0},
          {"preselfpay_amt", 0},
          {"inscp_scp_amt", amount},
          {"chrgitm_lv", "01"},
          {"med_chrgitm_type", "14"},
          {"bas_medn_flag", "0"},
          {"hi_nego_drug_flag", "0"},
          {"chld_medc_flag", "0"},
          {"list_sp_item_flag", "0"},
          {"lmt_used_flag", "0"},
          {"drt_reim_flag", "0"},
          {"memo", nullptr}};
}

}  // namespace

// The way to a visit for messages that need it open: it must exist, belong to the message's
// `psn_no` and be neither cancelled nor settled. The reference is to the visit in the state, so
// callers change the stage through it.
Visit& OpenVisit(const Message& message, const Members& data) {
  const auto found = message.state.visits.find(data.Filled("mdtrt_id"));
  Require(found != message.state.visits.end(), "未查询到就诊信息");
  Visit& visit = found->second;
  data.RequireEqual("psn_no", visit.psn_no);
  Require(visit.stage != Visit::Stage::kCancelled, "就诊登记已撤销");
  Require(visit.stage != Visit::Stage::kSettled, "该就诊已结算");
  return visit;
}

Insurance& InsuranceInForce(Person& person, const std::string& insutype) {
  // Runs backwards, so that the last of several in force is found first. Registration, claims and
  // corrections all choose through here, and so agree on which insurance pays.
  for (auto insurance = person.insurances.rbegin(); insurance != person.insurances.rend(); ++insurance) {
    if (insurance->insutype == insutype && insurance->psn_insu_stas == "1") return *insurance;
  }
  throw Refusal("参保人没有该险种的有效参保信息");
}

// The visit keeps the insurance's type and not the insurance itself, so a claim has to look it up
// again.
Output RegisterVisit(const Message& message) {
  const Members data = message.input.Object("data");
  Person& person = PersonByCredential(message, data);
  data.RequireEqual("psn_no", person.psn_no);
  const Insurance& insurance = InsuranceInForce(person, data.Filled("insutype"));
  const std::string& ipt_otp_no = data.Filled("ipt_otp_no");
  data.RequireTime("begntime");
  data.RequireFilled({"atddr_no", "dr_name", "dept_code", "dept_name", "caty"});

  const std::string mdtrt_id = NextId(message.state, "M");
  // The members left out take their defaults: the stage is kRegistered and there are no details.
  message.state.visits[mdtrt_id] = {mdtrt_id, person.psn_no, insurance.insutype, ipt_otp_no};
  return {{"data", {{"mdtrt_id", mdtrt_id}, {"psn_no", person.psn_no}, {"ipt_otp_no", ipt_otp_no}}}};
}

Output CancelVisit(const Message& message) {
  const Members data = message.input.Object("data");
  Visit& visit = OpenVisit(message, data);
  data.RequireEqual("ipt_otp_no", visit.ipt_otp_no);
  // After an upload, CancelDetails has to come first.
  Require(visit.details.empty(), "存在未撤销的费用明细");

  // The visit stays in the map, so a later message about it is told of the cancellation and not
  // that the visit is unknown.
  visit.stage = Visit::Stage::kCancelled;
  return Output::object();
}

// Only checks the message: none of the description is stored, and the stage stays the same.
Output DescribeVisit(const Message& message) {
  const Members data = message.input.Object("mdtrtinfo");
  // Once details are uploaded or pre-settled this is refused, until CancelDetails takes the visit
  // back to kRegistered.
  Require(OpenVisit(message, data).stage == Visit::Stage::kRegistered, "费用明细已上传，不能修改就诊信息");
  data.Filled("med_type");
  data.RequireTime("begntime");
  for (const Members& diagnosis : message.input.Objects("diseinfo")) {
    diagnosis.RequireFilled({"diag_type", "diag_srt_no", "diag_code", "diag_name", "diag_dept", "dise_dor_no",
                             "dise_dor_name", "vali_flag"});
    diagnosis.RequireTime("diag_time");
  }
  return Output::object();
}

// All or nothing: one bad detail refuses the whole message and leaves the visit as it was.
Output UploadDetails(const Message& message) {
  const std::vector<Members> details = message.input.Objects("feedetail");
  Output results = Output::array();
  // Without a detail there is no visit to look up, so the answer is an empty list and no stage
  // changes.
  if (details.empty()) return {{"result", results}};

  Visit& visit = OpenVisit(message, details.front());
  // A copy that starts with the earlier uploads, so new details add to them and the visit is
  // untouched until all have passed.
  std::map<std::string, Cents> amounts = visit.details;
  for (const Members& detail : details) {
    CheckDetail(detail, visit);
    // emplace does not overwrite, so a `feedetl_sn` used earlier in this message or in a previous
    // upload is refused.
    Require(amounts.emplace(detail.Filled("feedetl_sn"), detail.Amount("det_item_fee_sumamt")).second,
            "费用明细流水号重复");
    results.push_back(DetailResult(detail));
  }

  visit.details = std::move(amounts);
  // Also takes back a pre-settled visit, whose pre-settlement no longer fits the new total.
  visit.stage = Visit::Stage::kUploaded;
  return {{"result", std::move(results)}};
}

Output CancelDetails(const Message& message) {
  const Members data = message.input.Object("data");
  Visit& visit = OpenVisit(message, data);
  data.RequireEqual("chrg_bchno", "0000");  // All batches; single ones are beyond this stand-in.

  // An empty visit passes too, so the message can be repeated. A pre-settled visit loses its
  // pre-settlement with its details.
  visit.details.clear();
  visit.stage = Visit::Stage::kRegistered;
  return Output::object();
}

}  // namespace brellin::standin
