#include <map>

#include "his_fixture.h"

namespace brellin::standin {
namespace {

class HisProcedures : public HisFixture {
 protected:
  // By position from 1; the others are null.
  using Arguments = std::map<size_t, Value>;

  // Returns the error's description, or nothing.
  std::string Call(const std::string& name, size_t count, const Arguments& arguments) {
    std::vector<Value> values(count, kNull);
    for (const auto& [position, value] : arguments) values.at(position - 1) = value;
    std::string markers = "?";
    for (size_t i = 1; i < count; ++i) markers += ",?";
    try {
      connection->Execute(Sql("Call " + name + "(" + markers + ")", values));
    } catch (const Error& error) {
      return ToUtf8(error.description);
    }
    return "";
  }

  std::string Payments(int settlement) {
    return Committed("select 结算方式, 金额 from 病人预交记录 where 结帐id = " + std::to_string(settlement) +
                     " order by id");
  }
};

TEST_F(HisProcedures, EveryProcedureRunsOrRefusesInItsOwnWords) {
  for (RecordSet rows = his.Query("select 名称, 参数个数 from 存储过程"); !rows.AtEnd(); rows.MoveNext()) {
    const std::string failure = Call(ToUtf8(rows.At(0).ToText()), rows.At(1).ToLong(), {});
    EXPECT_TRUE(failure.empty() || failure.starts_with("ORA-20101: [TARVEX]")) << failure;
  }
}

TEST_F(HisProcedures, ABillIsChargedOnceAndPaid) {
  const Arguments bill = {{1, u"A0000001"}, {2, u"1001"}, {11, u"9"}};
  EXPECT_EQ(Call("qv_病人划价收费_insert", 17, bill), "");
  EXPECT_EQ(Call("qv_病人划价收费_insert", 17, bill),
            "ORA-20101: [TARVEX]该划价单不存在或已经收费。[TARVEX]");

  const auto pay = [&](int32_t kind, TextView how, TextView advance) {
    return Call("qv_门诊收费结算_modify", 14, {{1, kind}, {2, u"1001"}, {3, u"9"}, {4, how}, {5, advance}});
  };
  EXPECT_EQ(pay(2, u"统筹支付|30.2||个人帐户|5", u"0"), "");
  EXPECT_NE(pay(1, u"微信|1||自助机接口", u"200.01"), "");
  EXPECT_EQ(pay(1, u"微信|41.20||自助机接口", u"20.1"), "");
  EXPECT_EQ(Payments(9), "'统筹支付',30.2;'个人帐户',5;'微信',41.2;'预交款',20.1");
  EXPECT_EQ(Committed("select 预交余额 from 病人余额 where 病人id = 1001"), "179.9");
}

TEST_F(HisProcedures, ARegistrationTakesItsNumber) {
  Arguments arguments = {{2, 1001}, {4, 3}, {5, u"G1"}, {9, Now()}, {12, 12}, {22, 9}, {33, 1011}, {37, 0}};
  EXPECT_EQ(Call("Qvmx_三方机构挂号_Zzj_check", 37, arguments), "");
  EXPECT_EQ(Call("qv_三方机构挂号_zzj_Insert", 37, arguments), "");
  EXPECT_NE(Call("Qvmx_三方机构挂号_Zzj_check", 37, arguments), "");
  EXPECT_NE(Call("qv_三方机构挂号_zzj_Insert", 37, arguments), "");

  arguments[7] = u"自助扫码结算,0,,1,";
  arguments[24] = u"统筹支付|8.4";
  arguments[37] = 1;
  EXPECT_EQ(Call("qv_三方机构挂号_zzj_Insert", 37, arguments), "");
  EXPECT_EQ(Committed("select 号别, 号序, 执行部门id from 病人挂号记录 where no = 'G1'"), "'101',3,11");
  EXPECT_EQ(Committed("select 实收金额 from 门诊费用记录 where 结帐id = 9"), "10;2");
  EXPECT_EQ(Payments(9), "'统筹支付',8.4;'预交款',3.6");
}

TEST_F(HisProcedures, AReservationIsReceivedOnceAndItsFundsReplaceCash) {
  EXPECT_EQ(Call("Qvmx_三方机构挂号_Zzj_check", 37, {{2, 1001}, {4, 1}, {33, 1031}}), "");
  EXPECT_NE(Call("Qvmx_三方机构挂号_Zzj_check", 37, {{2, 1002}, {4, 1}, {33, 1031}}), "");

  const Arguments arguments = {{1, u"R0000001"}, {4, 600001}, {6, 1001}, {13, u"微信"}, {14, 15}, {15, 0}};
  EXPECT_EQ(Call("Qv_预约挂号接收_Insert", 34, arguments), "");
  EXPECT_NE(Call("Qv_预约挂号接收_Insert", 34, arguments), "");
  EXPECT_EQ(Call("qv_病人结算记录_update", 2, {{1, 600001}, {2, u"统筹支付|10.5"}}), "");
  EXPECT_EQ(Payments(600001), "'微信',4.5;'统筹支付',10.5");
}

TEST_F(HisProcedures, APatientUpdateKeepsTheColumnsThatItDoesNotName) {
  EXPECT_EQ(Call("qv_病人信息_Update", 33, {{1, 1001}, {6, u"张新名"}, {26, u"新单位"}, {33, 7}}), "");
  EXPECT_EQ(Committed("select 姓名, 工作单位, 险类, 门诊号, 在院 from 病人信息 where 病人id = 1001"),
            "'张新名','新单位',7,null,0");
}

}  // namespace
}  // namespace brellin::standin
