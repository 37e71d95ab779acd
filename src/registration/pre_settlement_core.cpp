/*
 * Opens a visit on the insurance platform, uploads the registration's fee rows and has them
 * pre-settled, leaving the funds in the gateway and a text summary with the caller. One
 * PreSettlement run carries the gateway, the rows and the insurance type through steps that must
 * keep their order: sign-in, doctor and departments, visit, visit details, fees, settlement. The
 * insurance record and the person's insured status are saved only after the platform's amounts
 * have been checked. A failing step returns false or throws; a throw is reported and rolled back
 * at the entry point.
 */
#include "registration/pre_settlement_core.h"

#include <optional>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/procedure_call.h"
#include "gateway/insure_message.h"
#include "gateway/insure_records.h"
#include "gateway/sign_in.h"
#include "registration/fee_rows.h"
#include "visit/fee_upload.h"
#include "visit/funds.h"
#include "visit/pre_settlement.h"

namespace brellin::registration {
namespace {

Text DoctorName(const PreSettlement& run) {
  // The row's own 开单人 wins. A registration may fall back to 医生姓名 and then to the configured name;
  // other runs take the blank as it is.
  Text name = Nvl(run.rsDetail[u"开单人"]);
  if (!name.empty() || !run.blnRegistration) return name;
  name = run.rsDetail[u"医生姓名"].ToText();
  return name.empty() ? DefaultDoctorName(run.gateway) : name;
}

// An item without a mapping still gives a row, with its 中心 columns null, so that CheckMapping can
// judge it. Both conditions on E need their (+): a plain one on 险类 would drop that row.
RecordSet LookUpItem(const PreSettlement& run, int32_t item_id) {
  return OpenSQLRecord(
      run.gateway.his,
      u"Select A.类别, A.ID As 医院内码, A.名称 As 医院名称, A.编码 As HIS编码, A.规格 As HIS规格,"
      u" E.项目编码 As 中心编码, E.项目名称 As 中心名称"
      u" From 收费细目 A, 保险支付项目 E"
      u" Where A.ID = [2] And E.收费细目ID(+) = A.ID And E.险类(+) = [1]",
      u"提取项目信息", MappingInsuranceType(run), item_id);
}

Text ApprovalFlag(const PreSettlement& run, int32_t item_id) {
  His& his = run.gateway.his;
  // The query for restricted items runs only when the option is on; with the option off, each item
  // is answered with 2.
  const bool restricted =
      run.gateway.para.gbln门诊限制项目 &&
      !RecordIsEmpty(OpenSQLRecord(his, u"Select 1 From V_YN_限制项目 Where 收费细目id = [1]",
                                   u"判断是否限制项目", item_id));
  if (!restricted) return u"2";

  const int32_t mode = UnapprovedMode(run.gateway.para);
  const RecordSet approval = OpenSQLRecord(
      his, u"Select Qv_fun_YN_门诊审批标志([1], [2], [3], [4]) As 审批标志 From Dual", u"获取审批标志",
      run.lngPatiID, Nvl(run.rsDetail[u"NO"]), ColumnNumber(run.rsDetail, u"序号"), mode);
  // The mode serves twice: the function takes it as an argument, and it is the answer when the
  // function gives null.
  return Nvl(approval[u"审批标志"], mode);
}

// A registration has no prescription, so its items carry the visit's number and diagnosis.
FeeItem BuildItem(const PreSettlement& run, int32_t item_id, const RecordSet& mapping) {
  His& his = run.gateway.his;
  FeeItem item = NewFeeItem(run, mapping);
  item.dise_codg = run.gateway.context.gstrDiagCode;
  item.rxno = run.gateway.gtypVisitRecord.ipt_otp_no;
  item.hosp_appr_flag = ApprovalFlag(run, item_id);
  item.exp_content.dosform_name = DosageForm(his, item_id, mapping);
  if (mapping[u"类别"].TextOrEmpty() == kMaterial) {
    item.exp_content.med_chrgitm_type = MaterialCategory(his, item_id);
  }
  return item;
}

// Every row is uploaded, also one that costs nothing.
bool UploadFeeRows(PreSettlement& run) {
  FeeUpload upload(run);
  if (!upload.Start()) return GiveUp(run);
  // Declared outside the loop because Send takes the mapping of the last row.
  RecordSet mapping;
  for (; !run.rsDetail.AtEnd(); upload.MoveToNextRow()) {
    upload.Count(ColumnNumber(run.rsDetail, u"实收金额"));
    const int32_t item_id = run.rsDetail[u"收费细目ID"].ToLong();
    mapping = LookUpItem(run, item_id);
    // One item that fails the check ends the upload before Send is reached, whatever rows were
    // appended before it.
    if (!CheckMapping(run.gateway.his, mapping)) return GiveUp(run);
    upload.Append(BuildItem(run, item_id, mapping));
  }
  return upload.Send(mapping);
}

// A missing amount counts as 0, but one that the platform gives as null is an error here.
void RejectNullAmounts(const Json& setlinfo) {
  const auto reject_null = [&](TextView member) {
    // The error ends in the entry point's catch, which rolls the visit back.
    if (setlinfo.Item(member).Scalar().IsNull()) throw Error(Fault::kInvalidUseOfNull, member);
  };
  reject_null(u"medfee_sumamt");
  for (const Fund& fund : kFunds) reject_null(fund.setlinfo_member);
  reject_null(u"balc");
}

// Files the insurance items of the last person query under this visit, if they are this person's.
void StoreInsuredStatus(const PreSettlement& run) {
  Gateway& gateway = run.gateway;
  if (!gateway.person_rows.BelongTo(gateway.context)) return;
  RecordSet& rows = gateway.person_rows.grsInsuInfo;
  for (rows.MoveFirst(); !rows.AtEnd(); rows.MoveNext()) {
    ProcedureCall call(u"Qv_YN_平台参保信息_Modify", run.intInsure, run.lngPatiID,
                       gateway.gtypVisitRecord.mdtrt_id);
    // The values are added without names, so the order of this list matters to the procedure.
    for (const TextView column : {u"险种代码", u"险种类型", u"人员代码", u"人员类别", u"公务员代码",
                                  u"公务员标志", u"参保地区划", u"单位名称", u"余额"}) {
      call.Add(rows[column].TextOrEmpty());
    }
    ExecuteProcedure(gateway.his, call, u"平台参保信息");
  }
}

Text FundSummaryText(const FundSplit& funds) {
  return ListFunds(funds, u"|", u"个人帐户;0;0", [](const Fund& fund, double amount) {
    return Join({fund.name, FormatNumText(amount), u"0"}, u";");
  });
}

bool PreSettle(PreSettlement& run) {
  Logs& logs = run.gateway.logs;
  EnterPreSettlement(run);
  logs.WriteTraceLog(u"【医保初始化_YNZHYB】", u"正常");
  if (!InitInsureSignIn(run.gateway, kInsuranceType)) return false;
  logs.WriteTraceLog(u"【医保初始化结束 挂号预算】", u"正常");

  ScanFeeRows(run);
  if (!LookUpDoctorAndDepartments(run, DoctorName(run))) return false;
  DescribeVisit(run);
  logs.WriteTraceLog(u"【查询患者信息，写入就诊记录】", run.gateway.his.gstrSQL);
  // The chain stops at the first step that fails, so no fees go up for a visit that was not
  // registered.
  if (!RegisterVisit(run) || !SendVisitInfo(run) || !UploadFeeRows(run)) return false;

  const std::optional<Json> setlinfo = SendPreSettlement(run);
  if (!setlinfo) return false;
  RejectNullAmounts(*setlinfo);
  // Nulls are rejected before the total is compared, and both checks stand before the first save
  // below.
  if (!ConfirmTotal(run, *setlinfo)) return false;
  SaveInsureRecord(run.gateway, u"就诊登记记录");
  StoreInsuredStatus(run);
  StoreIdentities(run);
  FinishPreSettlement(run, *setlinfo);
  return true;
}

}  // namespace

bool 门诊虚拟结算_YNZHYB(Gateway& gateway, RecordSet& rsDetail, Text& str结算方式, int16_t intInsure) {
  // The marker has to be compared before the text is cleared. Clearing it right away leaves it
  // empty on each failing path below.
  PreSettlement run{gateway, gateway.steps, rsDetail, intInsure, str结算方式 == kRegistrationMarker};
  str结算方式.clear();
  try {
    if (!PreSettle(run)) return false;
    str结算方式 = FundSummaryText(gateway.gtypFundSplit);
    return true;
  } catch (...) {
    // Reporting comes first so that the original reason is out even when RollBack throws, which
    // then leaves this function.
    ReportError(gateway, u"门诊虚拟结算_YNZHYB", CurrentError());
    RollBack(run);
    return false;
  }
}

}  // namespace brellin::registration
