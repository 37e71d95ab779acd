/*
 * Fills the gateway's visit, settlement, fund split and card records with distinct values, then
 * checks what saving sends to the stored procedures and what clearing leaves behind. Saved records
 * are read back from the journal of procedure calls, as text in argument order. The clearing and
 * identification tests both use Cleared to see which records have been emptied.
 */
#include "gateway/insure_records.h"

#include "gateway_fixture.h"

namespace brellin::test {
namespace {

using testing::IsEmpty;

Currency Yuan(double amount) { return Currency::FromDouble(amount); }

class InsureRecords : public ConnectedGateway {
 protected:
  // Where it can, a field holds its position among the procedure's arguments.
  InsureRecords() {
    // clang-format off
    gateway.gtypVisitRecord = {
        .险类 = 450, .病人ID = 1001, .Key3 = 3, .结算时间 = ToDateTime(u"2025-03-23 10:38:59"), .Value5 = 5,
        .医疗类别 = u"6", .Value7 = Yuan(7), .Value8 = 8, .诊断 = u"Z01|Crohn's", .诊断2 = u"10", .凭证 = u"11",
        .ipt_otp_no = u"12", .mdtrt_id = u"13", .病人信息 = u"14", .个人编号 = u"53000001",
        .awaits_settlement = true};
    // Arguments 27 and 34 have no field here; the test expects the computer's name and the
    // server's time in those places. The 0.06 shows that a fraction keeps its leading zero, and
    // 3'2 that a quote arrives unchanged.
    gateway.gtypSettleRecord = {
        .性质 = 1, .记录ID = 2, .险类 = 3, .病人ID = 4, .年度 = 5,
        .acct_pay = Yuan(0.06), .hifes_pay = Yuan(7), .maf_pay = Yuan(8), .hifob_pay = Yuan(9), .Value10 = 10,
        .acct_pay_2 = Yuan(11), .oth_pay = Yuan(12), .act_pay_dedc = Yuan(13), .medfee_sumamt = Yuan(14),
        .fulamt_ownpay_amt = Yuan(15), .preselfpay_amt = Yuan(16), .inscp_scp_amt = Yuan(17),
        .hifp_pay = Yuan(18), .cvlserv_pay = Yuan(19), .overlmt_selfpay = Yuan(20), .hifmi_pay = Yuan(21),
        .setl_id = u"22", .Value23 = 23, .Value24 = 24, .Text25 = u"25", .差异标志 = 26,
        .Text28 = u"28", .Text29 = u"29", .Text30 = u"30", .Value31 = 31, .Text32 = u"3'2", .Text33 = u"33"};
    // clang-format on
    gateway.gtypFundSplit = {{.统筹支付 = 1, .医院负担 = 2, .余额 = 3}, 4};
    gateway.gtypFundSplitFinal = {.统筹支付 = 5, .医院负担 = 6, .余额 = 7};
    gateway.gtypCardIdentity.社保卡令牌 = u"TOKEN";
  }

  // The keys of the records that have lost their values.
  Texts Cleared() const {
    // One field stands for each record, so the fixture must give it a value that is neither empty
    // nor zero. The order of the keys matters too, because the tests compare whole lists.
    Texts keys;
    if (gateway.gtypSettleRecord.setl_id.empty()) keys.push_back("保险结算记录");
    if (gateway.gtypVisitRecord.mdtrt_id.empty()) keys.push_back("就诊登记记录");
    if (gateway.gtypFundSplit.统筹支付 == 0) keys.push_back("预结算方式");
    if (gateway.gtypFundSplitFinal.统筹支付 == 0) keys.push_back("正式结算方式");
    if (gateway.gtypCardIdentity.社保卡令牌.empty()) keys.push_back("身份认证信息");
    return keys;
  }
};

TEST_F(InsureRecords, TheVisitIsSavedWithoutItsPersonNumber) {
  EXPECT_TRUE(SaveInsureRecord(gateway, u"就诊登记记录"));
  EXPECT_EQ(hospital.CallsOf("qv_就诊登记记录_UPDATE"),
            (Table{{"450", "1001", "3", "2025-03-23 10:38:59", "5", "6", "7", "8", "Z01|Crohn's", "10", "11",
                    "12", "13", "14"}}));
}

TEST_F(InsureRecords, TheSettlementIsSavedWithTheComputersNameAndTheServersTime) {
  EXPECT_TRUE(SaveInsureRecord(gateway, u"保险结算记录"));
  // clang-format off
  EXPECT_EQ(hospital.CallsOf("qv_yn_保险结算记录_insert"), (Table{{
      "1", "2", "3", "4", "5", "0.06", "7", "8", "9", "10",
      "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
      "21", "22", "23", "24", "25", "26", "KIOSK-01", "28", "29", "30",
      "31", "3'2", "33", "2025-03-24 09:05:07"}}));
  // clang-format on
}

TEST_F(InsureRecords, NoOtherRecordIsSavedAndADatabaseErrorIsTheCallers) {
  // This key can be cleared but not saved, and it is turned down before any command is sent.
  EXPECT_FALSE(SaveInsureRecord(gateway, u"预结算方式"));
  EXPECT_THAT(hospital.commands, IsEmpty());

  // The transaction begins before the fault is set, so the fault is left for the save. The
  // negative number marks the database's own error, and the transaction stays open for the caller
  // to end.
  gateway.his.Connection()->Begin();
  hospital.his.faults().Add({});
  EXPECT_LT(ErrorOf([&] { SaveInsureRecord(gateway, u"就诊登记记录"); }).number, 0);
  EXPECT_TRUE(hospital.his.HasOpenTransaction());
}

TEST_F(InsureRecords, AKeyClearsItsOwnRecordButForTheFieldsThatOutliveAVisit) {
  // An unknown key clears nothing, so the first comparison in the loop is with an empty list.
  ClearInsureRecord(gateway, u"其他");
  Texts cleared;
  for (const char* key : {"保险结算记录", "就诊登记记录", "预结算方式", "正式结算方式", "身份认证信息"}) {
    // Comparing before each clearing proves that the previous key emptied its own record and no
    // other.
    EXPECT_EQ(Cleared(), cleared);
    ClearInsureRecord(gateway, FromUtf8(key));
    cleared.push_back(key);
  }
  EXPECT_EQ(Cleared(), cleared);

  EXPECT_FALSE(gateway.gtypVisitRecord.awaits_settlement);
  EXPECT_EQ(gateway.gtypVisitRecord.结算时间.ToText(), u"2025-03-23 10:38:59");
  EXPECT_EQ(gateway.gtypVisitRecord.个人编号, u"53000001");
  // Clearing a fund split is partial: the payment and the balance go to zero, while the hospital's
  // share of 2 and the total of 4 stay.
  EXPECT_EQ(gateway.gtypFundSplit.余额, 0);
  EXPECT_EQ(gateway.gtypFundSplit.医院负担, 2);
  EXPECT_EQ(gateway.gtypFundSplit.医疗费总额, 4);
  EXPECT_EQ(gateway.gtypFundSplitFinal.医院负担, 6);
}

TEST_F(InsureRecords, IdentificationForgetsTheVisitButNotThePerson) {
  gateway.steps = {true, true, true, true};
  gateway.context.gstr个人编号 = u"53000001";
  for (RecordSet* rows : {&gateway.person_rows.grsInsuInfo, &gateway.person_rows.grsIdetInfo}) {
    rows->Append({});
  }

  EXPECT_EQ(身份标识_YNZHYB(gateway), u"");
  // The card's record is missing from this list because its token survives identification.
  EXPECT_EQ(Cleared(), (Texts{"保险结算记录", "就诊登记记录", "预结算方式", "正式结算方式"}));
  EXPECT_THAT(gateway.steps, testing::FieldsAre(false, false, false, false));
  EXPECT_TRUE(RecordIsEmpty(gateway.person_rows.grsInsuInfo));
  EXPECT_TRUE(RecordIsEmpty(gateway.person_rows.grsIdetInfo));
  EXPECT_EQ(gateway.context.gstr个人编号, u"53000001");
}

}  // namespace
}  // namespace brellin::test
