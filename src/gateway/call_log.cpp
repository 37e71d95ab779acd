#include "gateway/call_log.h"

#include "foundation/ansi_bytes.h"
#include "foundation/procedure_call.h"
#include "gateway/insure_utilities.h"

namespace brellin {
namespace {

constexpr int32_t kLongestLoggedBytes = 4'000;

// Empty for a transaction that is not logged.
Text LoggedName(TextView infno) {
  // clang-format off
  return Decode(infno, {
      u"2203", u"门诊就诊信息上传",
      u"2206", u"门诊预结算",
      u"2207", u"门诊结算",
      u"2208", u"门诊结算撤销",
      u"2401", u"入院办理",
      u"2402", u"出院办理",
      u"2404", u"入院撤销",
      u"2303", u"住院预结算",
      u"2304", u"住院结算",
      u"2305", u"住院结算撤销",
      u"2601", u"冲正交易",
  }).ToText();
  // clang-format on
}

Text LoggedText(const His& his, TextView text) {
  // No character is shorter than a byte, so the rest can go before anything is converted.
  return LeftAnsiBytes(his, Replace(text.substr(0, kLongestLoggedBytes + 1), u"'", u"’"),
                       kLongestLoggedBytes);
}

}  // namespace

void CallLogEntry::SaveInsureCallLog(TextView request, TextView answer) {
  try {
    const Text name = LoggedName(infno_);
    if (name.empty()) return;
    His& his = gateway_.his;
    if (!序号_) {
      序号_ = OpenRecordset(his, u"取序号", u"select YN_医保调用日志_ID.Nextval as 序号 from dual ")[u"序号"]
                  .ToLong();
    }

    const CallLogKey& key = gateway_.gtypCallKey;
    const Text 交易 = Concat(u"【", infno_, u"】", name);
    ExecuteProcedure(
        his,
        ProcedureCall(u"YN_医保调用日志_INSERT", *序号_, key.险类, Argument::Number(key.病人ID), key.psn_no,
                      交易, key.ipt_otp_no, key.mdtrt_id, LoggedText(his, request), LoggedText(his, answer),
                      his.UserInfo.姓名, Argument::Sysdate(), 0, 0, gateway_.call.gstrMsgId),
        u"保存日志");
  } catch (...) {
    // The trace file has the message too.
  }
}

}  // namespace brellin
