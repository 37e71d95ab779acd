// 2601, which makes the platform forget a settlement that the HIS will not hold.
#pragma once

#include <functional>
#include <optional>

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// Belongs to the settlement's guard (settlement_guard.h), and is armed by the settlement core. It keeps its
// own copy of all that the message needs.
//
// When each road arms it:
// - The bills' core, at the kiosk and at the desk (whose registrations take that core too), arms it before
//   the exception row that tells the HIS a settlement is under way, so that no error from there on can
//   leave a settlement uncorrected. An error before 2207 has gone out is corrected all the same: the
//   platform refuses a correction of a message that it never got, and nobody need reconcile anything.
// - The kiosk registration's core arms it only as 2207 goes out, after that row: nothing before it
//   reaches the platform, so an error there is rolled back without any platform message.
//
// From the moment it is armed, the thread's message boxes wait for the guard to let go: a kiosk program can
// be ended at any box, and must not be ended while the platform holds what the HIS will not.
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

  // Sends the settlement message through `send`, and returns what it returns. The platform call then knows
  // whether the platform may have acted on the message, and so may hold the settlement: only then does a
  // correction that the platform refuses need reconciling. When the platform refused the message, or never
  // got it, and `send` returned, it holds nothing, and nothing is corrected. The boxes still wait for
  // Abandon.
  bool Deliver(const std::function<bool()>& send);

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
  bool may_hold_ = false;  // The settlement message may have reached the platform.
  bool sent_ = false;
  bool accepted_ = false;
};

}  // namespace brellin
