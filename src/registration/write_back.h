// The HIS's side of registering at the kiosk. It runs in the handler's transaction and catches nothing.
#pragma once

#include <cstdint>

#include "foundation/date_time.h"
#include "foundation/procedure_call.h"
#include "foundation/text.h"
#include "gateway/gateway.h"
#include "visit/kiosk_payment.h"

namespace brellin::registration {

struct RegSettleIn : Payment {
  Text ghxh;  // A reservation's number; anything else makes a new registration.
  Text hx;
  Text hm;
  Text jlid;

  // Required of the kiosk, but never trusted.
  Text ybzf;
  Text ysje;
  Text ptlsh;
  Text paytime;
};

struct Channel {
  Text 结算方式;
  int32_t 卡类别ID;
};

// What the kiosk prints.
struct Registered {
  Text ghxh;
  Text sjh;
  Text sfrq;
  Text jzdz;
};

// PreCheck comes before the platform is asked to settle, one of the other two after it. `strAdvance` is the
// settlement's fund summary, and empty for self-pay.
class WriteBack {
 public:
  WriteBack(Gateway& gateway, const RegSettleIn& in, const Channel& channel, int32_t 结帐ID)
      : gateway_(gateway), in_(in), channel_(channel), 结帐ID_(结帐ID) {}

  // Draws the document number, and lets the HIS object.
  void PreCheck();

  Registered Register(TextView strAdvance);

  // The reservation already has a settlement id, and keeps it.
  Registered ReceiveReservation(TextView strAdvance, double zhzf);

 private:
  // The arguments that only the call for the payment has.
  struct PaymentArguments {
    Argument method = kNull;
    Argument paylsh = kNull;
    Argument card_type = kNull;
    Argument fund_summary = kNull;
    int32_t completes = 0;
  };

  ProcedureCall InstitutionCall(TextView procedure, const PaymentArguments& payment) const;
  void LoadFeeCategory();
  void LoadStartTime();

  Gateway& gateway_;
  const RegSettleIn& in_;
  const Channel& channel_;
  int32_t 结帐ID_;
  Text 单据号_;
  Text 费别_;
  DateTime 开始时间_;
  Text 机器名_;
};

}  // namespace brellin::registration
