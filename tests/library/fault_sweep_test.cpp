// Fails every call to the outside in turn, on every road that moves money, and checks that the HIS and the
// platform still agree.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "charges/write_back.h"
#include "foundation/error.h"
#include "support/hospital.h"
#include "visit/amounts.h"

namespace brellin::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// What the sample data holds for one person, so that any road can serve the patient: the
// platform's name for the person, the HIS id, an unpaid bill and a reservation.
struct Patient {
  std::string person;
  std::string id;
  std::string bill;
  std::string reservation;
  std::string reserved_number;
  int32_t desk_registration;  // Its 结帐ID.
};

// The faults hit kFirst; kNext is served afterwards without any, to show that the host has
// recovered. Identification recognises kFirst by its address, so pass it by reference.
const Patient kFirst = {"employee", "1001", "A0000001", "R0000001", "1", 700002};
const Patient kNext = {"resident", "1002", "A0000003", "R0000002", "2", 700001};

// One thread of a host, in a hospital of its own.
class Road {
 public:
  virtual ~Road() = default;

  // What has to happen before the faults begin, and after they are lifted.
  virtual void Prepare(const Patient& patient) { ASSERT_TRUE(host.ReadCard(patient.person).ok()); }
  // Called after the faults are lifted, with the answer of Serve.
  virtual void Finish(bool /*served*/) {}

  // Whether the caller was told of a success.
  virtual bool Serve(const Patient& patient) = 0;

  // Whether the HIS has committed what the patient paid for.
  virtual bool Booked(const Patient& patient) = 0;

  // A road that answers false is left out of the comparison of settlements.
  virtual bool Settles() const { return true; }

  // The 结帐ID under which the HIS records how the patient paid a settlement, as an expression; empty where
  // the HIS writes those rows itself.
  virtual std::string PaymentsOf(const Patient& /*patient*/, const standin::Settlement& held) {
    return held.invono;
  }

  // Must stay above the host, which is built from it.
  Hospital hospital;
  Kiosk host{hospital};

 protected:
  static bool Succeeded(const Answer& answer) {
    // A refusal has to be well formed too, so this is checked before the result is looked at.
    EXPECT_TRUE(answer.well_formed) << answer;
    return answer.ok();
  }

  // Takes a table name with its where clause, not a whole statement.
  bool Exists(const std::string& rows) { return hospital.Scalar("select count(*) from " + rows) != "0"; }
  bool IsCharged(const std::string& bill) {
    return Exists("门诊费用记录 where 记录状态 = 1 and NO = '" + bill + "'");
  }
};

// From the thread's very first request, so that connecting and signing in are swept too.
class Identification : public Road {
  // Leaves out the card reading of the base class; otherwise the connection would already be open
  // and signed in when the faults begin.
  void Prepare(const Patient&) override {}
  bool Serve(const Patient& patient) override {
    // The first patient is someone the HIS does not know, so the calls that create a patient are
    // swept as well. A copy of kFirst would fail the address comparison and read the employee's
    // card.
    return Succeeded(host.ReadCard(&patient == &kFirst ? "newcomer" : patient.person));
  }
  void Finish(bool served) override {
    // 2001 is the id a newcomer receives. Patient, account and year's data must exist together or
    // not at all, whether or not the caller was told of a success.
    const bool created = Exists("病人信息 where 病人ID = 2001");
    EXPECT_EQ(Exists("保险帐户 where 病人ID = 2001"), created);
    EXPECT_EQ(Exists("帐户年度信息 where 病人ID = 2001"), created);
    EXPECT_TRUE(!served || Exists("自助机智慧医保数据"));
  }
  // ExpectSettledNowhere asks this even on a road without settlements, and there it must be false.
  bool Booked(const Patient&) override { return false; }
  bool Settles() const override { return false; }
};

class KioskBill : public Road {
  bool Serve(const Patient& patient) override {
    const Answer quote = host.QuoteBills({{"patid", patient.id}, {"cfxhhj", patient.bill}});
    // Payment needs the quote's answer, so a refused quote ends the road here and counts as not
    // served.
    return Succeeded(quote) && Succeeded(host.PayBills(quote));
  }
  bool Booked(const Patient& patient) override { return IsCharged(patient.bill); }
};

class NewRegistration : public Road {
  bool Serve(const Patient& patient) override {
    const Answer quote = host.QuoteRegistration({{"patid", patient.id}});
    return Succeeded(quote) && Succeeded(host.Register(quote));
  }
  bool Booked(const Patient& patient) override {
    // Serve names no 号别, so the registration is expected under 101; the reservation road uses 103.
    return Exists("病人挂号记录 where 号别 = '101' and 病人ID = " + patient.id);
  }
};

class Reservation : public Road {
  bool Serve(const Patient& patient) override {
    // Quote and registration must name the same 号别, and the registration also the number kept for
    // the patient.
    const Answer quote =
        host.QuoteRegistration({{"patid", patient.id}, {"hm", "103"}, {"yyxh", patient.reservation}});
    return Succeeded(quote) &&
           Succeeded(
               host.Register(quote, {{"hm", "103"}, {"hx", patient.reserved_number}, {"jlid", "1031"}}));
  }
  // The number of the reservation is also the NO of its charges.
  bool Booked(const Patient& patient) override { return IsCharged(patient.reservation); }

  // A reservation is paid under its own 结帐ID, not the settlement's.
  std::string PaymentsOf(const Patient& patient, const standin::Settlement&) override {
    // In brackets, because the text is appended to a comparison with 结帐ID in the payments query.
    return "(select max(结帐ID) from 门诊费用记录 where NO = '" + patient.reservation + "')";
  }
};

// The HIS opens a transaction around the plugin's members, and commits it when they answer true.
class Desk : public Road {
 protected:
  void Prepare(const Patient& patient) override {
    // The card is read at a separate kiosk of the same hospital, so the host under test serves
    // nothing but the plugin.
    ASSERT_TRUE(Kiosk(hospital).ReadCard(patient.person).ok());
    // Done once. The second patient meets the same connection and the same plugin, with whatever
    // the first one left in them.
    if (!connection_->IsOpen()) {
      connection_->Open(u"desk");
      plugin_.CreateComponents();
      ASSERT_TRUE(plugin_.InitInsure(connection_, 450));
    }
    // Each patient gets a transaction, which Finish ends.
    connection_->Begin();
  }

  bool Serve(const Patient& patient) override {
    try {
      return Call(patient);
    } catch (const Error&) {
      return false;  // The HIS gets a COM error.
    }
  }

  // The faults are already cleared at this point, so the HIS's own commit is not among the calls
  // that fail.
  void Finish(bool served) override { served ? connection_->Commit() : connection_->Rollback(); }

  virtual bool Call(const Patient& patient) = 0;

  std::shared_ptr<DatabaseConnection> connection_ = hospital.his.NewConnection();
  Plugin plugin_ = host.library.plugin();
};

class DeskBill : public Desk {
  // Derived from the patient, for example 901001 for 1001, so the two bills never share an id.
  static int32_t SettlementId(const Patient& patient) { return 900000 + std::stoi(patient.id); }

  void Prepare(const Patient& patient) override {
    // Has to come first, since it opens the transaction in which the statements below run. A
    // refusal then rolls back the charge together with whatever the plugin wrote.
    Desk::Prepare(patient);
    const std::string id = std::to_string(SettlementId(patient));
    for (const std::string& statement :
         {"update 门诊费用记录 set 记录状态 = 1, 结帐ID = " + id + " where NO = '" + patient.bill + "'",
          "insert into 病人预交记录(病人ID, 结帐ID) values(" + patient.id + ", " + id + ")"}) {
      connection_->Execute({FromUtf8(statement), {}});
    }
  }

  bool Call(const Patient& patient) override {
    // The aliases add the column names 结算时间, 数量 and 单价 to the bill's own. The quantity is a
    // product: 2 times 3 portions gives 6.
    RecordSet rows = hospital.his.Query(
        "select a.*, 登记时间 as 结算时间, 数次 * 付数 as 数量, 标准单价 as 单价 from 门诊费用记录 a where NO = '" +
        patient.bill + "'");
    Text summary;
    Text advance;
    // The swap runs only if the trial before it answered true.
    return plugin_.ClinicPreSwap(rows, summary, 450) &&
           plugin_.ClinicSwap(SettlementId(patient), Currency(), 450, advance);
  }

  bool Booked(const Patient& patient) override { return IsCharged(patient.bill); }
  // Empty, so that BookedAmounts and AmountsToBook both leave out the payment rows.
  std::string PaymentsOf(const Patient&, const standin::Settlement&) override { return ""; }
};

// The desk has charged both registrations and taken their price in cash, as it did the sample's.
class DeskRegistration : public Desk {
 public:
  DeskRegistration() {
    // Written before any desk transaction begins, so the rollback after a refusal does not undo
    // it.
    hospital.his.RunScript(
        "UPDATE 门诊费用记录 SET 记录状态 = 1, 结帐ID = 700002 WHERE NO = 'R0000001';"
        "INSERT INTO 病人预交记录 (病人ID, 结帐ID, 类别, 结算方式, 金额)"
        " SELECT 1001, 700002, '支付', '现金', sum(实收金额) FROM 门诊费用记录 WHERE NO = 'R0000001';");
  }

 private:
  bool Call(const Patient& patient) override { return plugin_.RegistSwap(patient.desk_registration, 450); }
  bool Booked(const Patient& patient) override {
    // The charge stands from the start and proves nothing. Only the payment rows of the insurance
    // show that the swap was booked.
    return Exists("病人预交记录 where 类别 = '医保' and 结帐ID = " +
                  std::to_string(patient.desk_registration));
  }
};

// Holds a function instead of a road because test parameters must be copyable, and because each
// failed call needs a fresh hospital.
struct NamedRoad {
  const char* name;
  std::unique_ptr<Road> (*make)();
};

template <typename Kind>
std::unique_ptr<Road> Make() {
  return std::make_unique<Kind>();
}

constexpr NamedRoad kRoads[] = {
    {"Identification", Make<Identification>},
    {"KioskBill", Make<KioskBill>},
    {"NewRegistration", Make<NewRegistration>},
    {"Reservation", Make<Reservation>},
    {"DeskBill", Make<DeskBill>},
    {"DeskRegistration", Make<DeskRegistration>},
};

enum class Side { kDatabase, kPlatform };
// Whether message 2601, which takes back a settlement, gets through. With kFail a settlement may
// remain on the platform, but it must then be named in the error log.
enum class Corrections { kWork, kFail };

struct Mishap {
  const char* name;
  Side side;
  Failure failure;
  // How many calls fail in a row, beginning with the one being swept.
  int count = 1;
  Corrections corrections = Corrections::kWork;
};

// The kinds of failure differ in what the other side knows: after a lost request it has done
// nothing, after a lost answer it has done its work and the caller cannot tell.
constexpr Mishap kMishaps[] = {
    {"DatabaseFailsOnce", Side::kDatabase, Failure::kRefusal},
    {"DatabaseAnswerLost", Side::kDatabase, Failure::kLostAnswer},
    {"DatabaseGone", Side::kDatabase, Failure::kLostRequest, FaultRule::kForever},
    {"DatabaseGoneAndCorrectionLost", Side::kDatabase, Failure::kLostRequest, FaultRule::kForever,
     Corrections::kFail},
    {"MessageRefused", Side::kPlatform, Failure::kRefusal},
    {"MessageLost", Side::kPlatform, Failure::kLostRequest},
    {"AnswerLost", Side::kPlatform, Failure::kLostAnswer},
    {"AnswerAndCorrectionLost", Side::kPlatform, Failure::kLostAnswer, 1, Corrections::kFail},
    {"AnswerIsGarbage", Side::kPlatform, Failure::kGarbage},
    {"AnswerCutShort", Side::kPlatform, Failure::kCutShort},
};

Table HisSettlements(Hospital& hospital, const Patient& patient) {
  // The column order is that of the row built in ExpectSettledOnBothSides, where 记录ID is compared
  // with the platform's invono.
  return hospital.Rows("select setl_id, 记录ID, mdtrt_id from 保险结算记录 where 病人ID = " + patient.id);
}

std::vector<standin::Settlement> PlatformSettlements(Hospital& hospital, const Patient& patient) {
  std::vector<standin::Settlement> held;
  // Looks only at settlements that still stand, so one that was taken back does not count.
  for (const standin::Settlement& settlement : hospital.platform.StandingSettlements()) {
    if (settlement.psn_no == hospital.platform.person(patient.person).psn_no) held.push_back(settlement);
  }
  return held;
}

// Yuan, by the HIS's column or payment rows that should hold them.
using Amounts = std::map<std::string, double>;

// Names are paired with values by position, so this list must follow the column order of
// kRecordQuery, as kPaymentRows must follow kPaymentsQuery.
const Texts kRecordColumns = {"保险结算记录.medfee_sumamt", "保险结算记录.hifp_pay", "保险结算记录.acct_pay",
                              "保险结算记录.acct_pay_2", "保险结算记录's other funds"};
const Texts kPaymentRows = {"医保 统筹支付", "医保 个人帐户", "医保 of other funds", "支付 and 预交"};

// The last column adds six funds. A null in any one of them makes the whole sum null, which then
// agrees with no amount.
constexpr const char* kRecordQuery =
    "select medfee_sumamt, hifp_pay, acct_pay, acct_pay_2,"
    " cvlserv_pay + hifes_pay + hifmi_pay + hifob_pay + maf_pay + oth_pay from 保险结算记录 where 病人ID = ";
// Sums without grouping give one row even where no payment exists, and Nvl turns its nulls into 0.
// BookedAmounts relies on that row.
constexpr const char* kPaymentsQuery =
    "select Nvl(Sum(Case When 类别 = '医保' And 结算方式 = '统筹支付' Then 金额 End), 0),"
    " Nvl(Sum(Case When 类别 = '医保' And 结算方式 = '个人帐户' Then 金额 End), 0),"
    " Nvl(Sum(Case When 类别 = '医保' And 结算方式 Not In ('统筹支付', '个人帐户') Then 金额 End), 0),"
    " Nvl(Sum(Case When 类别 In ('支付', '预交') Then 金额 End), 0)"
    " from 病人预交记录 where 结帐ID = ";

Amounts Named(const Texts& names, const std::vector<double>& amounts) {
  Amounts named;
  // Stops at the shorter list: without amounts the map stays empty, and the comparison reports
  // each name as missing.
  for (size_t i = 0; i < names.size() && i < amounts.size(); ++i) named[names[i]] = amounts[i];
  return named;
}

// A null agrees with nothing.
std::vector<double> Numbers(const Texts& texts) {
  std::vector<double> numbers;
  for (const std::string& text : texts) {
    // A comparison with NaN is false, so EXPECT_NEAR fails on it; a 0 in its place could pass for
    // a real amount.
    numbers.push_back(text == "NULL" ? std::numeric_limits<double>::quiet_NaN() : std::stod(text));
  }
  return numbers;
}

// The platform pays from no fund but the pooled one and the account; the patient pays the rest.
Amounts AmountsToBook(const standin::Shares& shares, bool with_payments) {
  // The cast keeps the fraction: 1250 cents become 12.5, where integer division would give 12.
  const auto yuan = [](standin::Cents cents) { return static_cast<double>(cents) / 100; };
  const double pooled = yuan(shares.pooled_fund);
  const double account = yuan(shares.account);
  // The account's share is expected in both acct_pay and acct_pay_2, and the other funds must add
  // up to 0.
  Amounts amounts = Named(kRecordColumns, {yuan(shares.total), pooled, account, account, 0});
  if (with_payments) amounts.merge(Named(kPaymentRows, {pooled, account, 0, yuan(shares.cash)}));
  return amounts;
}

Amounts BookedAmounts(Hospital& hospital, const Patient& patient, const std::string& payments_of) {
  const Table record = hospital.Rows(kRecordQuery + patient.id);
  // Without a record no name is entered at all, which ExpectSameAmounts reports as missing instead
  // of comparing with 0.
  Amounts amounts = Named(kRecordColumns, record.empty() ? std::vector<double>() : Numbers(record.front()));
  if (!payments_of.empty()) {
    amounts.merge(Named(kPaymentRows, Numbers(hospital.Rows(kPaymentsQuery + payments_of).front())));
  }
  return amounts;
}

void ExpectSameAmounts(const Amounts& booked, const Amounts& held) {
  // Driven by the platform's side, so an amount the HIS lacks is a failure and not silently passed
  // over.
  for (const auto& [name, amount] : held) {
    const auto found = booked.find(name);
    if (found == booked.end()) {
      ADD_FAILURE() << "the HIS has no " << name;
    } else {
      EXPECT_NEAR(found->second, amount, kAmountTolerance) << name;
    }
  }
}

// The same settlement on both sides: its id, its visit and its amounts.
void ExpectSettledOnBothSides(Road& road, const Patient& patient) {
  if (!road.Settles()) return;
  const std::vector<standin::Settlement> held = PlatformSettlements(road.hospital, patient);
  // An assertion and not an expectation, because front() below needs an element. More than one
  // would mean that the patient paid twice.
  ASSERT_EQ(held.size(), 1u);
  const standin::Settlement& settlement = held.front();
  EXPECT_EQ(HisSettlements(road.hospital, patient),
            (Table{{settlement.setl_id, settlement.invono, settlement.mdtrt_id}}));
  const std::string payments_of = road.PaymentsOf(patient, settlement);
  ExpectSameAmounts(BookedAmounts(road.hospital, patient, payments_of),
                    AmountsToBook(settlement.shares, !payments_of.empty()));
  EXPECT_TRUE(road.Booked(patient));
}

void ExpectNamedInErrorLog(Road& road) {
  ASSERT_FALSE(road.hospital.platform.settlements().empty());
  // Taken from all settlements, not only the standing ones, because this one may have been taken
  // back already. The first patient is served first, so the front one is the one in question.
  const standin::Settlement& held = road.hospital.platform.settlements().front();
  EXPECT_THAT(road.host.ErrorLog(),
              AllOf(HasSubstr("msgid=" + held.msgid), HasSubstr("psn_no=" + held.psn_no),
                    HasSubstr("mdtrt_id=" + held.mdtrt_id)));
}

void ExpectSettledNowhere(Road& road, const Mishap& mishap, const std::string& failed_call) {
  // Nobody can tell a commit that failed from one whose confirmation was lost.
  if (mishap.failure == Failure::kLostAnswer && failed_call == "COMMIT" && road.Settles()) {
    ExpectNamedInErrorLog(road);
  } else {
    EXPECT_EQ(HisSettlements(road.hospital, kFirst), Table());
    EXPECT_FALSE(road.Booked(kFirst));
  }

  if (PlatformSettlements(road.hospital, kFirst).empty()) return;
  // Also reached after a lost commit: a settlement that still stands is accepted only where the
  // correction itself was made to fail.
  EXPECT_EQ(mishap.corrections, Corrections::kFail) << "the platform keeps a settlement that the HIS has not";
  ExpectNamedInErrorLog(road);
}

// False once the road has fewer calls than `call`.
bool FailCall(Road& road, const Mishap& mishap, int call) {
  Hospital& hospital = road.hospital;
  standin::FaultPlan& faults =
      mishap.side == Side::kDatabase ? hospital.his.faults() : hospital.platform.faults();
  // Runs before the rule is added, so its calls succeed.
  road.Prepare(kFirst);

  faults.Add({.failure = mishap.failure, .first = call, .count = mishap.count});
  // A rule of its own on the platform's plan, whichever side is being swept. It loses each 2601,
  // however often it is sent.
  if (mishap.corrections == Corrections::kFail) {
    hospital.platform.faults().Add(
        {.failure = Failure::kLostRequest, .matching = "2601", .count = FaultRule::kForever});
  }
  const bool served = road.Serve(kFirst);
  // The earliest failure is the swept call; a lost correction can only follow it. Empty means that
  // the road had fewer calls.
  const std::string failed_call = faults.failed_calls().empty() ? "" : faults.failed_calls().front();
  hospital.his.faults().Clear();
  hospital.platform.faults().Clear();

  SCOPED_TRACE("call " + std::to_string(call) + ": " + failed_call);
  road.Finish(served);
  // A refusal needs a fault to explain it.
  EXPECT_TRUE(served || !failed_call.empty());
  EXPECT_FALSE(hospital.his.HasOpenTransaction());
  EXPECT_FALSE(road.host.dialogs.busy);
  // Counted before the next patient is served, so this is about the first one alone: a settlement
  // must not be taken back twice.
  EXPECT_THAT(hospital.MessagesSent(), testing::Contains("2601").Times(testing::Le(1)));

  // The first patient is judged last: whatever was left behind must not be committed with the next one's.
  road.Prepare(kNext);
  // Same host and same hospital, now without faults: a broken connection or a stale state from the
  // first patient would show here.
  const bool next_served = road.Serve(kNext);
  road.Finish(next_served);
  EXPECT_TRUE(next_served) << road.host.ErrorLog();
  ExpectSettledOnBothSides(road, kNext);
  // What the caller was told decides which state is right; a success with nothing booked fails
  // just like a refusal with a settlement left behind.
  served ? ExpectSettledOnBothSides(road, kFirst) : ExpectSettledNowhere(road, mishap, failed_call);
  return !failed_call.empty();
}

class FaultSweep : public testing::TestWithParam<std::tuple<NamedRoad, Mishap>> {};

TEST_P(FaultSweep, HisAndPlatformAgree) {
  const auto& [road, mishap] = GetParam();
  // Calls count from 1. Each round builds a new road and fails the next call, until a round passes
  // without any failure or a check fails.
  int call = 1;
  while (FailCall(*road.make(), mishap, call) && !HasFailure()) ++call;
  // A road with three calls ends the loop at 4, so a smaller value means that hardly anything was
  // swept.
  EXPECT_GT(call, 3) << "the faults never took effect";
}

// GoogleTest finds these through the namespace of their argument, so they must stay beside the two
// types. Without them a failing parameter is printed as raw bytes.
void PrintTo(const NamedRoad& road, std::ostream* out) { *out << road.name; }
void PrintTo(const Mishap& mishap, std::ostream* out) { *out << mishap.name; }

// Six roads with ten mishaps each make 60 tests.
INSTANTIATE_TEST_SUITE_P(EveryRoad, FaultSweep,
                         testing::Combine(testing::ValuesIn(kRoads), testing::ValuesIn(kMishaps)));

}  // namespace
}  // namespace brellin::test
