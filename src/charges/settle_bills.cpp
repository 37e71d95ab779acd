#include "charges/settle_bills.h"

#include <optional>

#include "charges/bills.h"
#include "charges/settlement_core.h"
#include "charges/write_back.h"
#include "foundation/database.h"
#include "foundation/number_text.h"
#include "gateway/handler_frame.h"
#include "visit/amounts.h"
#include "visit/funds.h"
#include "visit/quote_checks.h"
#include "visit/settlement_guard.h"

namespace brellin::charges {
namespace {

// The error log files this transaction under the registrations' module name.
constexpr HandlerLabels kLabels = {{u"mdl挂号预算", u"qvOneCard_BMZJF002"}, u"【收费结算出参】"};

ChargeSettleIn ReadSettleRequest(const KioskRequestState& request) {
  ChargeSettleIn in;
  in.jysm = RequestParameter(request, u"jysm");
  in.patid = RequestParameter(request, u"patid");
  in.sjh = RequestParameter(request, u"sjh");
  in.zje = RequestParameter(request, u"zje");
  in.ysje = RequestParameter(request, u"ysje");
  in.paytype = RequestParameter(request, u"paytype");
  in.paymoney = RequestParameter(request, u"paymoney");
  in.paylsh = RequestParameter(request, u"paylsh");
  in.paytime = RequestParameter(request, u"paytime");
  in.czksfbz = RequestParameter(request, u"czksfbz");
  in.zfjsbz = RequestParameter(request, u"zfjsbz");
  in.ybrc = RequestParameter(request, u"ybrc");
  in.ybzf = RequestParameter(request, u"ybzf");
  return in;
}

// A paytype is the remark of a HIS card type; any part of the two known remarks may be one.
Channel FindPaymentChannel(His& his, const ChargeSettleIn& in) {
  if (in.paytype == u"0") return {};
  if (!Contains(u"蔚珂微信", in.paytype) && !Contains(u"蔚珂支付宝", in.paytype)) RefusePaymentType(in);
  const RecordSet type = OpenSQLRecord(his, u"Select a.Id, a.结算方式 From 医疗卡类别 a Where a.备注 = [1]",
                                       u"获取病人id", in.paytype);
  if (RecordIsEmpty(type)) RefuseUninitialisedCardType();
  return {Concat(type[u"结算方式"].TextOrEmpty(), u"|", in.paymoney, u"||自助机接口"), type[u"Id"].ToLong()};
}

[[noreturn]] void RefuseUnknownPreSettlement(const ChargeSettleIn& in) {
  Refuse(u"未找到预结算信息，传入收据号【", in.sjh, u"】!");
}

Bills LoadPreSettledBills(His& his, const ChargeSettleIn& in) {
  const RecordSet row =
      OpenSQLRecord(his, u"select b.单据集合 from 门诊处方预算 b where b.病人id=[1] and b.预结帐id=[2]",
                    u"获取病人id", in.patid, in.sjh);
  if (RecordIsEmpty(row)) RefuseUnknownPreSettlement(in);
  return {in.patid, row[u"单据集合"].TextOrEmpty()};
}

void CheckTotal(double open_total, TextView zje) {
  if (!AmountsAgree(LeadingNumber(zje), open_total)) {
    Refuse(u"单据号应缴费：【", FormatNumText(open_total), u"】，实际缴费为：【", zje, u"】！");
  }
}

Text SettleBills(Gateway& gateway, ChargeState& state) {
  His& his = gateway.his;
  const ChargePreOut& quote = state.gtypChargePreOut;
  const ChargeSettleIn in = ReadSettleRequest(gateway.request);
  CheckPaymentAgainstQuote(his, in, quote, state.gtypChargePreIn.czksfbz);
  const Channel channel = FindPaymentChannel(his, in);
  const Bills bills = LoadPreSettledBills(his, in);
  const double total = OpenTotal(his, bills);
  CheckTotal(total, in.zje);
  if (in.sjh != quote.sjh || !state.pending.Allows(gateway, in, quote)) RefuseUnknownPreSettlement(in);
  // The platform would settle the total that it was sent.
  if (in.IsInsured(quote)) CheckTotal(total, quote.zje);
  CheckAmountsAreNumbers(in);
  const Text sfrq = SettlementTime(his);

  // The patient has paid by the quote, so its shares decide the payment records, whatever the platform
  // settles.
  Shares shares{.advance = LeadingNumber(quote.zhzf)};
  AnswerTags funds = SelfPayFundTags(u"0");
  // The guard ends with this function, so the boxes held through a settlement that is kept appear before the
  // answer is traced.
  SettlementGuard guard(gateway, state.pending, SettlementGuard::KioskRoad::kBills);
  const bool kept = guard.Take([&] {
    if (in.IsInsured(quote)) {
      shares.insurance = ToNumber(quote.ybzf);
      // Two kiosks that quote the same bills at once may each store a row for them: the settlement, its
      // charges and its payments all go under the one that this thread quoted.
      const int32_t 预结帐id = ToLong(ToNumber(in.sjh));
      const std::optional<Settled> settled = SettleWithPlatform(gateway, in.patid, [&] {
        return 门诊结算_YNZHYB(gateway, {预结帐id, Currency::FromDouble(total), kInsuranceType},
                               guard.correction());
      });
      if (!settled) return false;
      CheckSettledAsQuoted(gateway, in, quote, settled->funds);
      shares.strAdvance = settled->summary;
      funds = FundTags(settled->funds, FormatNumText);
    } else {
      CheckSelfPayAddsUp(in, quote, SelfPaySum::kWithinTolerance);
    }
    ChargeBills(his, bills, in.sjh);
    RecordPayments(gateway, in, channel, shares);
    return true;
  });
  if (!kept) RefuseFailedSettlement();

  return TagLines({
             {u"sjh", in.sjh},
             {u"sfrq", sfrq},
             {u"bz", shares.strAdvance},
             {u"pyckjh", u""},
             {u"fyckjh", u""},
             {u"yflshjh", u""},
             {u"ybcc", u""},
         }) +
         TagLines(funds);
}

}  // namespace

int16_t qvOneCard_BMZJF002(Gateway& gateway, ChargeState& state, Text& OutXml) {
  return RunHandler(gateway, kLabels, OutXml, [&] { return SettleBills(gateway, state); });
}

}  // namespace brellin::charges
