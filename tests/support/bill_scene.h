// A patient who has had the card read at a kiosk and is about to pay bills.
//
// The default bills, written from 00:01:00 on, come to 126.50: A0000001 with a drug (item 601, 2 for 50), two
// herbs (602, 30 for 15; 603, 6 for 24) and a material (604, 3 for 7.50), and A0000002 with a treatment (605,
// 1 for 30). The pooled fund pays 63.25, the personal account 31.62 and the patient 31.63.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/hospital.h"
#include "support/traces.h"

namespace brellin::test {

// A script that changes one of the hospital's insurance parameters.
inline std::string SetParameter(const std::string& name, const std::string& value) {
  return "UPDATE 保险参数 SET 参数值 = '" + value + "' WHERE 参数名 = '" + name + "';";
}

// A script that changes the fee rows of one charge item.
inline std::string SetFeeRow(int item, const std::string& assignments) {
  return "UPDATE 门诊费用记录 SET " + assignments + " WHERE 收费细目ID = " + std::to_string(item) + ";";
}

struct BillScene {
  // The script prepares the HIS. The journals start after the card reading.
  explicit BillScene(std::string_view script = "", const std::string& person = "employee") {
    hospital.his.RunScript(script);
    EXPECT_TRUE(kiosk.ReadCard(person).ok());
    hospital.ClearJournals();
  }

  Answer QuoteAndPay(const Params& overrides = {}) { return kiosk.PayBills(kiosk.QuoteBills(overrides)); }

  void FailMessage(FaultRule rule) { hospital.platform.faults().Add(std::move(rule)); }
  void FailStatement(FaultRule rule) { hospital.his.faults().Add(std::move(rule)); }

  // From now on the answers to `infno` have these members in their setlinfo.
  void EditSetlinfo(const std::string& infno, std::string_view members) {
    hospital.EditAnswers(infno, [members = Json::parse(members)](Json& answer) {
      answer["output"]["setlinfo"].update(members);
    });
  }

  Json Input(std::string_view infno) const { return hospital.LastRequest(infno)["input"]; }
  std::string visit_id() const { return hospital.platform.visits().back().mdtrt_id; }

  // Compares members, their order and their types. "$visit" stands for the last platform visit's id.
  void ExpectJson(const Json& actual, std::string_view expected) const {
    const Text with_id = Replace(FromUtf8(expected), u"$visit", FromUtf8(visit_id()));
    EXPECT_EQ(actual.dump(1), Json::parse(ToUtf8(with_id)).dump(1));
  }

  void ExpectNothingCharged() {
    EXPECT_EQ(hospital.Scalar("Select Count(*) From 门诊费用记录 Where 记录性质 = 1 And 记录状态 = 1"), "0");
    EXPECT_EQ(hospital.Scalar("Select Count(*) From 病人预交记录 Where 病人ID = 1001"), "0");
    EXPECT_EQ(hospital.Scalar("Select Count(*) From 保险结算记录"), "0");
    EXPECT_FALSE(hospital.his.HasOpenTransaction());
    EXPECT_TRUE(hospital.platform.StandingSettlements().empty());
  }

  Hospital hospital;
  Kiosk kiosk{hospital};
};

}  // namespace brellin::test
