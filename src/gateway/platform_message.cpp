#include "gateway/platform_message.h"

#include "foundation/ansi_bytes.h"
#include "foundation/database.h"
#include "foundation/number_text.h"

namespace brellin {
namespace {

constexpr int32_t kMsgIdBytes = 30;

DateTime HeaderTime(Gateway& gateway, HeaderClock clock) {
  try {
    if (gateway.call.has_server_clock) return GetServerDate(gateway.his);
  } catch (...) {
    if (clock == HeaderClock::kServer) throw;
    gateway.call.has_server_clock = false;
  }
  return gateway.ports.workstation.Now();
}

Text NewMsgId(Gateway& gateway, DateTime now) {
  const Text random = PaddedText(ToLong(gateway.NextRandom() * 10'000), 4);
  const Text id = Concat(Trim(gateway.para.gstr医院编码), now.Format(u"yyyyMMddHHmmss"), random);
  return MidAnsiBytes(gateway.his, id, 1, kMsgIdBytes);
}

}  // namespace

bool InitJsonHead(Gateway& gateway, TextView infno, TextView insuplc_admdvs, HeaderClock clock) {
  InsureCallState& call = gateway.call;
  try {
    call.has_server_clock = true;
    call.gstrMsgId = NewMsgId(gateway, HeaderTime(gateway, clock));
    call.gobjJsonHead = JsonObjectOf({
        {u"infno", infno},
        {u"msgid", call.gstrMsgId},
        {u"mdtrtarea_admvs", gateway.para.gstr统筹区划},
        {u"insuplc_admdvs", insuplc_admdvs},
        {u"recer_sys_code", u"HIS"},
        {u"dev_no", u""},
        {u"dev_safe_info", u""},
        {u"cainfo", u""},
        {u"signtype", u"SM3"},
        {u"infver", gateway.para.gstr接口版本},
        {u"opter_type", call.gstrOpterType},
        {u"opter", gateway.his.UserInfo.用户名},
        {u"opter_name", gateway.his.UserInfo.姓名},
        {u"inf_time", HeaderTime(gateway, clock).ToText()},
        {u"fixmedins_code", gateway.para.gstr医院编码},
        {u"fixmedins_name", gateway.para.gstr机构名称},
        {u"sign_no", call.gstrSignNo},
    });
    call.gobjJsonHead.Add(u"input", JsonNewObject());
  } catch (...) {
    call.gstrInsureErr = CurrentError().description;
    gateway.ports.dialogs.Show(call.gstrInsureErr, Dialogs::kSystemModal, u"创建JSON头");
    return false;
  }
  gateway.logs.WriteTraceLog(u"【初始化json头节点】", u"正常", false, call.has_server_clock);
  return true;
}

bool InitPatientMessage(Gateway& gateway, TextView infno) {
  return InitJsonHead(gateway, infno, Nvl(gateway.context.gstr参保地区划));
}

const Json& MessageInput(const Gateway& gateway) { return gateway.call.gobjJsonHead.ObjectAt(u"input"); }

Json AddInput(Gateway& gateway, TextView name, JsonTexts members) {
  JsonAddObject(u"input", name, gateway.call.gobjJsonHead);
  const Json& input = MessageInput(gateway);
  for (const auto& [key, value] : members) JsonAddString(name, key, value, input);
  return input.Item(name);
}

void AddTexts(const Json& object, JsonTexts members) {
  for (const auto& [key, value] : members) object.Add(key, Json(value));
}

Json JsonObjectOf(JsonTexts members) {
  Json object = JsonNewObject(members.size());
  AddTexts(object, members);
  return object;
}

Json AnswerOutput(const Gateway& gateway) { return gateway.call.gobjJsonOut.ObjectAt(u"output"); }

}  // namespace brellin
