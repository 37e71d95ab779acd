#include "gateway/sign_in.h"

#include "foundation/database.h"
#include "foundation/procedure_call.h"
#include "foundation/workstation_identity.h"
#include "gateway/insure_message.h"
#include "gateway/insure_para.h"
#include "gateway/platform_call.h"
#include "gateway/platform_message.h"

namespace brellin {
namespace {

constexpr TextView kCaption = u"签到记录";

bool InitLibrary(Gateway& gateway) {
  // The client library looks for its own files in the current folder.
  Workstation& workstation = gateway.ports.workstation;
  workstation.ChangeCurrentFolder(GetAppPath(workstation, gateway.app_path));

  const InsurePara& para = gateway.para;
  gateway.logs.WriteTraceLog(u"【调用医保初始化】", u"正常");
  const PlatformLibrary::Reply reply = gateway.ports.platform.Init(para.credentials());
  gateway.call.gstrInsureErr = TrimAtNul(reply.error);
  if (reply.result == 0) return true;

  gateway.logs.WriteTraceLog(Concat(u"机构编码:", para.gstr医院编码, u"服务商代码:", para.gstr服务商代码),
                             u"入参");
  ShowSystemMessage(gateway.his, Concat(u"初始化失败:", kCrLf, u"中心错误：", gateway.call.gstrInsureErr));
  return false;
}

bool ReuseSignInOfToday(Gateway& gateway, int16_t 险类) {
  const RecordSet today = OpenSQLRecord(
      gateway.his, u"select * from YN_平台签到记录 where 险类=[1] And 人员ID=[2] And 签到时间=Trunc(sysdate)",
      kCaption, 险类, gateway.his.UserInfo.ID);
  if (RecordIsEmpty(today)) return false;
  gateway.call.gstrSignDate = today[u"签到时间"].ToDateTime().ToDateText();
  gateway.call.gstrSignNo = Nvl(today[u"签到流水号"]);
  return true;
}

// False only when the message cannot be built; what the platform answers does not matter.
bool SignOutStoredSignIn(Gateway& gateway, int16_t 险类) {
  const Operator& user = gateway.his.UserInfo;
  const RecordSet stored = OpenSQLRecord(
      gateway.his, u"select * from YN_平台签到记录 where 险类=[1] And 人员ID=[2]", kCaption, 险类, user.ID);
  if (RecordIsEmpty(stored)) return true;
  if (!InitJsonHead(gateway, u"9002", u"")) return false;
  AddInput(gateway, u"signOut", {{u"sign_no", Nvl(stored[u"签到流水号"])}, {u"opter_no", user.用户名}});
  CallInsurePlatform(gateway, u"9002");
  return true;
}

// The database server's view of this workstation comes first, the local adapters second.
void FindOwnAddresses(Gateway& gateway) {
  InsureCallState& call = gateway.call;
  Workstation& workstation = gateway.ports.workstation;
  call.gstrClientIP = GetClientIP(gateway.his, u"");
  GetMacByArp(workstation, call.gstrClientIP, call.gstrClientMac);
  if (call.gstrClientIP.empty()) call.gstrClientIP = GetLocalIPByWmi(workstation);
  if (call.gstrClientMac.empty()) call.gstrClientMac = GetMacByWmi(workstation);
}

bool SignIn(Gateway& gateway, int16_t 险类) {
  InsureCallState& call = gateway.call;
  const Operator& user = gateway.his.UserInfo;
  if (!InitJsonHead(gateway, u"9001", u"")) return false;
  FindOwnAddresses(gateway);
  AddInput(gateway, u"signIn",
           {{u"opter_no", user.用户名}, {u"mac", call.gstrClientMac}, {u"ip", call.gstrClientIP}});
  if (!CallInsurePlatform(gateway, u"9001")) return false;

  const Json sign_in = AnswerOutput(gateway).ObjectAt(u"signinoutb");
  const Text sign_no = sign_in.TextAt(u"sign_no");
  // Every later message carries the number, so without one the platform would refuse them all day.
  if (Trim(sign_no, kWhiteSpace).empty()) {
    RefuseAcceptedAnswer(gateway, u"9001", u"签到信息缺少【sign_no】！");
    return false;
  }
  const DateTime sign_time = ToDateTime(sign_in.TextAt(u"sign_time"));
  call.gstrSignDate = sign_time.ToDateText();
  call.gstrSignNo = sign_no;
  ExecuteProcedure(
      gateway.his,
      ProcedureCall(u"YN_平台签到记录_Modify", 险类, user.ID, call.gstrSignNo, Argument::Day(sign_time)),
      kCaption);
  return true;
}

}  // namespace

bool InitInsureSignIn(Gateway& gateway, int16_t 险类) {
  InsureCallState& call = gateway.call;
  gateway.logs.WriteTraceLog(u"【gblnInit】", BooleanText(call.gblnInit));
  if (call.gblnInit) return true;

  bool library_ready = false;
  try {
    call.gstrOpterType = u"1";
    gateway.logs.WriteTraceLog(u"【医保初始化】", u"正常");
    library_ready = InitInsurePara(gateway, 险类) && InitLibrary(gateway);
    if (!library_ready) return false;

    gateway.logs.WriteTraceLog(u"【医保初始化成功】", u"正常");
    call.gblnInit =
        ReuseSignInOfToday(gateway, 险类) || (SignOutStoredSignIn(gateway, 险类) && SignIn(gateway, 险类));
  } catch (...) {
    const Error error = CurrentError();
    call.gstrInsureErr = error.description;
    ReportError(gateway, u"医保初始化_YNZHYB", error);
  }
  return library_ready;
}

}  // namespace brellin
