#include <unistd.h>

#include <filesystem>

#include "his_fixture.h"

namespace brellin::standin {
namespace {

constexpr std::string_view kBalances = "select 预交余额 from 病人余额 order by 病人id";

class HisConnection : public HisFixture {
 protected:
  static Command SetBalance(int32_t patient, int32_t balance) {
    return Sql("update 病人余额 a set a.预交余额 = ? where 病人id = ?", {balance, patient});
  }
};

TEST_F(HisConnection, RefusesCallsOutOfOrder) {
  EXPECT_NE(FailureOf([&] { connection->Commit(); }), "no failure");
  EXPECT_NE(FailureOf([&] { connection->Rollback(); }), "no failure");
  connection->Begin();
  EXPECT_NE(FailureOf([&] { connection->Begin(); }), "no failure");
  connection = his.NewConnection();
  EXPECT_EQ(FailureOf([&] { connection->Query(Sql(kBalances)); }), "3704");
  EXPECT_EQ(FailureOf([&] { connection->Open(u""); }), "ORA-01017");
}

TEST_F(HisConnection, InterleavedTransactionsStayApart) {
  const auto other = Connect();
  connection->Begin();
  other->Begin();
  EXPECT_EQ(connection->Execute(SetBalance(1001, 1)), 1);
  other->Execute(SetBalance(1002, 2));
  EXPECT_EQ(Show(connection->Query(Sql(kBalances))), "1;5");
  EXPECT_EQ(Show(other->Query(Sql(kBalances))), "200;2");
  EXPECT_EQ(Committed(kBalances), "200;5");

  connection->Commit();
  EXPECT_EQ(Show(other->Query(Sql(kBalances))), "1;2");
  other->Rollback();
  EXPECT_EQ(Committed(kBalances), "1;5");
  EXPECT_FALSE(his.HasOpenTransaction());
}

TEST_F(HisConnection, OnlyOneOfTwoTransactionsTakesARow) {
  const Command take =
      Sql("update 临床出诊序号控制 set 挂号状态 = 5 where 记录id = 1011 and 序号 = 1 and 挂号状态 = 0");
  connection->Begin();
  connection->Execute(take);
  EXPECT_EQ(Connect()->Execute(take), 1);
  EXPECT_EQ(FailureOf([&] { connection->Commit(); }), "ORA-08177");
}

TEST_F(HisConnection, ADiscardedTransactionLeavesOnlyItsSequenceValuesUsed) {
  constexpr std::string_view kDraw = "select 病人结帐记录_Id.Nextval, Nextno(12) from dual";
  connection->Begin();
  connection->Execute(SetBalance(1001, 1));
  EXPECT_EQ(Show(connection->Query(Sql(kDraw))), "800001,'G0000001'");
  EXPECT_TRUE(his.HasOpenTransaction());
  connection.reset();
  EXPECT_EQ(Committed(kBalances), "200;5");
  EXPECT_EQ(Committed(kDraw), "800002,'G0000002'");
}

TEST_F(HisConnection, OnlyALostAnswerDoesTheWork) {
  his.faults().Add({.failure = Failure::kRefusal, .matching = "update"});
  EXPECT_EQ(FailureOf([&] { connection->Execute(SetBalance(1001, 1)); }), "ORA-20101");
  his.faults().Add({.failure = Failure::kLostRequest, .matching = "update"});
  EXPECT_EQ(FailureOf([&] { connection->Execute(SetBalance(1001, 1)); }), "ORA-03113");

  his.faults().Add({.failure = Failure::kLostAnswer, .matching = "COMMIT"});
  connection->Begin();
  connection->Execute(SetBalance(1002, 2));
  EXPECT_EQ(FailureOf([&] { connection->Commit(); }), "ORA-03113");
  EXPECT_EQ(Committed(kBalances), "200;2");
}

TEST_F(HisConnection, ADroppedConnectionLooksOpenAndFails) {
  connection->Begin();
  connection->Execute(SetBalance(1001, 1));
  his.DropConnections();
  EXPECT_TRUE(connection->IsOpen());
  EXPECT_EQ(FailureOf([&] { connection->Commit(); }), "ORA-03113");
  EXPECT_EQ(Show(Connect()->Query(Sql(kBalances))), "200;5");
}

TEST_F(HisConnection, AnObserverActsBeforeTheStatement) {
  his.SetObserver([&](const Command&) {
    his.SetObserver(nullptr);
    Connect()->Execute(SetBalance(1001, 1));
  });
  EXPECT_EQ(Show(connection->Query(Sql(kBalances))), "1;5");
}

TEST_F(HisConnection, AFileIsFilledOnceAndKept) {
  const std::string file = testing::TempDir() + "his-" + std::to_string(getpid()) + ".db";
  HisDatabase({.file = file}).RunScript("UPDATE 病人余额 SET 预交余额 = 7 WHERE 病人ID = 1001");
  EXPECT_EQ(Show(HisDatabase({.file = file}).Query(kBalances)), "7;5");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace brellin::standin
