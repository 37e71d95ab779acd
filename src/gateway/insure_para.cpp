/*
 * Fills gateway.para from two HIS tables, both selected by 险类, and then checks that the fields
 * needed for sending are present. Credentials come from the single columns of 保险类别, the other
 * settings from name and value rows in 保险参数. Tables of member pointers map each name to its field,
 * so a plain text or switch parameter needs only a new table entry.
 */
#include "gateway/insure_para.h"

#include <array>
#include <utility>

#include "foundation/database.h"
#include "foundation/number_text.h"

namespace brellin {
namespace {

constexpr TextView kCaption = u"初始化医保参数";

template <typename Type>
using Named = std::pair<TextView, Type InsurePara::*>;

constexpr auto kTexts = std::to_array<Named<Text>>({
    {u"接口版本", &InsurePara::gstr接口版本},
    {u"机构名称", &InsurePara::gstr机构名称},
    {u"统筹区划", &InsurePara::gstr统筹区划},
});

constexpr auto kSwitches = std::to_array<Named<bool>>({
    {u"分院模式", &InsurePara::gbln分院模式},
    {u"门诊限制项目", &InsurePara::gbln门诊限制项目},
    {u"门诊限制项目不审批按自费处理", &InsurePara::gbln门诊限制项目不审批按自费处理},
    {u"上传集采价格", &InsurePara::gbln上传集采价格},
    {u"上传集采价格自定义函数获取", &InsurePara::gbln上传集采价格自定义函数获取},
    {u"材料不通过材料模块管理", &InsurePara::gbln材料不通过材料模块管理},
    {u"婴儿费分离结算", &InsurePara::gbln婴儿费分离结算},
});

// Here the text is the complaint to show, not a parameter name. The order decides which complaint
// appears first, since checking stops at the first empty field.
constexpr auto kRequired = std::to_array<Named<Text>>({
    {u"统筹区划不能为空！", &InsurePara::gstr统筹区划},
    {u"机构编码不能为空！", &InsurePara::gstr医院编码},
    {u"服务商代码不能为空！", &InsurePara::gstr服务商代码},
    {u"服务商授权码不能为空！", &InsurePara::gstr服务商授权码},
});

void LoadCredentials(His& his, int16_t 险类, InsurePara& para) {
  RecordSet rows = OpenSQLRecord(his, u"select 医院编码,服务商代码,服务商授权码 from 保险类别 where 序号=[1]",
                                 kCaption, 险类);
  // With several rows the last one wins; with none the fields keep what they held before.
  for (; !rows.AtEnd(); rows.MoveNext()) {
    para.gstr医院编码 = Nvl(rows[u"医院编码"]);
    para.gstr服务商代码 = Nvl(rows[u"服务商代码"]);
    para.gstr服务商授权码 = Nvl(rows[u"服务商授权码"]);
  }
}

void SetParameter(InsurePara& para, TextView name, const Value& value) {
  for (const auto& [known, field] : kTexts) {
    if (name == known) para.*field = Nvl(value);
  }
  for (const auto& [known, field] : kSwitches) {
    // Only the exact text "1" switches on; null, "0" or "true" switch off.
    if (name == known) para.*field = value.TextOrEmpty() == u"1";
  }
  if (name == u"对照险类") para.glng对照险类 = ToLong(ToNumber(Nvl(value)));
  // A null value becomes "1" here, but a row that is absent altogether leaves the field untouched.
  if (name == u"草药上传成本价控制") para.gstr草药上传成本价控制 = Nvl(value, u"1");
}

void LoadParameters(His& his, int16_t 险类, InsurePara& para) {
  RecordSet rows = OpenSQLRecord(his, u"select 参数名,参数值 from 保险参数 where 险类=[1]", kCaption, 险类);
  for (; !rows.AtEnd(); rows.MoveNext()) SetParameter(para, rows[u"参数名"].TextOrEmpty(), rows[u"参数值"]);
}

}  // namespace

bool InitInsurePara(Gateway& gateway, int16_t 险类) {
  Dialogs& dialogs = gateway.ports.dialogs;
  try {
    LoadCredentials(gateway.his, 险类, gateway.para);
    LoadParameters(gateway.his, 险类, gateway.para);
  } catch (...) {
    // Fields loaded before the failure keep their new values, so after false the parameters may be
    // a mix of old and new.
    dialogs.Show(CurrentError().description, Dialogs::kSystemModal, u"初始化参数");
    return false;
  }
  for (const auto& [complaint, field] : kRequired) {
    if ((gateway.para.*field).empty()) {
      dialogs.Show(complaint, Dialogs::kSystemModal, u"琅岱信息");
      return false;
    }
  }
  return true;
}

}  // namespace brellin
