// The road that every settlement takes, from whichever of its four callers it starts: the kiosk's bills
// (BMZJF002) and registration (BDRGH002), the desk's ClinicSwap and RegistSwap. In the order of its steps:
//
//   1. Begin. At the kiosk the guard opens the library's own transaction; at the desk everything goes into
//      the HIS's.
//   2. Settle, on the insured road (a self-paid one checks instead that what was paid adds up to the total).
//      At the kiosk the road signs in and takes the patient's identity from the card reading (a
//      registration first has the HIS check its write-back). The core sends 1192 and 2207 and stores the
//      answer. It arms the correction before 2207 goes out (correction.h says when each core arms it, and
//      why). From then on the thread's message boxes are held: each is answered OK at once, and shown only
//      once the settlement has been kept or let go. The core reports its own errors, and hands up no
//      settlement after one, nor when 1192 fails twice, 2207 is refused or gets no verdict, or a message
//      cannot be built; nor does the kiosk's road when its sign-in fails.
//   3. Book. The caller writes the HIS's side. At the kiosk it first holds the settlement to its quote, and
//      the error log names one that differs ("结算金额与预结算不一致", quote_checks.h).
//   4. Commit. At the kiosk the guard commits, and the error log names the settlement when the commit fails
//      ("HIS 提交结果不明"). At the desk the HIS commits once it is told true.
//   Or, from any step: abandon. The library's own transaction is rolled back, the correction goes out, and
//   the error log names the settlement when the platform does not accept it ("冲正未成功"); then the boxes
//   that waited are shown (all three in Correction::Abandon). Last, the kiosk's pending quote is closed if a
//   correction went out, and on the kiosk registration an accepted correction takes back the mark that the
//   visit is settled (`gblnSettled`).
//
// The kiosk's handler then answers "医保缴费结算失败【】！", or with the error that the road raised; the
// desk's member answers false.
#pragma once

#include <functional>

#include "foundation/text.h"
#include "gateway/gateway.h"
#include "visit/correction.h"
#include "visit/kiosk_payment.h"

namespace brellin {

class SettlementGuard {
 public:
  enum class KioskRoad { kBills, kRegistration };

  // A kiosk's settlement of its pending quote, in the library's own transaction. What the road raises goes
  // on to the handler.
  SettlementGuard(Gateway& gateway, PendingSettlement& pending, KioskRoad road);

  // A settlement at the HIS's desk, in the HIS's transaction. What the road raises is reported as an error of
  // `routine`.
  SettlementGuard(Gateway& gateway, TextView routine);

  SettlementGuard(const SettlementGuard&) = delete;
  SettlementGuard& operator=(const SettlementGuard&) = delete;

  // For the core to arm.
  Correction& correction() { return correction_; }

  // Takes the road, with `settle_and_book` as its second and third steps; it answers false when there is
  // nothing to book. True when the settlement is the HIS's; false, or at the kiosk whatever the road raised,
  // once it has been abandoned. The boxes held through a settlement that is kept appear when the guard ends.
  bool Take(const std::function<bool()>& settle_and_book);

 private:
  void Begin();
  void Commit();
  void Abandon();

  Gateway& gateway_;
  Correction::Writes writes_;
  PendingSettlement* pending_ = nullptr;  // Closed once it is settled, or corrected.
  // The registration's core marks the kiosk's visit settled once 2207 is accepted; an accepted correction
  // takes the mark back.
  bool marks_visit_settled_ = false;
  Text routine_;
  Correction correction_;
};

}  // namespace brellin
