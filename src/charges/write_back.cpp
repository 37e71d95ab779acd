/*
 * Writes a paid kiosk settlement into the HIS. ChargeBills goes through the bill numbers, charges
 * each one and flags it for the pharmacy where needed; RecordPayments then splits the amount paid
 * into one or two payment records. Both pass on the same receipt number, which links the charges
 * to the payments.
 */
#include "charges/write_back.h"

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/procedure_call.h"
#include "visit/amounts.h"

namespace brellin::charges {
namespace {

void ChargeBill(His& his, TextView patid, TextView number, TextView sjh) {
  // A bill can have several fee rows. The patient, department and doctor are read from the row
  // that the record set stands on.
  const RecordSet row = OpenSQLRecord(
      his,
      u"select a.no,a.付款方式,a.姓名,a.性别,a.年龄,a.开单部门ID,a.开单人,a.执行部门id from 门诊费用记录 A"
      u" where A.病人ID=[1] And A.记录状态=0 And A.记录性质=1 And A.No=[2]",
      u"获取单据的金额", patid, number);
  const auto text = [&](TextView column) { return row[column].TextOrEmpty(); };

  // The HIS expects the ordering department twice.
  ExecuteProcedure(his,
                   ProcedureCall(u"qv_病人划价收费_insert", text(u"no"), patid, u"1", text(u"付款方式"))
                       .Add(text(u"姓名"), text(u"性别"), text(u"年龄"))
                       .Add(text(u"开单部门ID"), text(u"开单部门ID"), text(u"开单人"))
                       .Add(sjh, Argument::Sysdate(), his.UserInfo.编号, his.UserInfo.姓名, kNull, 0, kNull),
                   u"更改门诊费用");
}

void FlagForPharmacy(His& his, TextView number) {
  const RecordSet dispensed = OpenSQLRecord(
      his, u"select a.no from 门诊费用记录 a where a.记录性质 = 1 and a.执行部门id=33400 and a.No=[1]",
      u"获取门诊药房执行记录", number);
  // A bill with no fee row for this department gets no flag.
  if (RecordIsEmpty(dispensed)) return;
  ExecuteSQL(his, u"Insert Into 药品收发门诊标志(处方号, 单据, 库房id, 业务分类, 标志) Values(?, ?, ?, ?, ?)",
             {number, 8, 334, 1, 12});
}

}  // namespace

void ChargeBills(His& his, const Bills& bills, TextView sjh) {
  // The database splits the stored list into rows, with the bill number in C2. Identical rows are
  // merged, so that a repeated entry is not charged twice.
  RecordSet numbers =
      OpenSQLRecord(his, u"select distinct * from table(f_str2list2([1]))", u"获取单据", bills.numbers);
  for (; !numbers.AtEnd(); numbers.MoveNext()) {
    const Text number = numbers[u"C2"].TextOrEmpty();
    ChargeBill(his, bills.patid, number, sjh);
    FlagForPharmacy(his, number);
  }
}

// The last argument tells the HIS that no further record follows.
void RecordPayments(Gateway& gateway, const ChargeSettleIn& in, const Channel& channel,
                    const Shares& shares) {
  const auto record = [&](int32_t kind) {
    return ProcedureCall(u"qv_门诊收费结算_modify", kind, in.patid, in.sjh);
  };
  const auto write = [&](TextView trace, const ProcedureCall& call) {
    ExecuteProcedure(gateway.his, call, u"更新预交记录");
    gateway.logs.WriteTraceLog(trace, call.text());
  };
  const Text advance = FormatNumText(shares.advance);

  // With a total of 100, insurance of 60 and an advance of 10, 30 went through the channel, which
  // gives an insurance record and a channel record. With a total of 70 nothing is left, and one
  // record covers both shares.
  const double through_channel = LeadingNumber(in.zje) - shares.insurance - shares.advance;
  if (AmountsAgree(through_channel, 0)) {
    write(u"【预交支付】", record(2).Add(shares.strAdvance, advance, 0).AddNulls(7).Add(1));
    return;
  }
  // The advance is given as 0 here because the channel record below carries it.
  if (shares.insurance > 0) write(u"【医保支付】", record(2).Add(shares.strAdvance, 0, 0).AddNulls(7).Add(0));
  write(u"【三方支付】", record(1)
                             .Add(channel.payment_text, advance, 0)
                             .Add(IntegerText(channel.卡类别ID), u"|", in.paylsh, in.jysm)
                             .AddNulls(3)
                             .Add(1));
}

}  // namespace brellin::charges
