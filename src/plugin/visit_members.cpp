// The members that work on a visit. They run the bills' two cores, in the HIS's own transaction.

#include <optional>
#include <set>
#include <utility>

#include "charges/bills.h"
#include "charges/charge_state.h"
#include "charges/pre_settlement_core.h"
#include "charges/settlement_core.h"
#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/procedure_call.h"
#include "gateway/gateway.h"
#include "gateway/insure_message.h"
#include "gateway/insure_records.h"
#include "gateway/insure_utilities.h"
#include "plugin/plugin.h"
#include "visit/call_context.h"
#include "visit/pre_settlement.h"
#include "visit/rollback.h"
#include "visit/settlement_guard.h"

namespace brellin {
namespace {

Text BillNumbers(RecordSet& fee_rows) {
  std::set<Text> numbers;
  for (fee_rows.MoveFirst(); !fee_rows.AtEnd(); fee_rows.MoveNext()) {
    numbers.insert(fee_rows[u"NO"].TextOrEmpty());
  }
  fee_rows.MoveFirst();
  numbers.erase(u"");

  Text list;
  for (const Text& number : numbers) list += list.empty() ? number : u"," + number;
  return list;
}

Diagnosis BillDiagnosis(Gateway& gateway, TextView patid, RecordSet& fee_rows) {
  const std::optional<Diagnosis> found =
      charges::FindDiagnosis(gateway, {Text(patid), BillNumbers(fee_rows)});
  return found ? charges::CompleteOrDefault(*found) : Diagnosis();
}

// The plugin reads no card itself: it knows the patient from the last reading at a kiosk. The previous visit
// is given up first, so that it cannot be settled in place of one that failed to start.
void StartVisit(Gateway& gateway, RecordSet& fee_rows, bool registration, int16_t intInsure) {
  gateway.gtypVisitRecord = {};
  const int32_t patient = fee_rows[u"病人id"].ToLong();
  const Text patid = IntegerText(patient);
  LoadCallContext(gateway, patid);
  SetDiagnosis(gateway.context, registration ? DefaultDiagnosis() : BillDiagnosis(gateway, patid, fee_rows));
  StartVisitRecord(gateway, patient, intInsure);
}

// Only the visit that the desk pre-settled: a kiosk on the same thread may have pre-settled another since,
// even for the same patient. The card is looked up again: it may have been read anew, or another patient's.
void ResumeVisit(Gateway& gateway, int32_t patient, TextView pre_settled) {
  const 就诊登记记录& visit = gateway.gtypVisitRecord;
  if (!visit.awaits_settlement || visit.病人ID != patient || visit.mdtrt_id != pre_settled) {
    Refuse(u"未找到该病人的预结算信息，请先进行预结算！");
  }
  LoadCallContext(gateway, IntegerText(patient));
}

Text RegistrationRowsQuery(const HisVersion& version) {
  const auto select = [](TextView 结算标志, TextView from_where) {
    return Concat(
        u"Select To_Char(A.登记时间, 'yyyy-mm-dd hh24:mi:ss') As 结算时间, A.收费类别, ", 结算标志,
        u" As 结算标志, A.序号, A.病人ID, A.收费细目ID, A.数次 * Nvl(A.付数, 1) As 数量, A.标准单价 As 单价,"
        u" 1 As 单据序号, A.实收金额, A.执行部门ID As 开单部门ID, A.执行部门ID, A.NO, A.执行人 As 开单人 From ",
        from_where, u" And Nvl(A.附加标志, 0) <> 9 And Nvl(A.记录状态, 0) <> 0 And A.实收金额 <> 0");
  };
  Text rows = select(
      u"0", Concat(version.gblnHis1026 ? u"门诊费用记录" : u"病人费用记录", u" A Where A.结帐ID = [1]"));
  if (version.gblnHis1034) {
    rows += u" Union All " +
            select(u"1", u"门诊费用记录 A, 费用补充记录 B Where A.结帐id = B.收费结帐ID And B.结算ID = [1]");
  }
  return Concat(u"Select * From (", rows, u") Order By 序号");
}

bool IsInHospital(His& his, int32_t patient) {
  return patient > 0 &&
         !RecordIsEmpty(OpenSQLRecord(his, u"Select 1 From 病人信息 Where 病人ID = [1] And 在院 = 1",
                                      u"检查是否在院", patient));
}

RecordSet RegistrationFeeRows(Gateway& gateway, int32_t lng结帐ID) {
  ClearInsureRecord(gateway, u"保险结算记录");
  return OpenRecordset(gateway.his, u"获取挂号费用", RegistrationRowsQuery(gateway.his_version), lng结帐ID);
}

// Pre-settles the registration's fee rows and settles them, with the bills' cores. Nothing for a patient in
// hospital, or when either core hands up nothing.
std::optional<Settled> SettleRegistration(Gateway& gateway, VisitSteps& steps, RecordSet& fee_rows,
                                          int32_t lng结帐ID, int16_t intInsure, Correction& correction) {
  if (IsInHospital(gateway.his, fee_rows[u"病人ID"].ToLong())) {
    gateway.ports.dialogs.Show(u"当前病人在院，不允许挂号！", Dialogs::kInformation, u"琅岱信息");
    return std::nullopt;
  }

  StartVisit(gateway, fee_rows, true, intInsure);
  Text str结算方式(kRegistrationMarker);
  if (!charges::门诊虚拟结算_YNZHYB(gateway, steps, fee_rows, str结算方式, intInsure)) return std::nullopt;
  std::optional<Settled> settled =
      charges::门诊结算_YNZHYB(gateway, {lng结帐ID, Currency(), intInsure}, correction);
  // Not even after a refusal may ClinicSwap take this visit for a bill's.
  gateway.gtypVisitRecord.awaits_settlement = false;
  return settled;
}

void BookRegistration(Gateway& gateway, int32_t lng结帐ID, const Settled& settled) {
  gateway.logs.WriteTraceLogLocal(u"门诊挂号结算", u"结算方式：" + settled.summary, true);
  ExecuteProcedure(gateway.his, ProcedureCall(u"Qv_病人结算记录_Update", lng结帐ID, settled.summary),
                   u"更新预交记录");
}

// For the members that never raise. The report leaves the HIS's transaction alone: after a refused re-entry
// it belongs to the call that is still running.
template <typename Body>
bool RunOrReport(Gateway& gateway, TextView routine, const Body& body) {
  try {
    const ExclusiveCall exclusive(gateway);
    return body();
  } catch (...) {
    ReportError(gateway, routine, CurrentError());
    return false;
  }
}

}  // namespace

Text Plugin::Identify() {
  const ExclusiveCall exclusive(gateway_);
  return 身份标识_YNZHYB(gateway_);
}

// The plugin's own visits keep their steps with the bills', so for them only the HIS is cleaned up.
bool Plugin::IdentifyCancel(int32_t lng病人ID, int16_t intInsure) {
  return RunOrReport(gateway_, u"取消就诊_YNZHYB", [&] {
    VisitSteps& steps = gateway_.steps;
    if (!steps.gblnSettled) CancelInsureVisit(gateway_, steps, lng病人ID, intInsure);
    steps = {.gblnSettled = steps.gblnSettled};
    return true;
  });
}

bool Plugin::ClinicPreSwap(RecordSet& rsDetail, Text& str结算方式, int16_t intInsure) {
  const ExclusiveCall exclusive(gateway_);
  charges_.desk_mdtrt_id.clear();
  try {
    StartVisit(gateway_, rsDetail, str结算方式 == kRegistrationMarker, intInsure);
  } catch (...) {
    str结算方式.clear();
    ReportError(gateway_, charges::kPreSettlementRoutine, CurrentError());
    return false;
  }
  if (!charges::门诊虚拟结算_YNZHYB(gateway_, charges_.steps, rsDetail, str结算方式, intInsure)) return false;
  charges_.desk_mdtrt_id = gateway_.gtypVisitRecord.mdtrt_id;
  return true;
}

bool Plugin::ClinicSwap(int32_t lng结帐ID, Currency cur个帐支付, int16_t intInsure, Text& strAdvance) {
  const ExclusiveCall exclusive(gateway_);
  const RecordSet payments = OpenSQLRecord(gateway_.his,
                                           u"Select B.病人ID,B.卡号,B.医保号,B.密码 "
                                           u" From 病人预交记录 A,保险帐户 B "
                                           u" Where A.病人ID=B.病人ID And B.险类=[1] And A.结帐ID=[2]",
                                           u"提取病人预交记录", intInsure, lng结帐ID);
  if (RecordIsEmpty(payments)) {
    ShowInsureMsg(gateway_, u"没有使用个人帐户或医保基金结算，可以不向医保交易", Dialogs::kSystemModal,
                  gateway_.his.gstrSysName);
    return true;
  }
  try {
    ResumeVisit(gateway_, payments[u"病人ID"].ToLong(), charges_.desk_mdtrt_id);
  } catch (...) {
    ReportError(gateway_, charges::kSettlementRoutine, CurrentError());
    return false;
  }

  SettlementGuard guard(gateway_, charges::kSettlementRoutine);
  const SettlementOrder order{lng结帐ID, cur个帐支付, intInsure, strAdvance};
  return guard.Take([&] {
    std::optional<Settled> settled = charges::门诊结算_YNZHYB(gateway_, order, guard.correction());
    if (!settled) return false;
    strAdvance = std::move(settled->summary);
    return true;
  });
}

bool Plugin::RegistSwap(int32_t lng结帐ID, int16_t intInsure) {
  static constexpr TextView kRoutine = u"门诊挂号_YNZHYB";
  return RunOrReport(gateway_, kRoutine, [&] {
    SettlementGuard guard(gateway_, kRoutine);
    return guard.Take([&] {
      RecordSet fee_rows = RegistrationFeeRows(gateway_, lng结帐ID);
      if (RecordIsEmpty(fee_rows)) return true;  // A free registration has nothing to settle.
      const std::optional<Settled> settled =
          SettleRegistration(gateway_, charges_.steps, fee_rows, lng结帐ID, intInsure, guard.correction());
      if (!settled) return false;
      BookRegistration(gateway_, lng结帐ID, *settled);
      return true;
    });
  });
}

}  // namespace brellin
