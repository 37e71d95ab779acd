#include "gateway/platform_call.h"

#include <optional>

#include "foundation/json_reader.h"
#include "foundation/number_text.h"
#include "gateway/call_log.h"

namespace brellin {
namespace {

constexpr TextView kSignIn = u"9001";
constexpr TextView kSignOut = u"9002";

// How far a call had come, as its error trace says it.
enum class Position { kLibrary = 3, kAnswer = 6 };

class BusyPointer {
 public:
  explicit BusyPointer(Dialogs& dialogs) : dialogs_(dialogs) { dialogs_.SetBusyPointer(true); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
  ~BusyPointer() { dialogs_.SetBusyPointer(false); }

 private:
  Dialogs& dialogs_;
};

// Runs the step until it succeeds or the HIS's error dialog gives up on it.
template <typename Step>
bool Attempt(Gateway& gateway, TextView infno, Position position, const Step& step) {
  do {
    try {
      step();
      return true;
    } catch (...) {
      gateway.call.gstrInsureErr = CurrentError().description;
      gateway.logs.WriteTraceLogLocal(
          Concat(u"【", infno, u"】错误"),
          Concat(gateway.call.gstrInsureErr, kCrLf, u"错误位置：", IntegerText(static_cast<int>(position))));
    }
    // The HIS's error centre waits for a person, which a settlement that the platform may hold cannot
    // afford: while boxes are held, a failed step stays failed.
  } while (!gateway.screen.held() && ErrCenterAsksToRetry(gateway.his));
  return false;
}

// The platform takes no backslash in a value. The writer spells one as two, and every other backslash opens
// an escape that must survive.
Text WithSlashes(TextView json) { return Replace(json, u"\\\\", u"/"); }

void ReadAnswer(Gateway& gateway, TextView library_error) {
  InsureCallState& call = gateway.call;
  if (call.gstrJsonOut.empty()) {
    call.gstrInsureErr = TrimAtNul(library_error);
    return;
  }
  // An answer without an infcode is a success, and a missing amount reads as 0. So an answer that cannot be
  // read whole, to its own closing bracket and with no member run into the next, is no JSON: it would pass
  // with the amounts or the refusal that it lost.
  call.gobjJsonOut = JsonParseWhole(call.gstrJsonOut);
  if (!call.gobjJsonOut.IsContainer()) {
    call.glngInfcode = 1;
    call.gstrInsureErr = gateway.logs.tokens().Apply(call.gstrJsonOut);
    return;
  }
  call.glngInfcode = call.gobjJsonOut.Item(u"infcode").Scalar().ToLong();
  call.may_have_acted = call.glngInfcode == 0;
  call.gstrInsureErr = Nvl(call.gobjJsonOut.Item(u"err_msg").Scalar());
}

enum class Manner { kOrdinary, kQuiet };

// The library's result, or nothing when the call could not be made.
std::optional<int32_t> Exchange(Gateway& gateway, TextView infno, Manner manner) {
  InsureCallState& call = gateway.call;
  const BusyPointer busy(gateway.ports.dialogs);
  const auto trace = [&](TextView event, TextView text) {
    gateway.logs.WriteTraceLog(Concat(u"【", infno, u"】", event), text, false, call.has_server_clock);
  };

  call.glngInfcode = -1;
  call.gstrJsonOut.clear();
  call.gstrInsureErr.clear();
  call.may_have_acted = false;
  if (call.gstrSignNo.empty() && infno != kSignIn && infno != kSignOut) {
    gateway.ports.dialogs.Show(u"医保未进行初始化操作，禁止使用此功能，请检查医保参数是否设置正确。",
                               Dialogs::kSystemModal, u"初始化检查");
    return std::nullopt;
  }

  Text gstrJsonIn = JsonToString(call.gobjJsonHead);
  trace(u"入参", gstrJsonIn);
  CallLogEntry log_entry(gateway, infno);
  log_entry.SaveInsureCallLog(gstrJsonIn, u"");

  gstrJsonIn = WithSlashes(gstrJsonIn);
  call.may_have_acted = true;
  PlatformLibrary::Reply reply;
  const auto send = [&] {
    reply = gateway.ports.platform.BusinessHandle(gateway.para.credentials(), gstrJsonIn);
  };
  if (!Attempt(gateway, infno, Position::kLibrary, send)) return std::nullopt;
  if (manner == Manner::kOrdinary) trace(u"调用：", u"完成");

  call.gstrJsonOut = TrimAtNul(reply.answer);
  trace(u"出参", call.gstrJsonOut);
  log_entry.SaveInsureCallLog(gstrJsonIn, call.gstrJsonOut);

  if (!Attempt(gateway, infno, Position::kAnswer, [&] { ReadAnswer(gateway, reply.error); })) {
    return std::nullopt;
  }
  return reply.result;
}

void ShowCallFailure(Gateway& gateway, TextView infno, TextView reason) {
  gateway.ports.dialogs.Show(Concat(u"接口【", infno, u"】调用失败！", reason), Dialogs::kSystemModal,
                             u"医保返回");
}

}  // namespace

bool CallInsurePlatform(Gateway& gateway, TextView infno) {
  const std::optional<int32_t> result = Exchange(gateway, infno, Manner::kOrdinary);
  if (!result) return false;
  const InsureCallState& call = gateway.call;
  if (infno == kSignOut || (*result == 0 && call.glngInfcode == 0)) return true;
  ShowCallFailure(gateway, infno, call.glngInfcode == 0 ? Text() : Concat(u"错误信息：", call.gstrInsureErr));
  return false;
}

void RefuseAcceptedAnswer(Gateway& gateway, TextView infno, TextView reason) {
  gateway.call.gstrInsureErr = reason;
  ShowCallFailure(gateway, infno, Concat(u"错误信息：", reason));
}

bool CallInsurePlatformQuiet(Gateway& gateway, TextView infno) {
  return Exchange(gateway, infno, Manner::kQuiet).has_value();
}

}  // namespace brellin
