#include "visit/settlement_guard.h"

#include "gateway/handler_frame.h"
#include "visit/settlement.h"

namespace brellin {

SettlementGuard::SettlementGuard(Gateway& gateway, PendingSettlement& pending, KioskRoad road)
    : gateway_(gateway),
      writes_(Correction::Writes::kLibrarys),
      pending_(&pending),
      marks_visit_settled_(road == KioskRoad::kRegistration),
      correction_(gateway) {}

SettlementGuard::SettlementGuard(Gateway& gateway, TextView routine)
    : gateway_(gateway), writes_(Correction::Writes::kHiss), routine_(routine), correction_(gateway) {}

bool SettlementGuard::Take(const std::function<bool()>& settle_and_book) {
  bool kept = false;
  try {
    Begin();
    kept = settle_and_book();
    if (kept) Commit();
  } catch (...) {
    if (writes_ == Correction::Writes::kLibrarys) {
      Abandon();
      throw;
    }
    // A desk member must not raise: its error is reported here, as a core reports its own.
    ReportSettlementError(gateway_, routine_, CurrentError());
  }
  if (!kept) Abandon();
  return kept;
}

void SettlementGuard::Begin() {
  if (writes_ == Correction::Writes::kLibrarys) BeginHandlerTransaction(gateway_);
}

void SettlementGuard::Commit() {
  if (writes_ == Correction::Writes::kHiss) return;
  try {
    CommitHandlerTransaction(gateway_);
  } catch (...) {
    // If it was only the confirmation that got lost, the HIS holds a settlement that is about to be
    // corrected.
    correction_.LogForReconciliation(u"HIS 提交结果不明");
    throw;
  }
  pending_->Close();
}

void SettlementGuard::Abandon() {
  correction_.Abandon(writes_);
  if (marks_visit_settled_ && correction_.accepted()) gateway_.steps.gblnSettled = false;
  if (pending_ != nullptr && correction_.sent()) pending_->Close();
}

}  // namespace brellin
