/*
 * Runs one outpatient pre-settlement, from the platform sign-in to the stored records and the fund
 * summary. PreSettle passes a single PreSettlement through its steps in a fixed order, and the
 * first step that reports false ends the run. The platform's answer is used for the records only
 * after ConfirmTotal has accepted it. The entry function then turns the fund split in the gateway
 * into text, and turns an exception into traces, a message and a rollback.
 */
#include "charges/pre_settlement_core.h"

#include <optional>

#include "charges/fee_items.h"
#include "foundation/number_text.h"
#include "foundation/procedure_call.h"
#include "gateway/insure_message.h"
#include "gateway/insure_records.h"
#include "gateway/insure_utilities.h"
#include "gateway/sign_in.h"
#include "visit/funds.h"
#include "visit/pre_settlement.h"

namespace brellin::charges {
namespace {

void StorePlatformVisit(const PreSettlement& run) {
  Gateway& gateway = run.gateway;
  const InsureCallContext& context = gateway.context;
  const Text med_type = CodeOf(context.gstrMedType);
  // The comparison uses the whole medical type, not the code that CodeOf gives. Every type other
  // than general outpatient gets the label.
  const TextView disease_kind = context.gstrMedType == kGeneralOutpatient ? u"" : u"10-门慢门特病种";
  const ProcedureCall call =
      ProcedureCall(u"Qv_YN_平台就诊信息_Modify", run.intInsure, run.lngPatiID, 0)
          .Add(context.gstr个人编号, med_type, context.gstr险种类别, context.gstr凭证类型,
               context.gstr凭证号码, med_type)
          .Add(context.gstrDiagCode, Nvl(context.gstrDiagName), disease_kind)
          .Add(context.gstrDiseCodg, Nvl(context.gstrDiseName), u"", u"")
          .Add(gateway.gtypVisitRecord.mdtrt_id, u"", u"", u"0", u"", u"", u"", u"", u"", u"");
  // The trace comes before the call, so the log holds the arguments even when the procedure fails.
  gateway.logs.WriteTraceLog(u"【保存中心就诊信息】", call.text());
  ExecuteProcedure(gateway.his, call, u"平台就诊信息");
}

void StoreInsuredStatus(const PreSettlement& run, const Json& setlinfo) {
  Gateway& gateway = run.gateway;
  ProcedureCall call(u"Qv_YN_平台参保信息_Modify", run.intInsure, run.lngPatiID,
                     gateway.gtypVisitRecord.mdtrt_id);
  // Adds two arguments for each member: the code from the answer, then its dictionary label. The
  // procedure takes its arguments by position, so the calls below must keep their order.
  const auto add_with_label = [&](TextView member, TextView dictionary) {
    const Text code = setlinfo.TextAt(member);
    call.Add(code, GetPlatformDictLabel(gateway.his, code, dictionary));
  };
  add_with_label(u"insutype", u"INSUTYPE");
  add_with_label(u"psn_type", u"PSN_TYPE");
  add_with_label(u"cvlserv_flag", u"CVLSERV_FLAG");
  call.Add(gateway.context.gstr参保地区划, u"", setlinfo.TextAt(u"balc"));
  gateway.logs.WriteTraceLog(u"【保存参保信息】", call.text());
  ExecuteProcedure(gateway.his, call, u"平台参保信息");
}

Text Summary(const FundSplit& funds) {
  return ListFunds(funds, u"|", u"个人帐户:0;", [](const Fund& fund, double amount) {
    // The hospital share is recognised by the FundSplit member it points to, not by its name, so a
    // changed label does not change how its amount is written.
    const bool hospital_share = fund.amount == &FundSplit::医院负担;
    return Concat(fund.name, u":", hospital_share ? FormatNumText(amount) : FormatFixed(amount, 2), u";");
  });
}

bool PreSettle(PreSettlement& run) {
  EnterPreSettlement(run);
  if (!InitInsureSignIn(run.gateway, kInsuranceType)) return false;
  ScanFeeRows(run);
  if (!LookUpDoctorAndDepartments(run, Nvl(run.rsDetail[u"开单人"]))) return false;
  DescribeVisit(run);
  // The operators stop at the first failure: no visit information goes out for a visit that was
  // not registered, and no fee rows after refused visit information.
  if (!RegisterVisit(run) || !SendVisitInfo(run) || !UploadFeeRows(run)) return false;

  const std::optional<Json> setlinfo = SendPreSettlement(run);
  if (!setlinfo || !ConfirmTotal(run, *setlinfo)) return false;
  SaveInsureRecord(run.gateway, u"就诊登记记录");
  StorePlatformVisit(run);
  StoreInsuredStatus(run, *setlinfo);
  StoreIdentities(run);
  FinishPreSettlement(run, *setlinfo);
  return true;
}

void TraceAndReport(Gateway& gateway, const Error& error) {
  const ErrorReport report(gateway, kPreSettlementRoutine, error);
  gateway.logs.WriteTraceLog(u"【门诊预结算错误信息1】", report.text);
  gateway.logs.WriteTraceLog(u"【门诊预结算错误信息2】", report.title);
  // Only the program's own errors are traced with their own number; others are traced with the
  // critical style's number.
  gateway.logs.WriteTraceLog(u"【门诊预结算错误信息3】",
                             IntegerText(report.is_own ? report.number : Dialogs::kCritical));
  ShowInsureMsg(gateway, report.text, Dialogs::kSystemModal, report.title);
}

}  // namespace

bool 门诊虚拟结算_YNZHYB(Gateway& gateway, VisitSteps& steps, RecordSet& rsDetail, Text& str结算方式,
                         int16_t intInsure) {
  // The marker arrives in the same text that later carries the result, so it must be read before
  // the text is cleared.
  PreSettlement run{gateway, steps, rsDetail, intInsure, str结算方式 == kRegistrationMarker};
  str结算方式.clear();
  try {
    if (!PreSettle(run)) return false;
    str结算方式 = Summary(gateway.gtypFundSplit);
    return true;
  } catch (...) {
    // The reason is traced and shown first, so it is not lost if the rollback raises.
    TraceAndReport(gateway, CurrentError());
    RollBack(run);
    return false;
  }
}

}  // namespace brellin::charges
