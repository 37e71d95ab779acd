// What the cores do for callers other than the kiosk, which always starts afresh and passes one id.
#include "charges/bills.h"
#include "charges/pre_settlement_core.h"
#include "charges/settlement_core.h"
#include "foundation/operator.h"
#include "support/bill_scene.h"
#include "visit/call_context.h"
#include "visit/rollback.h"

namespace brellin::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// The cores on a gateway of their own, for the patient whose card the scene's kiosk has read.
struct CoreScene : BillScene {
  // The gateway has a connection of its own, opened with the kiosk's connection string. It comes
  // first because the two calls after it work on that gateway.
  CoreScene() {
    gateway.his.Connection()->Open(
        kiosk.settings.ReadProtected(Settings::kOwnSection, Settings::kConnectionString));
    GetUserInfo(gateway.his, gateway.logs);
    LoadCallContext(gateway, u"1001");
  }

  // Clears the journals first, so that a test sees this call's messages alone. The steps are a
  // member and outlive the call: a second call finds what the first one uploaded.
  bool PreSettle(Text str结算方式 = u"") {
    hospital.ClearJournals();
    StartVisitRecord(gateway, 1001, 450);
    RecordSet fee_rows = charges::LoadFeeRows(gateway, {u"1001", u"A0000002"});
    return charges::门诊虚拟结算_YNZHYB(gateway, steps, fee_rows, str结算方式, 450);
  }

  // Needs an earlier PreSettle. The transaction is committed even when the settlement yields
  // nothing, and the result tells the two apart.
  bool Settle(const Text& strAdvance, bool his_1026) {
    hospital.ClearJournals();
    gateway.his_version.gblnHis1026 = his_1026;
    Correction correction(gateway);
    gateway.his.Connection()->Begin();
    const bool settled =
        charges::门诊结算_YNZHYB(gateway, {102, Currency(), 450, strAdvance}, correction).has_value();
    gateway.his.Connection()->Commit();
    return settled;
  }

  Gateway gateway{kiosk.ports};
  VisitSteps steps;
};

TEST(Cores, WithoutADiagnosisOnlyARegistrationSkipsTheVisitInformation) {
  CoreScene registration;
  EXPECT_TRUE(registration.PreSettle(u"挂号"));
  EXPECT_EQ(registration.hospital.MessagesSent(), (Texts{"2201", "2204", "2206"}));

  // A scene of its own, so that the registration's steps do not carry over. Here 2203 is sent,
  // with an empty list of diagnoses.
  CoreScene bill;
  EXPECT_TRUE(bill.PreSettle());
  EXPECT_EQ(bill.Input("2203")["diseinfo"].dump(), "[]");
}

TEST(Cores, EarlierUploadIsCancelledUnderTheNewVisitWhateverThePlatformSays) {
  CoreScene scene;
  scene.PreSettle();
  // The first call's upload is still in the steps, so the second sends 2205 before its own 2204.
  // The refusal must not stop it.
  scene.FailMessage({Failure::kRefusal, "2205"});
  EXPECT_TRUE(scene.PreSettle());
  EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"2201", "2203", "2205", "2204", "2206"}));
  EXPECT_EQ(scene.Input("2205")["data"]["mdtrt_id"], scene.visit_id());
}

TEST(Cores, RollbackThatCannotBuildItsMessageLeavesEverythingForTheNextTry) {
  CoreScene scene;
  scene.PreSettle();
  const auto roll_back = [&] {
    scene.hospital.ClearJournals();
    CancelInsureVisit(scene.gateway, scene.steps, 1001, 450);
    return scene.hospital.MessagesSent();
  };
  const Texts clean_up = {"qv_就诊登记记录_DELETE", "Qv_YN_平台参保信息_Delete", "Qv_YN_平台参保身份_Delete",
                          "Qv_YN_平台就诊信息_Delete"};

  // The failure strikes once. The first try then sends nothing and deletes nothing, and the second
  // does the whole rollback.
  scene.FailStatement({.matching = "Get_Current_Date"});
  EXPECT_THAT(roll_back(), IsEmpty());
  EXPECT_THAT(scene.hospital.ProceduresCalled(), IsEmpty());

  EXPECT_EQ(roll_back(), (Texts{"2205", "2202"}));
  EXPECT_EQ(scene.hospital.ProceduresCalled(), clean_up);

  // With both cancellations done, a further try has nothing for the platform but repeats the
  // clean-ups of the HIS.
  EXPECT_THAT(roll_back(), IsEmpty());
  EXPECT_EQ(scene.hospital.ProceduresCalled(), clean_up);
}

TEST(Cores, EachListedIdGetsARecordAndOnlyTheOwnOneTheAmounts) {
  const Texts own = {"102", "S", "30", "15"};
  // Three ids give three records when his_1026 is set, of which 102 alone carries the 30 and 15.
  // Without it "101,102" leaves 102's record only, as do the texts whose first part does not list
  // 102.
  const struct {
    Text strAdvance;
    bool his_1026;
    Table records;
  } cases[] = {
      {u"101,102,103|现金|5", true, {{"101", "0", "0", "0"}, own, {"103", "0", "0", "0"}}},
      {u"101,102", false, {own}},
      {u"5|101", true, {own}},
      {u"现金|101", true, {own}},
      {u"", true, {own}},
  };
  for (const auto& [strAdvance, his_1026, records] : cases) {
    SCOPED_TRACE(ToUtf8(strAdvance));
    CoreScene scene;
    scene.PreSettle();
    scene.EditSetlinfo("2207", R"({"setl_id": "S"})");
    ASSERT_TRUE(scene.Settle(strAdvance, his_1026));

    EXPECT_EQ(scene.hospital.Rows("Select 记录ID, setl_id, medfee_sumamt, hifp_pay From 保险结算记录"),
              records);
    const Table reconciliation = {{"102", "统筹支付|15||个人帐户|7.5"}};
    EXPECT_EQ(scene.hospital.Rows("Select * From 医保核对表"), his_1026 ? reconciliation : Table());
  }
}

TEST(Cores, MalformedIdListFailsBeforeAnythingIsSent) {
  CoreScene scene;
  scene.PreSettle();
  // The list is read even with his_1026 off: "12ab" is no number and raises error 13. Settle has
  // cleared the journals, so the pre-settlement's messages do not count here.
  EXPECT_FALSE(scene.Settle(u"12ab|", false));
  EXPECT_THAT(scene.kiosk.dialogs.Texts(),
              ElementsAre(StartsWith("错误模块：门诊结算_YNZHYB\r\n错误号：13\r\n")));
  EXPECT_THAT(scene.hospital.MessagesSent(), IsEmpty());
}

}  // namespace
}  // namespace brellin::test
