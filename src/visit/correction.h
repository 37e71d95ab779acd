// 2601, which makes the platform forget a settlement that the HIS will not hold.
#pragma once

#include <optional>

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// Belongs to whoever finishes the HIS's side of a settlement, and is armed by the settlement core while the
// platform holds the settlement or may hold it. It keeps its own copy of all that the message needs.
class Correction {
 public:
  struct Target {
    CallLogKey visit;
    Text insuplc_admdvs;
    Text msgid;
    Text setl_id{};
  };

  explicit Correction(Gateway& gateway) : gateway_(gateway) {}

  void Arm(Target target) { target_ = std::move(target); }
  void NoteSettlementId(TextView setl_id);
  void Disarm() { target_.reset(); }

  // Sends the correction if it is armed, and disarms it. It needs no database. When the platform does not
  // accept it, the error log names the settlement, so that staff can reconcile by hand.
  void Send();

  // Names the settlement in the error log if the correction is armed.
  void LogForReconciliation(TextView reason) const;

  bool sent() const { return sent_; }
  bool accepted() const { return accepted_; }

 private:
  bool CallPlatform(const Target& target);

  Gateway& gateway_;
  std::optional<Target> target_;
  bool sent_ = false;
  bool accepted_ = false;
};

}  // namespace brellin
