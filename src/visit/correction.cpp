#include "visit/correction.h"

#include <utility>

#include "foundation/number_text.h"
#include "gateway/handler_frame.h"
#include "gateway/platform_call.h"
#include "gateway/platform_message.h"

namespace brellin {

Correction::~Correction() {
  if (holds_boxes_) gateway_.screen.Release();
}

void Correction::Arm(Target target) {
  target_ = std::move(target);
  if (!gateway_.screen.held()) {
    gateway_.screen.Hold();
    holds_boxes_ = true;
  }
}

void Correction::NoteSettlementId(TextView setl_id) {
  if (target_) target_->setl_id = setl_id;
}

bool Correction::Deliver(const std::function<bool()>& send) {
  // A call that raises stays armed, even when its message never left: what the platform call knows of it
  // then decides only whether a correction that the platform refuses is logged for reconciliation.
  bool accepted = false;
  try {
    accepted = send();
  } catch (...) {
    may_hold_ = gateway_.call.may_have_acted;
    throw;
  }
  may_hold_ = gateway_.call.may_have_acted;
  if (!may_hold_) target_.reset();
  return accepted;
}

void Correction::Abandon(Writes writes) {
  if (writes == Writes::kLibrarys) RollBackHandlerTransaction(gateway_);
  Send();
  if (std::exchange(holds_boxes_, false)) gateway_.screen.Release();
}

void Correction::Send() {
  if (!target_) return;
  sent_ = true;
  gateway_.gtypVisitRecord.awaits_settlement = false;

  // The error log should quote the statement that failed, not the correction's call log.
  const Text failed_statement = gateway_.his.gstrSQL;
  accepted_ = CallPlatform(*target_);
  gateway_.his.gstrSQL = failed_statement;

  if (!accepted_) LogForReconciliation(u"冲正未成功");
  target_.reset();
  if (accepted_) ShowSystemMessage(gateway_.his, u"冲正成功。");
}

void Correction::LogForReconciliation(TextView reason) const {
  if (!target_ || !may_hold_) return;
  gateway_.logs.ErrLog(
      u"冲正交易", u"2601", IntegerText(kBusinessError),
      Concat(reason, u"，请人工核对：msgid=", target_->msgid, u" psn_no=", target_->visit.psn_no,
             u" mdtrt_id=", target_->visit.mdtrt_id, u" setl_id=", target_->setl_id));
}

bool Correction::CallPlatform(const Target& target) {
  try {
    if (!InitJsonHead(gateway_, u"2601", target.insuplc_admdvs, HeaderClock::kServerElseWorkstation)) {
      return false;
    }
    AddInput(gateway_, u"data",
             {{u"psn_no", target.visit.psn_no}, {u"omsgid", target.msgid}, {u"oinfno", u"2207"}});
    gateway_.gtypCallKey = target.visit;
    return CallInsurePlatform(gateway_, u"2601");
  } catch (...) {
    return false;
  }
}

}  // namespace brellin
