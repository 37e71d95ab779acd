// Fails every call to the outside in turn, on every road that moves money, and checks that the HIS and the
// platform still agree.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "foundation/error.h"
#include "support/hospital.h"

namespace brellin::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

struct Patient {
  std::string person;
  std::string id;
  std::string bill;
  std::string reservation;
  std::string reserved_number;
  int32_t desk_registration;  // Its 结帐ID.
};

const Patient kFirst = {"employee", "1001", "A0000001", "R0000001", "1", 700002};
const Patient kNext = {"resident", "1002", "A0000003", "R0000002", "2", 700001};

// One thread of a host, in a hospital of its own.
class Road {
 public:
  virtual ~Road() = default;

  // What has to happen before the faults begin, and after they are lifted.
  virtual void Prepare(const Patient& patient) { ASSERT_TRUE(host.ReadCard(patient.person).ok()); }
  virtual void Finish(bool /*served*/) {}

  // Whether the caller was told of a success.
  virtual bool Serve(const Patient& patient) = 0;

  // Whether the HIS has committed what the patient paid for.
  virtual bool Booked(const Patient& patient) = 0;

  virtual bool Settles() const { return true; }

  Hospital hospital;
  Kiosk host{hospital};

 protected:
  static bool Succeeded(const Answer& answer) {
    EXPECT_TRUE(answer.well_formed) << answer;
    return answer.ok();
  }

  bool Exists(const std::string& rows) { return hospital.Scalar("select count(*) from " + rows) != "0"; }
  bool IsCharged(const std::string& bill) {
    return Exists("门诊费用记录 where 记录状态 = 1 and NO = '" + bill + "'");
  }
};

// From the thread's very first request, so that connecting and signing in are swept too.
class Identification : public Road {
  void Prepare(const Patient&) override {}
  bool Serve(const Patient& patient) override {
    return Succeeded(host.ReadCard(&patient == &kFirst ? "newcomer" : patient.person));
  }
  void Finish(bool served) override {
    const bool created = Exists("病人信息 where 病人ID = 2001");
    EXPECT_EQ(Exists("保险帐户 where 病人ID = 2001"), created);
    EXPECT_EQ(Exists("帐户年度信息 where 病人ID = 2001"), created);
    EXPECT_TRUE(!served || Exists("自助机智慧医保数据"));
  }
  bool Booked(const Patient&) override { return false; }
  bool Settles() const override { return false; }
};

class KioskBill : public Road {
  bool Serve(const Patient& patient) override {
    const Answer quote = host.QuoteBills({{"patid", patient.id}, {"cfxhhj", patient.bill}});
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
    return Exists("病人挂号记录 where 号别 = '101' and 病人ID = " + patient.id);
  }
};

class Reservation : public Road {
  bool Serve(const Patient& patient) override {
    const Answer quote =
        host.QuoteRegistration({{"patid", patient.id}, {"hm", "103"}, {"yyxh", patient.reservation}});
    return Succeeded(quote) &&
           Succeeded(
               host.Register(quote, {{"hm", "103"}, {"hx", patient.reserved_number}, {"jlid", "1031"}}));
  }
  bool Booked(const Patient& patient) override { return IsCharged(patient.reservation); }
};

// The HIS opens a transaction around the plugin's members, and commits it when they answer true.
class Desk : public Road {
 protected:
  void Prepare(const Patient& patient) override {
    ASSERT_TRUE(Kiosk(hospital).ReadCard(patient.person).ok());
    if (!connection_->IsOpen()) {
      connection_->Open(u"desk");
      plugin_.CreateComponents();
      ASSERT_TRUE(plugin_.InitInsure(connection_, 450));
    }
    connection_->Begin();
  }

  bool Serve(const Patient& patient) override {
    try {
      return Call(patient);
    } catch (const Error&) {
      return false;  // The HIS gets a COM error.
    }
  }

  void Finish(bool served) override { served ? connection_->Commit() : connection_->Rollback(); }

  virtual bool Call(const Patient& patient) = 0;

  std::shared_ptr<DatabaseConnection> connection_ = hospital.his.NewConnection();
  Plugin plugin_ = host.library.plugin();
};

class DeskBill : public Desk {
  static int32_t SettlementId(const Patient& patient) { return 900000 + std::stoi(patient.id); }

  void Prepare(const Patient& patient) override {
    Desk::Prepare(patient);
    const std::string id = std::to_string(SettlementId(patient));
    for (const std::string& statement :
         {"update 门诊费用记录 set 记录状态 = 1, 结帐ID = " + id + " where NO = '" + patient.bill + "'",
          "insert into 病人预交记录(病人ID, 结帐ID) values(" + patient.id + ", " + id + ")"}) {
      connection_->Execute({FromUtf8(statement), {}});
    }
  }

  bool Call(const Patient& patient) override {
    RecordSet rows = hospital.his.Query(
        "select a.*, 登记时间 as 结算时间, 数次 * 付数 as 数量, 标准单价 as 单价 from 门诊费用记录 a where NO = '" +
        patient.bill + "'");
    Text summary;
    Text advance;
    return plugin_.ClinicPreSwap(rows, summary, 450) &&
           plugin_.ClinicSwap(SettlementId(patient), Currency(), 450, advance);
  }

  bool Booked(const Patient& patient) override { return IsCharged(patient.bill); }
};

class DeskRegistration : public Desk {
 public:
  DeskRegistration() {
    hospital.his.RunScript("UPDATE 门诊费用记录 SET 记录状态 = 1, 结帐ID = 700002 WHERE NO = 'R0000001'");
  }

 private:
  bool Call(const Patient& patient) override { return plugin_.RegistSwap(patient.desk_registration, 450); }
  bool Booked(const Patient& patient) override {
    return Exists("病人预交记录 where 类别 = '医保' and 结帐ID = " +
                  std::to_string(patient.desk_registration));
  }
};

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
enum class Corrections { kWork, kFail };

struct Mishap {
  const char* name;
  Side side;
  Failure failure;
  int count = 1;
  Corrections corrections = Corrections::kWork;
};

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
  return hospital.Rows(
      "select setl_id, medfee_sumamt * 100, hifp_pay * 100, acct_pay * 100 from 保险结算记录 where 病人ID = " +
      patient.id);
}

Table PlatformSettlements(Hospital& hospital, const Patient& patient) {
  Table table;
  for (const standin::Settlement& held : hospital.platform.StandingSettlements()) {
    if (held.psn_no != hospital.platform.person(patient.person).psn_no) continue;
    table.push_back({held.setl_id, std::to_string(held.shares.total), std::to_string(held.shares.pooled_fund),
                     std::to_string(held.shares.account)});
  }
  return table;
}

void ExpectSettledOnBothSides(Road& road, const Patient& patient) {
  if (!road.Settles()) return;
  const Table held = PlatformSettlements(road.hospital, patient);
  EXPECT_EQ(held.size(), 1);
  EXPECT_EQ(HisSettlements(road.hospital, patient), held);
  EXPECT_TRUE(road.Booked(patient));
}

void ExpectNamedInErrorLog(Road& road) {
  ASSERT_FALSE(road.hospital.platform.settlements().empty());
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
  EXPECT_EQ(mishap.corrections, Corrections::kFail) << "the platform keeps a settlement that the HIS has not";
  ExpectNamedInErrorLog(road);
}

// False once the road has fewer calls than `call`.
bool FailCall(Road& road, const Mishap& mishap, int call) {
  Hospital& hospital = road.hospital;
  standin::FaultPlan& faults =
      mishap.side == Side::kDatabase ? hospital.his.faults() : hospital.platform.faults();
  road.Prepare(kFirst);

  faults.Add({.failure = mishap.failure, .first = call, .count = mishap.count});
  if (mishap.corrections == Corrections::kFail) {
    hospital.platform.faults().Add(
        {.failure = Failure::kLostRequest, .matching = "2601", .count = FaultRule::kForever});
  }
  const bool served = road.Serve(kFirst);
  const std::string failed_call = faults.failed_calls().empty() ? "" : faults.failed_calls().front();
  hospital.his.faults().Clear();
  hospital.platform.faults().Clear();

  SCOPED_TRACE("call " + std::to_string(call) + ": " + failed_call);
  road.Finish(served);
  EXPECT_TRUE(served || !failed_call.empty());
  EXPECT_FALSE(hospital.his.HasOpenTransaction());
  EXPECT_FALSE(road.host.dialogs.busy);
  EXPECT_THAT(hospital.MessagesSent(), testing::Contains("2601").Times(testing::Le(1)));

  // The first patient is judged last: whatever was left behind must not be committed with the next one's.
  road.Prepare(kNext);
  const bool next_served = road.Serve(kNext);
  road.Finish(next_served);
  EXPECT_TRUE(next_served) << road.host.ErrorLog();
  ExpectSettledOnBothSides(road, kNext);
  served ? ExpectSettledOnBothSides(road, kFirst) : ExpectSettledNowhere(road, mishap, failed_call);
  return !failed_call.empty();
}

class FaultSweep : public testing::TestWithParam<std::tuple<NamedRoad, Mishap>> {};

TEST_P(FaultSweep, HisAndPlatformAgree) {
  const auto& [road, mishap] = GetParam();
  int call = 1;
  while (FailCall(*road.make(), mishap, call) && !HasFailure()) ++call;
  EXPECT_GT(call, 3) << "the faults never took effect";
}

void PrintTo(const NamedRoad& road, std::ostream* out) { *out << road.name; }
void PrintTo(const Mishap& mishap, std::ostream* out) { *out << mishap.name; }

INSTANTIATE_TEST_SUITE_P(EveryRoad, FaultSweep,
                         testing::Combine(testing::ValuesIn(kRoads), testing::ValuesIn(kMishaps)));

}  // namespace
}  // namespace brellin::test
