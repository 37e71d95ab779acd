#include "registration/settle_registration.h"

#include <optional>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "gateway/handler_frame.h"
#include "registration/schedule.h"
#include "registration/settlement_core.h"
#include "registration/write_back.h"
#include "visit/amounts.h"
#include "visit/call_context.h"
#include "visit/funds.h"
#include "visit/quote_checks.h"
#include "visit/settlement_guard.h"

namespace brellin::registration {
namespace {

constexpr HandlerLabels kLabels = {{u"mdl挂号预算", u"qvOneCard_BDRGH002"}, u"【挂号结算出参】"};

RegSettleIn ReadSettleRequest(const KioskRequestState& request) {
  RegSettleIn in;
  in.patid = RequestParameter(request, u"patid");
  in.ghxh = RequestParameter(request, u"ghxh");
  in.hx = RequestParameter(request, u"hx");
  in.hm = RequestParameter(request, u"hm");
  in.jlid = RequestParameter(request, u"jlid");
  in.zje = RequestParameter(request, u"zje");
  in.ybzf = RequestParameter(request, u"ybzf");
  in.ysje = RequestParameter(request, u"ysje");
  in.paytype = RequestParameter(request, u"paytype");
  in.paymoney = RequestParameter(request, u"paymoney");
  in.paylsh = RequestParameter(request, u"paylsh");
  in.ptlsh = RequestParameter(request, u"ptlsh");
  in.paytime = RequestParameter(request, u"paytime");
  in.czksfbz = RequestParameter(request, u"czksfbz");
  in.zfjsbz = RequestParameter(request, u"zfjsbz");
  return in;
}

Channel LoadCardType(His& his, int32_t id) {
  const RecordSet type =
      OpenSQLRecord(his, Concat(u"Select a.Id, a.结算方式 From 医疗卡类别 a Where a.ID=", IntegerText(id)),
                    u"获取结算方式");
  if (RecordIsEmpty(type)) RefuseUninitialisedCardType();
  return {type[u"结算方式"].TextOrEmpty(), type[u"Id"].ToLong()};
}

Channel FindPaymentChannel(His& his, const RegSettleIn& in) {
  if (in.paytype == u"0") return {u"自助扫码结算", 314};
  if (in.paytype == u"2") return LoadCardType(his, 315);
  if (in.paytype == u"1") return LoadCardType(his, 316);
  if (in.paytype == u"4") return LoadCardType(his, 314);
  RefusePaymentType(in);
}

bool IsOpenReservation(Gateway& gateway, const RegSettleIn& in) {
  const bool bln预约 = !RecordIsEmpty(OpenSQLRecord(
      gateway.his,
      u"Select 1 From 病人挂号记录 a Where a.No = [2] And a.病人id = [1] And a.记录状态 = 1 And Nvl(a.预约, 0) <> 0",
      u"获取安排信息", in.patid, in.ghxh));
  gateway.logs.WriteTraceLog(u"bln预约", BooleanText(bln预约));
  return bln预约;
}

void RefuseSecondRegistrationOfTheDay(Gateway& gateway, const RegSettleIn& in) {
  constexpr TextView kQuery =
      u"Select Count(*) As 挂号数 From 病人挂号记录"
      u" Where 病人id = [1] And 记录状态 = 1 And 记录性质 = 1 And 发生时间 Between [2] And [3]"
      u" And 执行部门id In (Select 科室id From 临床出诊记录 Where id = [4])";
  const DateTime day = NumberStartTime(gateway.his, in.jlid, in.hx, u"获取出诊时间").Date();
  const DateTime last_second = day.PlusSeconds(DateTime::kSecondsPerDay - 1);
  const Value count =
      OpenSQLRecord(gateway.his, kQuery, u"获取是否挂号", in.patid, day, last_second, in.jlid)[u"挂号数"];
  gateway.logs.WriteTraceLog(u"【获取当日本科室挂号数sql】", kQuery);
  gateway.logs.WriteTraceLog(u"【获取当日本科室挂号数】", count.ToText());
  if (count.ToDouble() > 0) Refuse(u"该病人已经在该科室挂号了1次,不能再挂号！");
}

// A quote priced its locked number or its reservation, and nothing else may be registered on it.
bool NamesWhatWasQuoted(const RegSettleIn& in, const RegPreOut& quote, bool reserved) {
  if (!quote.ghxh.empty()) return reserved && in.ghxh == quote.ghxh;
  return !reserved && in.hm == quote.hm && in.hx == quote.hx && in.jlid == quote.jlid;
}

// The total is the registration's amount, and the platform settles the quoted one: the HIS books that one.
// A quote that the insurance pays part of binds the total also when the request asks for self-pay; a
// self-paid one is held to its sum by the self-pay road, in that road's words.
void CheckQuotedTotal(const RegSettleIn& in, const RegPreOut& quote) {
  if (quote.ybzf == u"0") return;
  if (!AmountsAgree(ToNumber(in.zje), ToNumber(quote.zje))) {
    Refuse(u"传入总金额【", in.zje, u"】与预结算金额【", quote.zje, u"】不一致");
  }
}

int32_t NewSettlementId(Gateway& gateway) {
  const int32_t id = OpenSQLRecord(gateway.his, u"Select 病人结帐记录_Id.Nextval as 预结帐ID From Dual",
                                   u"患者结帐ID")[u"预结帐ID"]
                         .ToLong();
  gateway.logs.WriteTraceLog(u"【获取结账id】", IntegerText(id));
  return id;
}

// The core settles the quoted insurance share, for the visit that the quote opened.
std::optional<Settled> RunCore(Gateway& gateway, const RegSettleIn& in, const Quote& quote, int32_t 结帐ID,
                               Correction& correction) {
  const Currency 挂号金额 = Currency::FromDouble(ToNumber(quote.ybzf));
  FillVisitRecord(gateway, ToLong(ToNumber(in.patid)), kInsuranceType);
  return 门诊结算_YNZHYB_挂号(gateway, {结帐ID, 挂号金额, kInsuranceType}, in.ybzf, correction);
}

Text SettleRegistration(Gateway& gateway, RegistrationState& state, SettlementGuard& guard) {
  const RegPreOut& quote = state.gtypRegPreOut;
  gateway.steps = {};
  const RegSettleIn in = ReadSettleRequest(gateway.request);
  CheckPaymentAgainstQuote(gateway.his, in, quote, state.gtypRegPreIn.czksfbz);
  const Channel channel = FindPaymentChannel(gateway.his, in);
  gateway.logs.WriteTraceLog(u"【结算方式】", channel.结算方式);
  const bool reserved = IsOpenReservation(gateway, in);
  RefuseSecondRegistrationOfTheDay(gateway, in);
  if (!state.pending.Allows(gateway, in, quote) || !NamesWhatWasQuoted(in, quote, reserved)) {
    Refuse(u"未找到预结算信息！");
  }
  CheckAmountsAreNumbers(in);
  CheckQuotedTotal(in, quote);
  const int32_t 结帐ID = NewSettlementId(gateway);

  Text strAdvance;
  AnswerTags funds = SelfPayFundTags(u"0");
  Registered registered;
  const bool kept = guard.Take([&] {
    WriteBack write_back(gateway, in, channel, 结帐ID);
    write_back.PreCheck();
    if (in.IsInsured(quote)) {
      const std::optional<Settled> settled = SettleWithPlatform(
          gateway, in.patid, [&] { return RunCore(gateway, in, quote, 结帐ID, guard.correction()); });
      if (!settled) return false;
      CheckSettledAsQuoted(gateway, in, quote, settled->funds);
      strAdvance = settled->summary;
      funds = FundTags(settled->funds, FormatNumText);
    } else {
      // Exact: a registration's advance payment covers all of its share or none, so what was paid is the
      // total itself, to the last digit. A bill's covers part, and two parts may not add up to the digit.
      CheckSelfPayAddsUp(in, quote, SelfPaySum::kExact);
    }
    registered = reserved ? write_back.ReceiveReservation(strAdvance, LeadingNumber(quote.zhzf))
                          : write_back.Register(strAdvance);
    return true;
  });
  if (!kept) RefuseFailedSettlement();

  return TagLines({
             {u"ghxh", registered.ghxh},
             {u"sjh", registered.sjh},
             {u"sfrq", registered.sfrq},
             {u"ghhx", in.hx},
             {u"bz", strAdvance},
             {u"jzdz", registered.jzdz},
         }) +
         TagLines(funds);
}

}  // namespace

// The guard outlives the handler's frame, so the boxes held through a settlement that is kept appear after
// the answer has been traced.
int16_t qvOneCard_BDRGH002(Gateway& gateway, RegistrationState& state, Text& OutXml) {
  SettlementGuard guard(gateway, state.pending, SettlementGuard::KioskRoad::kRegistration);
  return RunHandler(gateway, kLabels, OutXml, [&] { return SettleRegistration(gateway, state, guard); });
}

}  // namespace brellin::registration
