/*
 * Answers questions about a patient's bills from the fee rows in 门诊费用记录: whether insurance may
 * cover them, whether they are open, what they cost, which rows they have and which diagnosis
 * belongs to them. The statements bind the comma-separated bill numbers as [1] and the patient as
 * [2], so new ones must keep that order. A refusal does not return to its caller, so code after a
 * check can rely on it.
 */
#include "charges/bills.h"

#include "foundation/database.h"

namespace brellin::charges {
namespace {

constexpr TextView kAmountCaption = u"获取单据的金额";

// The fee rows A of the bills, for [1] their numbers and [2] their patient.
constexpr TextView kOfTheBills =
    u" A.No In (Select C2 From Table(f_str2list2([1]))) And A.病人ID = [2] And A.记录性质 = 1";

// Writes the trace before running the statement, so one that fails can still be found in the log.
RecordSet TraceAndQuery(Gateway& gateway, TextView trace, TextView sql, TextView caption,
                        const Bills& bills) {
  gateway.logs.WriteTraceLog(trace, sql);
  return OpenSQLRecord(gateway.his, sql, caption, bills.numbers, bills.patid);
}

// Count(*) returns a row even when nothing matches, so the result needs no check for emptiness.
// The condition goes into the SQL as it stands and must be fixed text.
bool AnyOpenRow(Gateway& gateway, TextView trace, TextView condition, TextView caption, const Bills& bills) {
  const Text sql = Concat(u"Select Count(*) As 数量 From 门诊费用记录 A Where", kOfTheBills,
                          u" And A.记录状态 = 0 And ", condition);
  return TraceAndQuery(gateway, trace, sql, caption, bills)[u"数量"].ToDouble() > 0;
}

}  // namespace

void RefuseUninsurableBills(Gateway& gateway, const Bills& bills) {
  // One such row is enough to refuse the whole list of bills.
  if (AnyOpenRow(gateway, u"【检查是否是体检项目】", u"A.执行部门id = 96", u"检查是否是体检项目", bills)) {
    Refuse(u"体检费用门诊不予报销，请进行自费结算。", kAskForHelp);
  }
  // Finds items whose mapping for 险类 450 has the name of a drug in the platform's catalogue whose
  // note contains 工伤.
  constexpr TextView kWorkInjuryOnly =
      u"A.收费细目id In (Select P.收费细目id From 保险支付项目 P, YN_平台药品目录 Y"
      u" Where P.险类 = 450 And P.项目名称 = Y.注册名称 And Y.国家药品目录备注 Like '%工伤%')";
  if (AnyOpenRow(gateway, u"【获取是否存在限工商保险的费目】", kWorkInjuryOnly, kAmountCaption, bills)) {
    Refuse(u"存在限工伤保险的费目，请进行自费结算。", kAskForHelp);
  }
}

Bills ConfirmOpenBills(Gateway& gateway, const Bills& listed) {
  // The outer join keeps a listed number that has no open first row, with 序号 null. Each condition
  // on A needs its (+), or such a number would drop out unnoticed. For "B1,B9" with only B1 open,
  // the rows are B1 with 1 and B9 with null, and the loop refuses B9 by name.
  RecordSet rows = TraceAndQuery(
      gateway, u"【检查是否有无效的单据】",
      u"Select Distinct B.C2, A.序号 From 门诊费用记录 A, (Select Distinct C2 From Table(f_str2list2([1]))) B"
      u" Where A.No(+) = B.C2 And A.病人ID(+) = [2] And A.记录状态(+) = 0 And A.记录性质(+) = 1 And A.序号(+) = 1",
      kAmountCaption, listed);
  if (RecordIsEmpty(rows)) Refuse(u"进行预结算时未找到费用明细,传入单据号【", listed.numbers, u"】！");

  Bills found{listed.patid, u""};
  for (; !rows.AtEnd(); rows.MoveNext()) {
    const Text number = rows[u"C2"].TextOrEmpty();
    gateway.logs.WriteTraceLog(u"【rsTmp序号】", rows[u"序号"].TextOrEmpty());
    if (rows[u"序号"].IsNull()) {
      Refuse(u"进行预结算时传入单据号【", listed.numbers, u"】存在无效单据【", number, u"】");
    }
    // Puts a comma before each number but the first. Distinct has removed repeats, so "B1,B1"
    // becomes "B1".
    if (!found.numbers.empty()) found.numbers += u',';
    found.numbers += number;
  }
  return found;
}

// Distinct matters here because the numbers are joined: a bill of 10.00 named twice would
// otherwise add up to 20.00. The outer nvl gives 0 when no row is open.
double OpenTotal(His& his, const Bills& bills) {
  return OpenSQLRecord(
             his,
             u"select nvl(Sum(nvl(实收金额,0)),0) As 金额 From 门诊费用记录 A,(select distinct b.* from table(f_str2list2([1])) B) B "
             u"Where A.病人ID=[2] And A.记录状态=0 And A.No=B.C2 And A.记录性质=1",
             kAmountCaption, bills.numbers, bills.patid)[u"金额"]
      .ToDouble();
}

// A row without a quantity counts as one unit here too, as it does in the upload.
RecordSet LoadFeeRows(Gateway& gateway, const Bills& bills) {
  // The unit price is the amount divided by 数次 times 付数, to four decimals: 10.00 for 3 times 2
  // gives 1.6667. A product of 0 is replaced by 1 to avoid dividing by zero. The departments are
  // outer-joined, so a row without one is still loaded.
  const Text sql = Concat(
      u"Select Rownum As 标识号, A.开单部门id, A.摘要, A.ID, A.病人ID, A.NO, A.序号, A.记录性质, A.记录状态,"
      u" A.登记时间 As 结算时间, A.开单人, A.实际票号, X.ID As 收费细目ID, A.收入项目ID, A.数次 * A.付数 As 数量, A.计算单位,"
      u" Round(A.实收金额 / Decode(A.数次 * A.付数, 0, 1, A.数次 * A.付数), 4) As 单价, A.实收金额, A.收费类别,"
      u" X.编码 As 项目编码, X.名称 As 项目名称, X.规格, K.名称 As 开单部门, Z.名称 As 受单部门,"
      u" A.执行部门id, Z.编码 As 科室编码, Z.站点"
      u" From 门诊费用记录 A, 收费细目 X, 部门表 K, 部门表 Z Where",
      kOfTheBills,
      u" And A.记录状态 = 0 And A.收费细目ID = X.ID And A.开单部门ID = K.ID(+) And A.执行部门ID = Z.ID(+)"
      u" Order By A.ID");
  return TraceAndQuery(gateway, u"【rs明细】", sql, u"费用信息", bills);
}

std::optional<Diagnosis> FindDiagnosis(Gateway& gateway, const Bills& bills) {
  const Text sql = Concat(
      u"Select Distinct D.疾病id, J.名称 As 诊断, J.编码 As 诊断ICD From 门诊费用记录 A, 病人诊断记录 D, 疾病编码目录 J Where",
      kOfTheBills,
      u" And A.挂号ID = D.主页id And D.病人ID = A.病人ID And D.诊断类型 In ('1', '11') And D.诊断次序 = 1"
      u" And D.疾病id = J.ID");
  const RecordSet found = TraceAndQuery(gateway, u"【获取病人诊断】", sql, u"获取诊断", bills);
  // No row at all is told apart from a row that lacks its code or name. The caller refuses the
  // first and can fill in the second.
  if (RecordIsEmpty(found)) return std::nullopt;
  return Diagnosis{Nvl(found[u"诊断ICD"]), Nvl(found[u"诊断"])};
}

}  // namespace brellin::charges
