// Which number BDRGH001 takes, alone and in a race with another kiosk.
#include "registration_test.h"

namespace brellin::test {
namespace {

const std::string kLockStatement = "Update 临床出诊序号控制";
const Params kRivalsPatient = {{"patid", "1004"}, {"zfjsbz", "1"}};

using NumberLock = RegistrationTest;

// Numbers 1 and 2 get a state and are taken, while a NULL state counts as free. Number 9 ends
// first but loses to 3, so the number decides and not the time.
TEST_F(NumberLock, MarksTheLowestFreeNumberOfTheDay) {
  // Number 3 has no state at all, and number 9 is the first to end.
  Script(
      "UPDATE 临床出诊序号控制 SET 挂号状态 = iif(序号 = 3, NULL, 序号) WHERE 记录ID = 1012 AND 序号 <= 3;"
      "UPDATE 临床出诊序号控制 SET 终止时间 = '2025-03-25 08:00:00' WHERE 记录ID = 1012 AND 序号 = 9;"
      "UPDATE V$session SET Terminal = 'HALL-7'");

  const Answer quote = kiosk.QuoteRegistration({{"sj", "2025-03-25"}});

  EXPECT_EQ(quote["hx"], "3");
  EXPECT_EQ(quote["jlid"], "1012");
  EXPECT_EQ(hospital.Rows("Select 记录ID, 序号, 锁号时间, 操作员姓名, 工作站名称, 备注 From 临床出诊序号控制"
                          " Where 挂号状态 = 5"),
            (Table{{"1012", "3", "2025-03-24 09:05:07", "自助机", "HALL-7", "自助机锁号"}}));
}

TEST_F(NumberLock, APeriodSkipsTheNumbersThatEndBeforeIt) {
  Script("UPDATE 临床出诊序号控制 SET 终止时间 = datetime(开始时间, '10 minutes')");

  // Number 3 is the first whose end is late enough for this period. In the next request, one
  // second past 09:40 is enough to leave no number at all.
  EXPECT_EQ(kiosk.QuoteRegistration({{"sjd", "08:20:00-08:30:00"}})["hx"], "3");
  EXPECT_THAT(kiosk.QuoteRegistration({{"sjd", "09:30:00-09:40:01"}}),
              IsRefusal("未找到号源信息，传入排班序号为【101】！"));
}

TEST_F(NumberLock, NumberZeroMeansThatTheClinicIsFull) {
  // Zero sorts below every other number, so it is met first and ends the search although higher
  // numbers are still free.
  Script("UPDATE 临床出诊序号控制 SET 序号 = 0 WHERE 记录ID = 1011 AND 序号 = 10");

  EXPECT_THAT(kiosk.QuoteRegistration(kSelfPay), IsRefusal("该安排的号已挂完！"));
  EXPECT_THAT(LockedNumbers(), IsEmpty());
}

TEST_F(NumberLock, TheLoserOfARaceTakesTheNextNumber) {
  Kiosk rival(hospital);
  Answer rivals_quote;
  // The rival's whole quote runs after this kiosk has picked number 1 but before it locks it. The
  // lock then finds the number taken, and the search starts again.
  Before(kLockStatement, [&] { rivals_quote = rival.QuoteRegistration(kRivalsPatient); });

  const Answer quote = kiosk.QuoteRegistration();

  EXPECT_EQ(rivals_quote["hx"], "1");
  EXPECT_EQ(quote["hx"], "2");
  EXPECT_EQ(LockedNumbers(), (Table{{"1011", "1"}, {"1011", "2"}}));
  EXPECT_TRUE(kiosk.Register(quote).ok());
  EXPECT_TRUE(rival.Register(rivals_quote).ok());
}

TEST_F(NumberLock, TheLoserOfTheLastNumberIsRefusedAndLeavesItToTheWinner) {
  Script("UPDATE 临床出诊序号控制 SET 挂号状态 = 1 WHERE 记录ID = 1011 AND 序号 < 10");
  Kiosk rival(hospital);
  Answer rivals_quote;
  Before(kLockStatement, [&] { rivals_quote = rival.QuoteRegistration(kRivalsPatient); });

  EXPECT_THAT(kiosk.QuoteRegistration(), IsRefusal("当日挂号锁号失败！"));
  EXPECT_EQ(rivals_quote["hx"], "10");
  // Failing to get a number withdraws nothing from the platform: the newest visit stays
  // pre-settled.
  EXPECT_EQ(hospital.platform.visits().back().stage, standin::Visit::Stage::kPreSettled);
}

TEST_F(NumberLock, GivesUpOnANumberThatStaysFreeButCannotBeLocked) {
  // The trigger makes each lock change no row without raising an error. The number still looks
  // free, so retrying without a limit would never end.
  Script("CREATE TRIGGER 不许锁号 BEFORE UPDATE ON 临床出诊序号控制 BEGIN SELECT RAISE(IGNORE); END");

  EXPECT_THAT(kiosk.QuoteRegistration(kSelfPay), IsRefusal("当日挂号锁号失败！"));
}

TEST_F(NumberLock, StaysWhenALaterStepFails) {
  // Strikes after the number was locked. The quote fails, but the lock is kept.
  hospital.his.faults().Add({.matching = "预交余额"});

  EXPECT_EQ(kiosk.QuoteRegistration({{"czksfbz", "1"}}).code, "1");
  EXPECT_EQ(LockedNumbers(), (Table{{"1011", "1"}}));
}

}  // namespace
}  // namespace brellin::test
