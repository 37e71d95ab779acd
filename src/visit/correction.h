// 2601, which makes the platform forget a settlement that the HIS will not hold.
#pragma once

#include <optional>

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// Belongs to whoever finishes the HIS's side of a settlement, and is armed by the settlement core while the
// platform holds the settlement or may hold it. It keeps its own copy of all that the message needs.
//
// From the moment it is armed, the thread's message boxes wait for it: a kiosk program can be ended at any
// box, and must not be ended while the platform holds what the HIS will not.
class Correction {
 public:
  struct Target {
    CallLogKey visit;
    Text insuplc_admdvs;
    Text msgid;
    Text setl_id{};
  };

  // Whose transaction holds the HIS's side of the settlement.
  enum class Writes { kLibrarys, kHiss };

  explicit Correction(Gateway& gateway) : gateway_(gateway) {}
  Correction(const Correction&) = delete;
  Correction& operator=(const Correction&) = delete;
  ~Correction();  // Shows the boxes that are still held.

  void Arm(Target target);
  void NoteSettlementId(TextView setl_id);

  // Whether the settlement message may have reached the platform. Until it may have, nobody need reconcile
  // anything, whatever becomes of the correction.
  void NoteDelivery(bool may_have_reached) { delivered_ = may_have_reached; }

  // The platform has refused the settlement itself and holds nothing. The boxes still wait for Abandon.
  void Disarm() { target_.reset(); }

  // Lets go of a settlement that the HIS will not keep, in this order: the library's own transaction is
  // rolled back (at the HIS's desk the transaction is the HIS's to end); the correction goes out if armed,
  // and when the platform does not accept it, the error log names the settlement so that staff can
  // reconcile by hand; only then are the boxes shown that waited meanwhile. Needs no database.
  void Abandon(Writes writes);

  // Names the settlement in the error log if the correction is armed and the platform may hold it.
  void LogForReconciliation(TextView reason) const;

  bool sent() const { return sent_; }
  bool accepted() const { return accepted_; }

 private:
  void Send();
  bool CallPlatform(const Target& target);

  Gateway& gateway_;
  std::optional<Target> target_;
  bool holds_boxes_ = false;
  bool delivered_ = false;
  bool sent_ = false;
  bool accepted_ = false;
};

}  // namespace brellin
