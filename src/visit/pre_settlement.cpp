/*
 * Takes a visit through the platform's messages: 2201 registers it, 2203 describes it, and 2206
 * returns the funds that end up in the gateway's fund split. The steps share the run and the
 * gateway, and the early ones fill in the patient, begin time, doctor, departments and outpatient
 * number that the messages send, so their order matters. The mdtrt_id from 2201 ties the later
 * messages and the HIS's rows to the visit. Flags record how far the visit has come, and a
 * rollback reads them to know what to cancel.
 */
#include "visit/pre_settlement.h"

#include <utility>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/procedure_call.h"
#include "gateway/insure_records.h"
#include "gateway/platform_call.h"
#include "gateway/platform_message.h"
#include "visit/call_context.h"
#include "visit/funds.h"
#include "visit/rollback.h"

namespace brellin {
namespace {

// Leaves `department` as it was when the lookup finds nothing.
bool LookUpDepartment(PreSettlement& run, TextView id_column, Department& department) {
  std::optional<Department> found =
      GetDeptCode(run.gateway.his, ToLong(ToNumber(Nvl(run.rsDetail[id_column]))));
  if (found) department = std::move(*found);
  return found.has_value();
}

// Patient 12345 gets "12345_" and the fourteen digits of the server's time. The prefix keeps its
// last ten characters, so the number is never longer than 25. Without a patient ID a random number
// takes its place.
Text NewOutpatientNumber(PreSettlement& run) {
  constexpr size_t kLongestPrefix = 10;
  Text prefix =
      IntegerText(run.lngPatiID != 0 ? run.lngPatiID : static_cast<int>(run.gateway.NextRandom() * 10'000));
  if (prefix.size() > kLongestPrefix) prefix.erase(0, prefix.size() - kLongestPrefix);
  return Concat(prefix, u"_", GetServerDate(run.gateway.his).Format(u"yyyyMMddHHmmss"));
}

// Three fields of the patient joined by "|", then "#", then five of the call context joined by
// "$". The text carries no field names, so only the position tells what a value is.
Text PatientText(PreSettlement& run) {
  const RecordSet patient = OpenSQLRecord(run.gateway.his,
                                          u"select A.姓名, A.性别, A.身份证号 \r\n"
                                          u"  from 病人信息 A\r\n"
                                          u" where A.病人ID=[1]",
                                          u"取患者基础信息", run.lngPatiID);
  const InsureCallContext& context = run.gateway.context;
  return Concat(Join({patient[u"姓名"].TextOrEmpty(), patient[u"性别"].TextOrEmpty(),
                      patient[u"身份证号"].TextOrEmpty()},
                     u"|"),
                u"#",
                Join({context.gstr凭证类型, context.gstr凭证号码, context.gstrMedType, context.gstr险种类别,
                      context.gstr个人编号},
                     u"$"));
}

// Takes department and doctor from the run, so LookUpDoctorAndDepartments must have succeeded
// before.
Json DiagnosisEntry(const PreSettlement& run) {
  return JsonObjectOf({
      {u"diag_type", u"1"},
      {u"diag_srt_no", u"1"},
      {u"diag_code", run.gateway.context.gstrDiagCode},
      {u"diag_name", run.gateway.context.gstrDiagName},
      {u"diag_dept", run.department.name},
      {u"dise_dor_no", run.doctor.code},
      {u"dise_dor_name", run.doctor.name},
      {u"diag_time", run.begin_time.ToText()},
      {u"vali_flag", u"1"},
  });
}

// The call key is made anew right before each call, from the gateway's state at that moment.
bool SendLogged(PreSettlement& run, TextView infno) {
  run.gateway.gtypCallKey = VisitCallKey(run.gateway, run.lngPatiID, run.intInsure);
  return CallInsurePlatform(run.gateway, infno);
}

}  // namespace

void EnterPreSettlement(PreSettlement& run) {
  run.lngPatiID = run.rsDetail[u"病人id"].ToLong();
  // A flag left over from an earlier visit would make a rollback send 2202 before this run has
  // registered anything.
  run.steps.gblnVisitRegistered = false;
}

void ScanFeeRows(PreSettlement& run) {
  // The 2206 message and ConfirmTotal both read this total, so it must not start with the last
  // visit's amount.
  run.gateway.gtypFundSplit.医疗费总额 = 0;
  run.rsDetail.SetFilter(u"收费类别='7'");
  run.lngHerbRows = run.rsDetail.RecordCount();
  // With the filter left on, the begin time and whatever is read later would come from herbal rows
  // alone.
  run.rsDetail.SetFilter(u"");
  run.begin_time = run.rsDetail[u"结算时间"].ToDateTime();
}

bool LookUpDoctorAndDepartments(PreSettlement& run, TextView doctor_name) {
  std::optional<Doctor> doctor = GetDoctorCode(run.gateway.his, doctor_name);
  if (!doctor) return false;
  run.doctor = std::move(*doctor);
  // Both departments come from the current fee row, so the record set must still stand on the
  // first one. A failure can leave the run partly filled in.
  return LookUpDepartment(run, u"开单部门ID", run.department) &&
         LookUpDepartment(run, u"执行部门id", run.executing_department);
}

void DescribeVisit(PreSettlement& run) {
  for (const TextView key : {u"保险结算记录", u"预结算方式", u"正式结算方式"}) {
    ClearInsureRecord(run.gateway, key);
  }
  // 2201 and 2206 both send this number, and so does the 2202 that cancels the visit; it has to
  // stay the same for the whole run.
  run.gateway.gtypVisitRecord.ipt_otp_no = NewOutpatientNumber(run);
  run.gateway.gtypVisitRecord.病人信息 = PatientText(run);
}

bool RegisterVisit(PreSettlement& run) {
  Gateway& gateway = run.gateway;
  const InsureCallContext& context = gateway.context;
  // A failure in this step returns without a rollback, unlike in the next ones:
  // gblnVisitRegistered is still false, so there is no registration to cancel.
  if (!InitPatientMessage(gateway, u"2201")) return false;
  AddInput(gateway, u"data",
           {
               {u"psn_no", context.psn_no()},
               {u"insutype", CodeOf(context.gstr险种类别)},
               {u"begntime", run.begin_time.ToText()},
               {u"mdtrt_cert_type", CodeOf(context.gstr凭证类型)},
               {u"mdtrt_cert_no", context.gstr凭证号码},
               {u"ipt_otp_no", gateway.gtypVisitRecord.ipt_otp_no},
               {u"atddr_no", run.doctor.code},
               {u"dr_name", run.doctor.name},
               {u"dept_code", run.department.code},
               {u"dept_name", run.department.name},
               {u"caty", run.department.category},
           });
  if (!CallInsurePlatform(gateway, u"2201")) return false;
  // Stored before the flag goes up, because the flag lets a rollback send 2202, which names the
  // visit by this number.
  gateway.gtypVisitRecord.mdtrt_id = AnswerOutput(gateway).ObjectAt(u"data").TextAt(u"mdtrt_id");
  run.steps.gblnVisitRegistered = true;
  return true;
}

bool SendVisitInfo(PreSettlement& run) {
  Gateway& gateway = run.gateway;
  const InsureCallContext& context = gateway.context;
  if (!InitPatientMessage(gateway, u"2203")) return GiveUp(run);
  AddInput(gateway, u"mdtrtinfo",
           {
               {u"mdtrt_id", gateway.gtypVisitRecord.mdtrt_id},
               {u"psn_no", context.psn_no()},
               {u"med_type", CodeOf(context.gstrMedType)},
               {u"begntime", run.begin_time.ToText()},
               {u"main_cond_dscr", context.gstrMainCondDscr},
               {u"dise_codg", context.gstrDiseCodg},
               {u"dise_name", context.gstrDiseName},
               {u"birctrl_type", u""},
               {u"birctrl_matn_date", u""},
           });
  JsonAddArray(u"input", u"diseinfo", gateway.call.gobjJsonHead);
  const bool diagnosed = !context.gstrDiagCode.empty();
  if (diagnosed) JsonAddItem(u"diseinfo", DiagnosisEntry(run), MessageInput(gateway));

  // Without a diagnosis, a registration sends nothing and still counts as done, while a bill sends
  // 2203 with an empty diseinfo. With a diagnosis, both send it.
  const bool skipped = run.blnRegistration && !diagnosed;
  if (!skipped && !SendLogged(run, u"2203")) return GiveUp(run);
  run.steps.gblnVisitInfoSent = true;
  return true;
}

std::optional<Json> SendPreSettlement(PreSettlement& run) {
  Gateway& gateway = run.gateway;
  InsureCallContext& context = gateway.context;
  if (InitPatientMessage(gateway, u"2206")) {
    context.gblnUseAccount = true;
    const Text total = FormatNumText(gateway.gtypFundSplit.医疗费总额);
    const Json data = AddInput(gateway, u"data",
                               {
                                   {u"psn_no", context.psn_no()},
                                   {u"mdtrt_cert_type", CodeOf(context.gstr凭证类型)},
                                   {u"mdtrt_cert_no", context.gstr凭证号码},
                                   {u"med_type", CodeOf(context.gstrMedType)},
                                   {u"medfee_sumamt", total},
                                   {u"psn_setlway", CodeOf(context.gstrSettleWay)},
                                   {u"mdtrt_id", gateway.gtypVisitRecord.mdtrt_id},
                                   {u"chrg_bchno", gateway.gtypVisitRecord.ipt_otp_no},
                                   {u"acct_used_flag", u"1"},
                                   {u"insutype", CodeOf(context.gstr险种类别)},
                               });
    // The personal account may pay up to the whole total.
    data.Add(u"exp_content", JsonObjectOf({{u"acct_payamt", total}}));
    // Set before the call, since a rollback looks for the HIS's visit record by this time.
    gateway.gtypVisitRecord.结算时间 = run.begin_time;
    if (SendLogged(run, u"2206")) return AnswerOutput(gateway).ObjectAt(u"setlinfo");
  }
  // Reached both when the message cannot be prepared and when the platform does not accept it.
  RollBack(run);
  return std::nullopt;
}

bool ConfirmTotal(PreSettlement& run, const Json& setlinfo) {
  // Formatting first removes the noise of adding doubles: 0.1 + 0.2 gives 0.30000000000000004,
  // which becomes "0.30" and then equals a platform total of "0.3".
  const Text hospital = FormatFixed(run.gateway.gtypFundSplit.医疗费总额, 2);
  const double platform = LeadingNumber(setlinfo.TextAt(u"medfee_sumamt"));
  // Exact: both sides are amounts in cents, read from their texts.
  if (ToNumber(hospital) == platform) return true;

  const int32_t answer =
      run.gateway.ports.dialogs.Show(Concat(u"医院费用总额【", hospital, u"】与中心费用总额【",
                                            FormatNumText(platform), u"】不等，真的要结算吗？"),
                                     Dialogs::kWarningYesOrDefaultNo, run.gateway.his.gstrSysName);
  // Any answer but yes, including the preselected no, ends in the rollback.
  if (answer == Dialogs::kYes) return true;
  RollBack(run);
  return false;
}

void StoreIdentities(PreSettlement& run) {
  Gateway& gateway = run.gateway;
  if (!gateway.person_rows.BelongTo(gateway.context)) return;
  RecordSet& rows = gateway.person_rows.grsIdetInfo;
  const auto column = [&](TextView name) { return rows[name].TextOrEmpty(); };
  for (rows.MoveFirst(); !rows.AtEnd(); rows.MoveNext()) {
    // Each row is filed under the mdtrt_id, so this has to come after RegisterVisit. A rollback
    // deletes the identities by the same insurance, patient and mdtrt_id.
    ExecuteProcedure(gateway.his,
                     ProcedureCall(u"Qv_YN_平台参保身份_Modify", run.intInsure, run.lngPatiID,
                                   gateway.gtypVisitRecord.mdtrt_id)
                         .Add(column(u"身份代码"), column(u"人员身份类别"), column(u"等级代码"),
                              column(u"人员类别等级"), column(u"备注"))
                         .Add(Argument::Date(column(u"开始时间")), Argument::Date(column(u"结束时间"))),
                     u"平台参保身份");
  }
}

void FinishPreSettlement(PreSettlement& run, const Json& setlinfo) {
  // Only the FundSplit part is assigned; whatever the gateway's type adds to it keeps its value.
  static_cast<FundSplit&>(run.gateway.gtypFundSplit) = ReadFundSplit(setlinfo);
  // PendingSettlement::Allows asks for this flag before an insured settlement, so it goes up last,
  // when the funds are in place.
  run.gateway.gtypVisitRecord.awaits_settlement = true;
}

void RollBack(PreSettlement& run) { CancelInsureVisit(run.gateway, run.steps, run.lngPatiID, run.intInsure); }

bool GiveUp(PreSettlement& run) {
  // Must come before the flags are cleared, because it reads gblnVisitRegistered to decide on
  // 2202. When that message cannot be prepared, the flag would otherwise stay up.
  RollBack(run);
  run.steps.gblnVisitRegistered = false;
  run.steps.gblnVisitInfoSent = false;
  return false;
}

}  // namespace brellin
