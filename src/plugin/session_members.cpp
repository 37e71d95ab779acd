// The members that connect the plugin to the HIS, and those that answer from the HIS's own data.

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/operator.h"
#include "gateway/gateway.h"
#include "gateway/insure_message.h"
#include "plugin/plugin.h"

namespace brellin {
namespace {

void TakeOverHis(Gateway& gateway, Plugin::Connection connection) {
  gateway.his.gcnOracle = std::move(connection);
  gateway.his.gstrSysName = gateway.ports.settings.Read(u"注册信息", u"GSTRSYSNAME");
  GetUserInfo(gateway.his, gateway.logs);
}

bool 医保初始化_YNZHYB(Gateway& gateway) {
  try {
    const Text version =
        OpenSQLRecord(gateway.his, u"Select 版本号 From qvSystems Where 编号 = 100", u"HIS版本号")[u"版本号"]
            .ToText();
    const bool ten = ToNumber(Piece(version, u'.', 0)) == 10;
    const double minor = ToNumber(Piece(version, u'.', 1));
    gateway.his_version = {.gblnHis1026 = ten && minor >= 26, .gblnHis1034 = ten && minor >= 34};
    return true;
  } catch (...) {
    ReportError(gateway, u"医保初始化_YNZHYB", CurrentError());
    return false;
  }
}

double NumberOr(const Value& value, double fallback) { return value.IsNull() ? fallback : value.ToDouble(); }

struct Coverage {
  bool covered = false;
  int32_t class_id = 0;
  Currency amount;
  Text item_code;
};

// The item's payment class can withhold cover, and may pay a percentage.
void ApplyPaymentClass(Coverage& coverage, const RecordSet& item, Currency 金额, bool bln门诊) {
  constexpr double kOutpatients = 1;
  constexpr double kInpatients = 2;
  constexpr double kBoth = 3;

  if (NumberOr(item[u"是否医保"], 0) != 1) coverage.covered = false;
  if (NumberOr(item[u"算法"], 0) == 1) {
    const double percentage = NumberOr(item[u"统筹比额"], 0);
    coverage.amount = Currency::FromDouble(金额.ToDouble() * percentage / 100);
    if (percentage <= 0) coverage.covered = false;
  }
  const double scope = NumberOr(item[u"服务对象"], kBoth);
  if (scope != kBoth && scope != (bln门诊 ? kOutpatients : kInpatients)) coverage.covered = false;
}

}  // namespace

void Plugin::CreateComponents() { gateway_.ports.components.Create(); }

void Plugin::CodeMan(Connection cnMain, TextView strDbUser) {
  TakeOverHis(gateway_, std::move(cnMain));
  gateway_.ports.components.IniPrintMode(*gateway_.his.Connection(), strDbUser);
}

void Plugin::InitOracle(Connection cnOracle) { gateway_.his.gcnOracle = std::move(cnOracle); }

bool Plugin::InitInsure(Connection cnOracle, int16_t intInsure) {
  TakeOverHis(gateway_, std::move(cnOracle));
  His& his = gateway_.his;
  const RecordSet type =
      OpenSQLRecord(his, u"Select 医院编码 From 保险类别 Where 序号=[1]", u"获取医院编码", intInsure);
  if (RecordIsEmpty(type)) {
    ShowSystemMessage(his, u"本地选择的医保类型已经不存在，请重新设置！");
    return false;
  }
  if (type[u"医院编码"].IsNull()) {
    ShowSystemMessage(his, u"由于未设置医院编号，无法执行医保交易！");
    return false;
  }
  return 医保初始化_YNZHYB(gateway_);
}

bool Plugin::CheckItem(int16_t intInsure) {
  try {
    return InitInsure(gateway_.his.Connection(), intInsure);
  } catch (...) {
    return false;
  }
}

// The next platform message loads the configuration and signs in afresh.
bool Plugin::EndInsure() {
  gateway_.call.gblnInit = false;
  return true;
}

// The HIS's copy of the balance is not kept current, so the answer is never less than what the last
// pre-settlement took from this patient's account. A visit that failed before the platform opened it has
// left the previous patient's split in place.
Currency Plugin::SelfBalance(int32_t 病人id, int16_t intInsure) {
  try {
    const RecordSet account =
        OpenSQLRecord(gateway_.his, u"select nvl(帐户余额,0) From 保险帐户 Where 险类=[1] And 病人ID=[2]",
                      u"个人余额", intInsure, 病人id);
    const 就诊登记记录& visit = gateway_.gtypVisitRecord;
    const bool own_pre_settlement = visit.病人ID == 病人id && !visit.mdtrt_id.empty();
    const double taken = own_pre_settlement ? gateway_.gtypFundSplit.个人帐户 : 0;
    return Currency::FromDouble(std::max({account.At(0).ToDouble(), 0.0, taken}));
  } catch (...) {
    ReportError(gateway_, u"个人余额_YNZHYB", CurrentError());
    return {};
  }
}

// The numbers are those of the HIS's plugin interface.
bool Plugin::GetCapability(int16_t cap参数) const {
  constexpr std::array kSupported = {0, 1, 3, 9, 10, 12, 13, 16, 17, 18, 21, 28, 30, 32, 33, 34, 38, 39, 80};
  constexpr int kSeparateInfantFees = 44;
  if (cap参数 == kSeparateInfantFees) return gateway_.para.gbln婴儿费分离结算;
  return std::find(kSupported.begin(), kSupported.end(), cap参数) != kSupported.end();
}

Text Plugin::GetItemInsure(int32_t 收费细目ID, Currency 金额, bool bln门诊, int16_t intInsure) {
  const RecordSet item =
      OpenSQLRecord(gateway_.his,
                    u" Select A.大类ID,A.项目编码,A.项目名称,A.是否医保 as 项目是否医保,B.*"
                    u" From 保险支付项目 A,(Select * From 保险支付大类 Where 险类=[1]) B"
                    u" Where A.大类ID=B.ID(+) And A.险类=[1] And A.收费细目ID=[2]",
                    u"提取费用数据", intInsure, 收费细目ID);
  Coverage coverage;
  if (!RecordIsEmpty(item)) {
    coverage.covered = NumberOr(item[u"项目是否医保"], 0) == 1;
    coverage.class_id = ToLong(NumberOr(item[u"大类ID"], 0));
    coverage.item_code = item[u"项目编码"].TextOrEmpty();
    if (coverage.class_id != 0) ApplyPaymentClass(coverage, item, 金额, bln门诊);
  }
  return Join({coverage.covered ? u"1" : u"0", IntegerText(coverage.class_id), Nvl(coverage.amount),
               coverage.item_code, u"", u""},
              u";");
}

Text Plugin::I_RegInfo() { return u"901|琅岱模拟医保|用于按医保政策结算"; }

Text Plugin::I_Support(int16_t int属性) { return int属性 == 0 || int属性 == 1 ? u"1" : u""; }

}  // namespace brellin
