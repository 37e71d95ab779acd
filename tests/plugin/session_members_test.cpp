/*
 * Exercises the plugin members that need no patient visit: taking over a connection, initialising
 * for an insurance type, and answering questions about capabilities, balances and charge items.
 * The fixture creates the plugin's components but gives it no connection, so a test that reads the
 * HIS first goes through CodeMan, InitOracle or InitInsure. Results show up in the return value,
 * in the recorded message boxes and in the messages that reached the platform, and a refusal is
 * expected to leave the last of these empty.
 */
#include "his_desk.h"

namespace brellin::test {
namespace {

using PluginSession = HisDesk;

// CheckItem succeeds after CodeMan alone, so the connection is kept as well as passed on. A null
// connection still reaches the component, as a closed one, and the component is created once for
// both calls.
TEST_F(PluginSession, CodeManHandsTheConnectionOnToThePrintComponent) {
  plugin.CodeMan(connection, u"CASHIER");
  EXPECT_TRUE(plugin.CheckItem(450));
  plugin.CodeMan(nullptr, u"NOBODY");

  EXPECT_THAT(desk.components.calls,
              ElementsAre("Create()", "IniPrintMode(open,CASHIER)", "IniPrintMode(closed,NOBODY)"));
}

// Type 999 has no row at all, while 451 has a row but no hospital number, so each gets its own
// message. Neither refusal stops the valid type 450 from being initialised afterwards.
TEST_F(PluginSession, InitInsureRefusesAnUnknownOrUnconfiguredInsuranceType) {
  hospital.his.RunScript("INSERT INTO 保险类别 (序号) VALUES (451)");

  EXPECT_FALSE(plugin.InitInsure(connection, 999));
  EXPECT_FALSE(plugin.InitInsure(connection, 451));
  EXPECT_TRUE(plugin.InitInsure(connection, 450));

  EXPECT_THAT(boxes, ElementsAre(Box{"本地选择的医保类型已经不存在，请重新设置！", 4096, "示例HIS"},
                                 Box{"由于未设置医院编号，无法执行医保交易！", 4096, "示例HIS"}));
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
}

TEST_F(PluginSession, InitInsureReportsAnUnreadableVersion) {
  // A version needs a numeric part after the dot: "11" fails here although "11.40" is accepted in
  // the visit tests.
  for (const char* version : {"10", "11", "10.x", ""}) {
    boxes.clear();
    EXPECT_FALSE(InitAsVersion(version));
    EXPECT_THAT(boxes, ElementsAre(IsReport("医保初始化_YNZHYB"))) << version;
  }
}

TEST_F(PluginSession, WithoutAConnectionCheckItemIsSilentAndTheOthersRaise) {
  Text advance;

  EXPECT_FALSE(plugin.CheckItem(450));
  EXPECT_THROW(plugin.InitInsure(nullptr, 450), Error);
  EXPECT_THROW(plugin.GetItemInsure(601, {}, true, 450), Error);
  EXPECT_THROW(plugin.ClinicSwap(700001, {}, 450, advance), Error);
  EXPECT_THAT(boxes, IsEmpty());

  // InitOracle alone supplies the connection that CheckItem lacked above.
  plugin.InitOracle(connection);
  EXPECT_TRUE(plugin.CheckItem(450));
}

TEST_F(PluginSession, SelfBalanceIsNeverNegativeAndReportsAMissingAccount) {
  plugin.InitOracle(connection);
  // Units are ten-thousandths, so 12.34 becomes 123400. A negative or NULL balance becomes 0
  // without a box, unlike a missing account, which also gives 0 but is reported.
  for (const Texts& c : Table{{"12.34", "123400"}, {"-5", "0"}, {"NULL", "0"}}) {
    hospital.his.RunScript("UPDATE 保险帐户 SET 帐户余额 = " + c[0] + " WHERE 病人ID = 1002");
    EXPECT_EQ(std::to_string(plugin.SelfBalance(1002, 450).units), c[1]);
  }
  EXPECT_THAT(boxes, IsEmpty());

  EXPECT_EQ(plugin.SelfBalance(1001, 451).units, 0);
  EXPECT_THAT(boxes, ElementsAre(IsReport("个人余额_YNZHYB")));
}

TEST_F(PluginSession, AnswersWhatItSupports) {
  std::vector<int> capabilities;
  for (int16_t number = -100; number <= 200; ++number) {
    if (plugin.GetCapability(number)) capabilities.push_back(number);
  }
  EXPECT_THAT(capabilities,
              ElementsAre(0, 1, 3, 9, 10, 12, 13, 16, 17, 18, 21, 28, 30, 32, 33, 34, 38, 39, 80));

  EXPECT_EQ(Plugin::I_RegInfo(), u"901|琅岱模拟医保|用于按医保政策结算");
  EXPECT_THAT(
      (std::vector{Plugin::I_Support(-1), Plugin::I_Support(0), Plugin::I_Support(1), Plugin::I_Support(2)}),
      ElementsAre(u"", u"1", u"1", u""));
}

// The kiosk's card reading loads the configuration that the plugin then answers from. "1" is
// loaded first, the change to "0" goes unnoticed while that copy is held, and EndInsure drops it,
// so the third call sees "0". A second EndInsure in a row also succeeds.
TEST_F(PluginSession, TheConfigurationIsLoadedByTheFirstMessageAndAgainAfterEndInsure) {
  constexpr int16_t kSeparateInfantFees = 44;
  const auto configure_and_call = [&](const std::string& value) {
    hospital.his.RunScript("UPDATE 保险参数 SET 参数值 = '" + value + "' WHERE 参数名 = '婴儿费分离结算'");
    EXPECT_TRUE(desk.ReadCard().ok());
    return plugin.GetCapability(kSeparateInfantFees);
  };

  EXPECT_TRUE(configure_and_call("1"));
  EXPECT_TRUE(configure_and_call("0"));
  EXPECT_TRUE(plugin.EndInsure());
  EXPECT_TRUE(plugin.EndInsure());
  EXPECT_FALSE(configure_and_call("0"));
}

TEST_F(PluginSession, GetItemInsureWeighsTheItemAndItsPaymentClass) {
  plugin.InitOracle(connection);
  const struct {
    std::string item;           // 大类ID, 项目编码, 是否医保
    std::string payment_class;  // 险类, 是否医保, 算法, 统筹比额, 服务对象
    bool outpatient;
    std::string answer;
  } cases[] = {
      {"7, 'X', 1", "450, 1, 1, 80, 1", true, "1;7;10;X;;"},
      {"7, 'X', 1", "450, 1, 1, 80, 1", false, "0;7;10;X;;"},
      {"7, 'X', 1", "450, 1, 1, 80, 2", true, "0;7;10;X;;"},
      {"7, 'X', 1", "450, 1, 1, 80, 2", false, "1;7;10;X;;"},
      {"7, 'X', 1", "450, 1, 1, 80, NULL", false, "1;7;10;X;;"},
      {"7, 'X', 1", "450, 1, 1, 33.33, 3", true, "1;7;4.1662;X;;"},  // Halves go to the even neighbour.
      {"7, 'X', 1", "450, 1, 1, 33.35, 3", true, "1;7;4.1688;X;;"},
      {"7, 'X', 1", "450, 1, 1, NULL, 3", true, "0;7;0;X;;"},
      {"7, 'X', 1", "450, 1, 2, 80, 3", true, "1;7;0;X;;"},
      {"7, 'X', 1", "450, NULL, 1, 80, 3", true, "0;7;10;X;;"},
      {"7, 'X', 1", "451, 1, 1, 80, 3", true, "0;7;0;X;;"},
      {"7, NULL, NULL", "450, 1, 1, 80, 3", true, "0;7;10;;;"},
      {"NULL, 'X''1', 1", "450, 0, 1, 80, 2", true, "1;0;0;X'1;;"},
  };
  const Currency amount = Currency::FromDouble(12.5);
  for (const auto& c : cases) {
    hospital.his.RunScript("UPDATE 保险支付项目 SET (大类ID, 项目编码, 是否医保) = (" + c.item +
                           ") WHERE 收费细目ID = 601;");
    // Every case reuses class ID 7, so REPLACE overwrites the class of the case before it.
    hospital.his.RunScript(
        "REPLACE INTO 保险支付大类 (ID, 险类, 是否医保, 算法, 统筹比额, 服务对象) VALUES (7, " +
        c.payment_class + ")");
    EXPECT_EQ(ToUtf8(plugin.GetItemInsure(601, amount, c.outpatient, 450)), c.answer)
        << c.item << " in " << c.payment_class;
  }
  EXPECT_EQ(plugin.GetItemInsure(601, amount, true, 451), u"0;0;0;;;");
}

}  // namespace
}  // namespace brellin::test
