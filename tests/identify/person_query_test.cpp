/*
 * Identifies persons by card and checks what the platform's answer to message 1101 leaves behind:
 * rows in two HIS tables and the record sets in gateway.person_rows. Some tests call
 * IdentifyInsured directly, others go through a whole card reading at the kiosk to see the refusal
 * and its dialog. The insurances are stored before coverage is judged, and the identities are
 * touched only after that. Tests shape the answer by changing the person or by editing the JSON on
 * its way.
 */
#include "identify/person_query.h"

#include "foundation/operator.h"
#include "identification.h"
#include "identify/insurance_credential.h"
#include "support/raises.h"

namespace brellin::test {
namespace {

class PersonQuery : public Identification {
 protected:
  // The order matters: the user's data is read over the connection opened just before.
  PersonQuery() {
    gateway.his.Connection()->Open(u"sample");
    GetUserInfo(gateway.his, gateway.logs);
  }

  void Identify(const std::string& person) {
    hospital.platform.StandAtReader(person);
    IdentifyInsured(gateway, Credential::kCard);
  }

  // The column names, then the rows.
  static Table Contents(RecordSet rows) {
    // Starts with one empty row for the column names, so a set without records still gives a table
    // of one row.
    Table table(1);
    for (const RecordSet::Column& column : rows.columns()) table[0].push_back(ToUtf8(column.name));
    for (rows.MoveFirst(); !rows.AtEnd(); rows.MoveNext()) {
      Texts& row = table.emplace_back();
      // A null turns into an empty text here, while hospital.Rows writes it as NULL; the
      // expectations of one test differ for that reason.
      for (size_t i = 0; i < rows.columns().size(); ++i) row.push_back(ToUtf8(rows.At(i).TextOrEmpty()));
    }
    return table;
  }

  Gateway gateway{kiosk.ports};
  // A reference into the platform, so a change made through it shows in the next answer.
  standin::Person& employee = hospital.platform.person("employee");
};

TEST_F(PersonQuery, StoresEveryInsuranceItemUnderTheFirstItemsArea) {
  // Amounts are in cents: 12'50 is stored as 12.5. The areas differ on purpose: the table takes
  // 530001 for both items, while the record set keeps 530002 for the second.
  employee.insurances = {{"320", "2", 0, "甲|乙", "530001", "99", "1", "", "2024-06-30"},
                         {"310", "1", 12'50, "丙", "530002", "11", "0", "2020-01-01", ""}};
  // A missing balance must become a null and not 0.
  hospital.EditAnswers("1101", [](Json& answer) { answer["output"]["insuinfo"][0].erase("balc"); });

  Identify("employee");
  // The second reading must replace the rows of the first, not add to them.
  Identify("employee");

  // 310 and 11 have names in the dictionary; 320 and 99 have none, so the code itself stands in
  // the name's column.
  EXPECT_EQ(hospital.Rows("select * from YN_平台参保信息_实时 order by 险种代码 desc"),
            (Table{{"53000001", "NULL", "320", "320", "99", "99", "2", "NULL", "2024-06-30 00:00:00", "1",
                    "是", "530001", "甲|乙"},
                   {"53000001", "12.5", "310", "职工基本医疗保险", "11", "在职", "1", "2020-01-01 00:00:00",
                    "NULL", "0", "否", "530001", "丙"}}));
  EXPECT_EQ(Contents(gateway.person_rows.grsInsuInfo),
            (Table{{"余额", "险种代码", "险种类型", "人员代码", "人员类别", "参保状态", "参保日期",
                    "暂停日期", "公务员代码", "公务员标志", "参保地区划", "单位名称"},
                   {"", "320", "320", "99", "99", "2", "", "2024-06-30", "1", "是", "530001", "甲|乙"},
                   {"12.5", "310", "职工基本医疗保险", "11", "在职", "1", "2020-01-01", "", "0", "否",
                    "530002", "丙"}}));
}

TEST_F(PersonQuery, StoresTheIdentities) {
  // Gives both codes a name, which the stored row and the record set carry next to the code.
  hospital.his.RunScript(
      "INSERT INTO YN_平台字典目录 VALUES ('PSN_IDET_TYPE', '23', '救助对象'), ('PSN_TYPE_LV', '231', '一级')");
  employee.identities = {{"23", "231", "甲|乙", "2020-01-01 08:30:15", ""}};

  Identify("employee");
  Identify("employee");

  EXPECT_EQ(hospital.Rows("select * from YN_平台参保身份_实时"),
            (Table{{"53000001", "23", "救助对象", "231", "一级", "甲|乙", "2020-01-01 08:30:15", "NULL"}}));
  EXPECT_EQ(Contents(gateway.person_rows.grsIdetInfo),
            (Table{{"身份代码", "人员身份类别", "等级代码", "人员类别等级", "备注", "开始时间", "结束时间"},
                   {"23", "救助对象", "231", "一级", "甲|乙", "2020-01-01 08:30:15", ""}}));
}

TEST_F(PersonQuery, NothingOfThePreviousPersonSurvives) {
  hospital.platform.person("resident").insurances[0].insuplc_admdvs = "532900";
  Identify("employee");
  EXPECT_EQ(gateway.person_rows.gstrPsnNo, u"53000001");

  Identify("resident");
  EXPECT_EQ(hospital.Scalar("select 参保地区划 from YN_平台参保信息_实时 where psn_no = '53000002'"),
            "532900");
  EXPECT_EQ(gateway.person_rows.gstrPsnNo, u"53000002");
  EXPECT_EQ(gateway.person_rows.grsIdetInfo.RecordCount(), 0u);

  // Fills the rows again, so that the failure of the next person has something to clear away.
  Identify("employee");
  EXPECT_RAISES(Identify("cadre"), kBusinessError);
  EXPECT_EQ(gateway.person_rows.gstrPsnNo, u"");
  EXPECT_EQ(gateway.person_rows.grsInsuInfo.RecordCount(), 0u);
  EXPECT_EQ(gateway.person_rows.grsIdetInfo.RecordCount(), 0u);
}

TEST_F(PersonQuery, SendsRetiredCadresAndTheUncoveredToTheCashier) {
  const std::string retired_employee = "当前患者为离休职工，请到收费室办理！";
  const std::string retired = "当前患者为离休人员，暂不支持，请到收费室办理！";
  const std::string uncovered = "当前患者不是职工保险或居民保险，暂不支持，请到收费室办理！";
  // An item with status 2 does not count. So 340 beside a paused 310 is refused like 340 alone,
  // and two paused items leave the patient uncovered, as does an empty list.
  const struct {
    std::vector<standin::Insurance> items;
    std::string message;
  } cases[] = {
      {{{"310"}, {"340"}}, retired_employee},
      {{{"340"}}, retired},
      {{{"340"}, {"390"}}, retired},
      {{{"310", "2"}, {"340"}}, retired},
      {{{"391"}}, uncovered},
      {{{"310", "2"}, {"340", "2"}}, uncovered},
      {{}, uncovered},
  };
  for (const auto& c : cases) {
    kiosk.dialogs.boxes.clear();
    employee.insurances = c.items;

    EXPECT_THAT(kiosk.ReadCard(), IsRefusal(c.message));
    EXPECT_THAT(kiosk.dialogs.boxes, ElementsAre(Box{c.message, 4096, ""}));
    // The items are stored even though the patient is refused.
    EXPECT_EQ(hospital.Rows("select * from YN_平台参保信息_实时").size(), c.items.size());
  }
  // The refusal comes before the identities are replaced, so not even their deletion was called.
  EXPECT_THAT(hospital.CallsOf("QV_YN_平台参保身份_实时_Delete"), IsEmpty());

  // The counterpart of the refusals: a paused 340 does not stop a patient with a valid 310.
  employee.insurances = {{"310"}, {"340", "2"}};
  EXPECT_TRUE(kiosk.ReadCard().ok());
}

TEST_F(PersonQuery, AMalformedAnswerIsShownAndIdentifiesNobody) {
  // JSON patches, from a missing section down to a single value: an item that is no object, a
  // balance with a comma, a date that is none and a code longer than expected.
  const Texts damages = {
      R"({"op": "remove", "path": "/output"})",
      R"({"op": "remove", "path": "/output/baseinfo"})",
      R"({"op": "remove", "path": "/output/insuinfo"})",
      R"({"op": "remove", "path": "/output/idetinfo"})",
      R"({"op": "replace", "path": "/output/insuinfo/0", "value": 5})",
      R"({"op": "replace", "path": "/output/insuinfo/0/balc", "value": "1,2"})",
      R"({"op": "replace", "path": "/output/insuinfo/0/psn_insu_date", "value": "soon"})",
      R"({"op": "replace", "path": "/output/idetinfo/0/psn_idet_type", "value": "too long"})",
  };
  for (const std::string& damage : damages) {
    SCOPED_TRACE(damage);
    kiosk.dialogs.boxes.clear();
    hospital.EditAnswers("1101",
                         [&](Json& answer) { answer = answer.patch(Json::array({Json::parse(damage)})); });

    const Answer answer = kiosk.ReadCard();

    EXPECT_THAT(answer, IsRefusal(Not(IsEmpty())));
    EXPECT_THAT(kiosk.dialogs.boxes, ElementsAre(Box{answer.message, 4096, ""}));
  }
  // Checked once for all the damages: none of them got as far as writing a patient.
  EXPECT_THAT(hospital.CallsOf("qv_病人信息_Update"), IsEmpty());
}

}  // namespace
}  // namespace brellin::test
