/*
 * Writes a kiosk registration into the HIS through stored procedures, either as a new registration
 * or by receiving a reservation. For a new one, PreCheck fills the members that InstitutionCall
 * passes on, and Register reuses them after the settlement, so both must run on the same object
 * and in that order. ReceiveReservation uses none of what PreCheck loaded and works from the
 * reservation's own rows. Errors from the database pass through to the caller.
 */
#include "registration/write_back.h"

#include <algorithm>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "registration/schedule.h"

namespace brellin::registration {
namespace {

// The HIS knows the kiosks as an external institution of this name.
constexpr TextView kInstitution = u"澄岳信息科技有限公司";
// Register calls this procedure twice for one document: first with completes 0 for the
// registration and its fees, then with completes 1 for the payment.
constexpr TextView kInsertProcedure = u"qv_三方机构挂号_zzj_Insert";

// The number is matched together with the patient, so a reservation that belongs to someone else
// gives no row. Neither does one whose schedule or department is missing, since the joins are
// inner. Parameters bind by number: [1] is patid and [2] is ghxh.
RecordSet LoadReservation(His& his, const RegSettleIn& in) {
  return OpenSQLRecord(
      his,
      u"Select a.号别, a.诊室, a.门诊号, a.姓名, a.性别, a.年龄, '普通' As 费别,\r\n"
      u"     a.医疗付款方式, to_char(a.发生时间,'yyyy-mm-dd') as 发生时间, a.号序, m.医生id, m.医生姓名, m.项目id, m.科室id,n.就诊地址\r\n"
      u"From 病人挂号记录 a, 病人信息 b,  挂号安排 m, 部门表 n\r\n"
      u"Where a.记录状态 = 1 And Nvl(a.预约, 0) <> 0 AND a.执行部门id=n.Id AND a.号别 = m.号码\r\n"
      u"     And a.病人id = b.病人id  And a.No = [2] And a.病人id = [1]",
      u"获取安排信息", in.patid, in.ghxh);
}

// A registration can have several fee rows; Distinct folds those with the same settlement id and
// time into one.
RecordSet LoadReservationSettlement(His& his, TextView ghxh) {
  return OpenSQLRecord(his,
                       u"Select Distinct a.结帐ID As 结账ID, a.登记时间 From 门诊费用记录 a, 病人挂号记录 b"
                       u" Where a.NO = b.NO And b.NO = [1]",
                       u"患者结帐ID", ghxh);
}

}  // namespace

// The number, fee category, start time and machine name must all be loaded before InstitutionCall,
// which reads them from the members. The document number drawn here is the one under which
// Register later writes.
void WriteBack::PreCheck() {
  His& his = gateway_.his;
  Logs& logs = gateway_.logs;
  单据号_ = OpenSQLRecord(his, u"Select Nextno(12) as 单据号 From Dual", u"获取单据号")[u"单据号"].ToText();
  logs.WriteTraceLog(u"【获取单据号】", 单据号_);
  LoadFeeCategory();
  LoadStartTime();
  机器名_ = TerminalName(his);
  logs.WriteTraceLog(u"【机器名】", 机器名_);
  logs.WriteTraceLog(u"【参数记录】", Concat(in_.hm, in_.hx, 单据号_, 开始时间_.ToText(), in_.zje,
                                             IntegerText(结帐ID_), 机器名_, in_.jlid));

  // The default PaymentArguments leave the payment positions null and completes at 0. The HIS thus
  // checks the same argument list that Register sends first, except that Register loads the start
  // time again.
  const ProcedureCall check = InstitutionCall(u"Qvmx_三方机构挂号_Zzj_check", PaymentArguments());
  logs.WriteTraceLog(u"【挂号前检查】", check.text());
  ExecuteProcedure(his, check, u"挂号前检查");
}

// Needs PreCheck to have run, since the document number, fee category and machine name are not
// loaded here. The registration call goes before the payment call, and an error in either leaves
// the transaction to the caller.
Registered WriteBack::Register(TextView strAdvance) {
  His& his = gateway_.his;
  Logs& logs = gateway_.logs;
  // Replaces the value from PreCheck, so that both calls below carry one start time fetched after
  // the settlement.
  LoadStartTime();

  const ProcedureCall registration = InstitutionCall(kInsertProcedure, PaymentArguments());
  logs.WriteTraceLog(u"【产生挂号记录和费用记录】", registration.text());
  logs.WriteTraceLog(u"【产生挂号记录和费用记录】", u"开始");
  ExecuteProcedure(his, registration, u"产生挂号记录和费用记录");
  logs.WriteTraceLog(u"【产生挂号记录和费用记录】", u"成功");

  // A comma-separated record with an empty third field: method A with paymoney 12.50 gives
  // "A,12.50,,1,".
  const Text method = Concat(channel_.结算方式, u",", in_.paymoney, u",,1,");
  logs.WriteTraceLog(u"【结算方式】", method);
  // Repeats the document number and settlement id of the first call, which ties the payment to
  // that registration. A missing paylsh goes as null rather than as empty text.
  const ProcedureCall payment = InstitutionCall(
      kInsertProcedure, {
                            .method = method,
                            .paylsh = in_.paylsh.empty() ? Argument(kNull) : Argument(in_.paylsh),
                            .card_type = channel_.卡类别ID,
                            .fund_summary = strAdvance,
                            .completes = 1,
                        });
  logs.WriteTraceLog(u"【产生预交记录】", payment.text());
  ExecuteProcedure(his, payment, u"产生预交记录");
  logs.WriteTraceLog(u"【产生预交记录】", u"成功");

  // Max returns a row even when nothing matches, so a department without a location gives 无
  // instead of an empty result.
  const RecordSet place = OpenSQLRecord(
      his,
      u"SELECT nvl(MAX(b.位置),'无') as 就诊地址 FROM 病人挂号记录 a,部门表 b WHERE a.执行部门id=b.Id AND a.no=[1]",
      u"获取安排信息", 单据号_);
  const Text address = place[u"就诊地址"].ToText();
  logs.WriteTraceLog(u"【就诊地址】", address);
  return {单据号_, IntegerText(结帐ID_), SettlementTime(his), address};
}

// Keeps the settlement id that the reservation's fee rows already have and returns it as sjh; the
// 结帐ID given to the constructor plays no part here. The order is reception, then fund split, then
// schedule summary.
Registered WriteBack::ReceiveReservation(TextView strAdvance, double zhzf) {
  His& his = gateway_.his;
  const RecordSet row = LoadReservation(his, in_);
  const auto text = [&](TextView column) { return row[column].TextOrEmpty(); };
  const auto number = [&](TextView column) { return Argument::Number(row[column]); };
  const Text address = Nvl(row[u"就诊地址"]);
  // The query formats 发生时间 as yyyy-mm-dd, so the reception and the summary both get the day
  // without a time.
  const Argument day = Argument::Date(text(u"发生时间"));
  // What zhzf leaves of the total, never below zero: a zje of 50 with a zhzf of 30 gives 20, and
  // with a zhzf of 60 gives 0.
  const Currency cash = Currency::FromDouble(std::max(LeadingNumber(in_.zje) - zhzf, 0.0));

  const RecordSet settlement = LoadReservationSettlement(his, in_.ghxh);
  const Text sjh = settlement[u"结账ID"].ToText();
  const Argument 结账ID = Argument::Number(sjh);

  ExecuteProcedure(
      his,
      ProcedureCall(u"Qv_预约挂号接收_Insert", in_.ghxh, kNull, kNull, 结账ID, Nvl(row[u"诊室"]))
          .Add(Argument::Number(in_.patid), number(u"门诊号"), text(u"姓名"), text(u"性别"), text(u"年龄"))
          .Add(Nvl(row[u"医疗付款方式"]), text(u"费别"), channel_.结算方式, cash, zhzf, 0)
          .Add(day, his.UserInfo.编号, his.UserInfo.姓名,
               Argument::Date(settlement[u"登记时间"].TextOrEmpty()))
          .Add(channel_.卡类别ID, kNull, kNull, kNull, in_.paylsh)
          .AddNulls(9),
      u"预约接收");
  Registered registered{in_.ghxh, sjh, SettlementTime(his), address};

  // Self-pay has no fund summary, so this update is skipped; the schedule summary below still
  // runs.
  if (!strAdvance.empty()) {
    ProcedureCall funds(u"qv_病人结算记录_update", 结账ID, strAdvance, 0);
    // With no zhzf the update also names the payment method, card type and paylsh. Otherwise those
    // are left out and the argument after the leading null is 1 instead of 0.
    if (zhzf == 0) {
      funds.Add(channel_.结算方式, 0, channel_.卡类别ID, kNull, kNull, in_.paylsh, sjh);
    } else {
      funds.Add(kNull, 1);
    }
    ExecuteProcedure(his, funds, u"");
  }
  ExecuteProcedure(his,
                   ProcedureCall(u"Qv_病人挂号汇总_Update", text(u"医生姓名"), text(u"医生id"),
                                 number(u"项目id"), number(u"科室id"), day, 2, number(u"号别"), 1),
                   u"挂号汇总");
  return registered;
}

// The procedures take their arguments by position, so adding or dropping one here shifts all that
// follow, for the check as well as for both calls in Register. The numbers at the line ends help
// to keep count.
ProcedureCall WriteBack::InstitutionCall(TextView procedure, const PaymentArguments& payment) const {
  return ProcedureCall(procedure)
      .Add(3, Argument::Number(in_.patid), in_.hm, Argument::Number(in_.hx), 单据号_)  // 1 to 5
      .Add(kNull, payment.method, kNull, 开始时间_, Argument::Sysdate())               // 6 to 10
      .Add(kInstitution, Argument::Number(in_.zje), kNull, kNull, payment.paylsh)      // 11 to 15
      .Add(kNull, kNull, kNull, payment.card_type, kNull)                              // 16 to 20
      .Add(1, 结帐ID_, 0, payment.fund_summary, kNull)                                 // 21 to 25
      .Add(kNull, 1, 费别_, kNull, 机器名_)                                            // 26 to 30
      .Add(1, 0, Argument::Number(in_.jlid), 0, kNull)                                 // 31 to 35
      .Add(1, payment.completes);                                                      // 36 and 37
}

// Max returns one row even if none matches, and Nvl then supplies 普通门诊. That covers a patient
// without a category and one whose category has an end date.
void WriteBack::LoadFeeCategory() {
  constexpr TextView kQuery =
      u"Select Nvl(Max(a.费别), '普通门诊') As 费别 From 病人信息 a, 费别 b"
      u" Where a.病人id = [1] And a.费别 = b.名称 And b.有效结束 Is Null";
  费别_ = OpenSQLRecord(gateway_.his, kQuery, u"获取费别", in_.patid)[u"费别"].ToText();
  gateway_.logs.WriteTraceLog(u"【获取费别】", Concat(费别_, u"|", kQuery));
}

void WriteBack::LoadStartTime() {
  开始时间_ = NumberStartTime(gateway_.his, in_.jlid, in_.hx, u"获取记录id");
  gateway_.logs.WriteTraceLog(u"【获取发生时间】", 开始时间_.ToText());
}

}  // namespace brellin::registration
