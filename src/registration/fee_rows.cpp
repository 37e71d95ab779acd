/*
 * Prices a registration in two ways: as the sum of a reservation's open fee rows, or as the item
 * rows that the insurance pre-settlement uploads. A request with a reservation number reads the
 * rows already booked for it; one without reads the schedule's main and dependent items at their
 * current prices. Both queries give the columns they share the same names, so the upload can read
 * either result. Where nothing is found the call is refused, not answered as free.
 */
#include "registration/fee_rows.h"

#include "foundation/database.h"

namespace brellin::registration {
namespace {

// [1] the patient, [2] the reservation, [3] the insurance type.
constexpr TextView kReservationRows =
    u"Select A.病人ID, A.登记时间 As 结算时间, A.开单人, A.开单部门ID, A.执行部门id, A.NO, A.序号, X.ID As 收费细目ID,"
    u" A.数次 * A.付数 As 数量, Round(A.结帐金额 / Decode(A.数次 * A.付数, 0, 1, A.数次 * A.付数), 4) As 单价,"
    u" A.实收金额, A.收费类别, X.编码 As 项目编码, X.名称 As 项目名称, X.规格, M.项目编码 As 医保编码, M.是否医保,"
    u" K.名称 As 开单部门, Z.名称 As 受单部门, Z.编码 As 科室编码, Z.站点"
    u" From 门诊费用记录 A, 收费细目 X, 部门表 K, 部门表 Z, 保险支付项目 M"
    u" Where A.记录性质 = 4 And A.病人id = [1] And A.NO = [2] And A.收费细目ID = X.ID"
    u" And A.开单部门ID = K.ID(+) And A.执行部门id = Z.ID(+) And M.收费细目ID = X.ID And M.险类 = [3]"
    u" Order By A.ID";

// [1] the patient, [2] the schedule, [3] the insurance type, [4] the ordering doctor, [5] the fee category.
// S is the schedule's main item with its dependent ones. Qv_Actualmoney answers "category:amount".
constexpr TextView kScheduleRows =
    u"Select T.*, Rownum As 序号 From ("
    u"Select Distinct [1] As 病人ID, Sysdate As 结算时间, [4] As 开单人, R.医生姓名,"
    u" R.科室id As 开单部门ID, R.科室id As 执行部门id, Null As NO, R.项目ID As 收费细目ID, R.数量,"
    u" Round(R.现价, 4) As 单价, Round(To_Number(Substr(R.实收, Instr(R.实收, ':') + 1)), 2) As 实收金额,"
    u" R.类别 As 收费类别, X.编码 As 项目编码, X.名称 As 项目名称, X.规格, M.项目编码 As 医保编码, M.是否医保,"
    u" D.名称 As 开单部门, D.名称 As 受单部门, D.编码 As 科室编码, D.站点"
    u" From ("
    u"Select S.医生姓名, S.科室id, S.项目ID, S.数量, C.类别, P.现价,"
    u" Qv_Actualmoney([5], S.项目ID, I.ID, S.数量 * P.现价) As 实收"
    u" From ("
    u"Select H.医生姓名, H.科室id, H.项目ID, 1 As 数量 From 临床出诊号源 H Where H.号码 = [2]"
    u" Union All"
    u" Select H.医生姓名, H.科室id, F.从项ID, F.从项数次 From 临床出诊号源 H, 收费从属项目 F"
    u" Where H.号码 = [2] And F.主项ID = H.项目ID"
    u") S, 收费项目目录 C, 收费价目 P, 收入项目 I"
    u" Where C.ID = S.项目ID And P.收费细目ID = C.ID And I.ID = P.收入项目ID"
    u" And Sysdate Between P.执行日期 And Nvl(P.终止日期, To_Date('3000-01-01', 'YYYY-MM-DD'))"
    u") R, 收费细目 X, 部门表 D, 保险支付项目 M"
    u" Where X.ID = R.项目ID And D.ID = R.科室id And M.收费细目ID = X.ID And M.险类 = [3]"
    u" Order By 收费细目ID"
    u") T Where T.实收金额 > 0";

}  // namespace

Text ReservationFee(His& his, const RegPreIn& in) {
  // The sum is 0 both for a free reservation and for one that does not exist, so Count(*) is
  // fetched with it to tell the two apart.
  const RecordSet fee =
      OpenSQLRecord(his,
                    u"Select Nvl(Sum(Nvl(实收金额, 0)), 0) As 挂号费, Count(*) As 行数 From 门诊费用记录"
                    u" Where NO = [1] And 记录状态 = 0 And 记录性质 = 4 And 病人Id = [2]",
                    u"获取挂号费", in.yyxh, in.patid);
  if (fee[u"行数"].ToDouble() == 0) Refuse(u"未找到预约信息，传入的预约序号是【", in.yyxh, u"】！");
  return fee[u"挂号费"].ToText();
}

RecordSet LoadFeeRows(Gateway& gateway, const RegPreIn& in, TextView 费别) {
  const bool reserved = !in.yyxh.empty();
  const TextView sql = reserved ? kReservationRows : kScheduleRows;
  gateway.logs.WriteTraceLog(u"【获取明细】", sql);
  // One argument list serves both queries: [2] is the reservation or the schedule, and the
  // reservation query has no use for [4] and [5].
  RecordSet rows = OpenSQLRecord(gateway.his, sql, u"费用信息", in.patid, reserved ? in.yyxh : in.hm,
                                 kInsuranceType, DefaultDoctorName(gateway), 费别);
  // Both queries join the insurance mapping without (+), so the result is also empty when the
  // items exist but none of them is mapped.
  if (RecordIsEmpty(rows)) Refuse(u"进行医保预结算时未找到费用明细！");
  return rows;
}

Text DefaultDoctorName(const Gateway& gateway) {
  return gateway.ports.settings.Read(Settings::kOwnSection, Settings::kDefaultDoctorName);
}

}  // namespace brellin::registration
