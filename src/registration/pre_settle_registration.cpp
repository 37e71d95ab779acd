/*
 * Quotes a registration for the kiosk and keeps the quote for the settlement that follows. The
 * total is the request's price, once the schedule is checked, or the reservation's fee. It is
 * pre-settled with the insurance platform or quoted as self-pay, then a new registration gets its
 * number locked and the advance payment is set against the patient's share. Request, quote and
 * pending mark stay in the RegistrationState; the mark is closed on entry and opened again only by
 * a quote that ran to its end.
 */
#include "registration/pre_settle_registration.h"

#include <optional>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "gateway/handler_frame.h"
#include "registration/fee_rows.h"
#include "registration/pre_settlement_core.h"
#include "registration/schedule.h"
#include "visit/call_context.h"
#include "visit/pre_settlement.h"
#include "visit/rollback.h"

namespace brellin::registration {
namespace {

constexpr HandlerLabels kLabels = {{u"mdl挂号预算", u"qvOneCard_BDRGH001", u"，错误SQL:"},
                                   u"【挂号预算出参】"};

RegPreIn ReadRequest(const KioskRequestState& request) {
  RegPreIn in;
  in.patid = RequestParameter(request, u"patid");
  if (in.patid.empty()) Refuse(u"传入的patid为空！");
  in.ksdm = RequestParameter(request, u"ksdm");
  in.ksmc = RequestParameter(request, u"ksmc");
  in.ysdm = RequestParameter(request, u"ysdm");
  in.ysxm = RequestParameter(request, u"ysxm");
  in.hm = RequestParameter(request, u"hm");
  in.sj = RequestParameter(request, u"sj");
  in.sjd = RequestParameter(request, u"sjd");
  in.czksfbz = RequestParameter(request, u"czksfbz");
  in.zfjsbz = RequestParameter(request, u"zfjsbz");
  in.price = RequestParameter(request, u"price");
  in.yyxh = RequestParameter(request, u"yyxh");
  return in;
}

// Raises for a patient whom the HIS does not know.
Text FeeCategory(Gateway& gateway, TextView patid) {
  // Max without grouping answers one row even for an unknown patient, with null in it, so there is
  // no empty result to test for.
  Text 费别 = OpenSQLRecord(gateway.his, u"Select Max(费别) As 费别 From 病人信息 Where 病人Id = [1]",
                            u"获取费别", patid)[u"费别"]
                  .ToText();
  gateway.logs.WriteTraceLog(u"【获取费别】", 费别);
  return 费别;
}

// Returns the fund summary.
Text PreSettleWithPlatform(Gateway& gateway, const RegPreIn& in, TextView 费别) {
  RecordSet fee_rows = LoadFeeRows(gateway, in, 费别);
  SetDiagnosis(gateway.context, DefaultDiagnosis());
  // The core and CancelInsureVisit both work on these shared steps, so what an earlier call left
  // is cleared before the new visit.
  gateway.steps = {};
  gateway.logs.WriteTraceLog(u"【自助机智慧医保数据】", kCardReadingQuery);
  LoadCallContext(gateway, in.patid);
  StartVisitRecord(gateway, ToLong(ToNumber(in.patid)), kInsuranceType);

  gateway.logs.WriteTraceLog(u"【门诊虚拟预结算】", u"正常");
  // Goes in as the marker that makes the core treat the run as a registration, and comes back as
  // the fund summary.
  Text str结算方式(kRegistrationMarker);
  if (!门诊虚拟结算_YNZHYB(gateway, fee_rows, str结算方式, kInsuranceType)) RefuseFailedPreSettlement();
  return str结算方式;
}

[[noreturn]] void RefusePrice(TextView zje) { Refuse(u"传入的挂号金额【", zje, u"】不正确！"); }

// The kiosk's price becomes the registration's total, so it must be an amount that can be paid.
Text CheckedPrice(const RegPreIn& in) {
  const std::optional<double> price = ParseNumber(in.price);
  if (!price || *price < 0) RefusePrice(in.price);
  return in.price;
}

// A total below what the insurance pays would pay the patient back, be it the kiosk's price or a
// reservation's fee. The platform's visit is taken back as after any failed pre-settlement.
void RefuseShareBelowZero(Gateway& gateway, const RegPreIn& in, const RegPreOut& out) {
  // A total of 10 of which the insurance pays 12 leaves -2 and is refused; a share of exactly 0
  // passes.
  if (ToNumber(out.zfje) >= 0) return;
  // Has to come first, because RefusePrice does not return.
  CancelInsureVisit(gateway, gateway.steps, ToLong(ToNumber(in.patid)), kInsuranceType);
  RefusePrice(out.zje);
}

// The advance payment covers all of the patient's share, or none of it.
Text AdvanceShare(Gateway& gateway, const RegPreIn& in, const Text& zfje) {
  if (in.czksfbz != u"1") {
    gateway.logs.WriteTraceLog(u"【使用预交款】", u"正常");
    return u"0";
  }
  // With a share of 25, a balance of 20 gives 0 and leaves 25 to pay; a balance of 25 gives 25 and
  // leaves 0.
  return AdvanceBalance(gateway.his, in.patid).ToDouble() < LeadingNumber(zfje) ? u"0" : zfje;
}

Text PreSettleRegistration(Gateway& gateway, RegistrationState& state) {
  const RegPreIn& in = state.gtypRegPreIn = ReadRequest(gateway.request);
  if (in.hm == u"-1") Refuse(u"排班序号错误，传入值为【", in.hm, u"】！");

  RegPreOut out;
  std::optional<WantedNumbers> wanted;
  if (in.yyxh.empty()) {
    out.hm = CheckSchedule(gateway, wanted.emplace(in));
    out.zje = CheckedPrice(in);
  } else {
    out.zje = ReservationFee(gateway.his, in);
    out.ghxh = in.yyxh;
  }

  const Text 费别 = FeeCategory(gateway, in.patid);
  // Any value other than 0, an empty one too, is quoted as self-pay without the platform.
  if (in.zfjsbz == u"0") {
    QuoteInsured(out, gateway, PreSettleWithPlatform(gateway, in, 费别), FormatNumText);
    RefuseShareBelowZero(gateway, in, out);
  } else {
    QuoteSelfPay(out, out.zje);
    gateway.logs.WriteTraceLog(u"【预算】", u"成功");
  }

  // Locking waits until the price and insurance checks are through, so a refusal there holds no
  // number back. The number is looked up afresh, since the one that CheckSchedule saw may be gone
  // by now.
  if (wanted) {
    const LockedNumber number = LockNumber(gateway, *wanted);
    out.hx = number.hx;
    out.jlid = number.jlid;
  }
  out.zhzf = AdvanceShare(gateway, in, out.zfje);
  out.ysje = FormatNumText(ToNumber(out.zfje) - ToNumber(out.zhzf));

  state.gtypRegPreOut = out;
  state.pending.Open(gateway, in.patid);
  return TagLines({{u"hm", out.hm}, {u"hx", out.hx}, {u"jlid", out.jlid}}) + TagLines(out.Tags()) +
         TagLines({{u"ghxh", out.ghxh}}) + TagLines(out.funds);
}

}  // namespace

int16_t qvOneCard_BDRGH001(Gateway& gateway, RegistrationState& state, Text& OutXml) {
  state.pending.Close();
  return RunHandler(gateway, kLabels, OutXml, [&] { return PreSettleRegistration(gateway, state); });
}

}  // namespace brellin::registration
