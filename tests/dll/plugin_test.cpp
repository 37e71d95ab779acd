// clsI_YNZHYB as the HIS uses it: by slot, on the HIS's own connection.
#include <string>
#include <vector>

#include "his_plugin_interface.h"
#include "sandbox_test.h"

namespace brellin::test {
namespace {

using testing::HasSubstr;

// CY counts ten-thousandths in a 64-bit integer, so Yuan(24.12).int64 is 241200. The tests compare
// these integers and need no tolerance for rounding.
CY Yuan(double amount) { return Variant(amount).As(VT_CY).cyVal; }

// The hospital's desk, with its open connection and a plugin object.
class HisDesk : public SandboxTest {
 protected:
  // The connection is open before the plugin object exists. Members are destroyed in reverse
  // order, so the plugin is released while his still holds the connection.
  HisDesk() {
    his(L"Open", {sandbox(L"ConnectionString")});
    Check(CoCreateInstance(Guid(kPluginClassId), nullptr, CLSCTX_INPROC_SERVER, Guid(kPluginInterfaceId),
                           reinterpret_cast<void**>(plugin.GetAddressOf())),
          "Creating the plugin");
  }

  // Both call a slot with a result that no member answers, so that a slot which takes another number of
  // arguments, and hence stores its result elsewhere, is found out.
  template <typename Slot, typename... Arguments>
  bool Truth(Slot slot, Arguments... arguments) {
    // 77 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a slot that returns S_OK without
    // storing a result fails the AnyOf check instead of passing for an answer.
    VARIANT_BOOL result = 77;
    EXPECT_EQ((plugin.Get()->*slot)(arguments..., &result), S_OK);
    EXPECT_THAT(result, testing::AnyOf(VARIANT_TRUE, VARIANT_FALSE));
    return result == VARIANT_TRUE;
  }

  // The string counterpart of Truth: the result starts as a known BSTR, and the pointer, not the
  // characters, tells whether the slot stored an answer.
  template <typename Slot, typename... Arguments>
  std::string Text(Slot slot, Arguments... arguments) {
    const Bstr unanswered("unanswered");
    BSTR result = unanswered.get();
    EXPECT_EQ((plugin.Get()->*slot)(arguments..., &result), S_OK);
    // An unchanged pointer still belongs to unanswered, so it must not be handed to answer as
    // well. The returned word matches no expected text, and the caller's comparison fails.
    if (result == unanswered.get()) return unanswered.text();
    // The string that the slot returned belongs to the caller. Writing it through address() passes
    // it to answer, which holds it from here on.
    Bstr answer;
    *answer.address() = result;
    return answer.text();
  }

  // The plugin reads no card: the patient has been to a kiosk.
  void InitialiseFor(const char* person) {
    // The order counts: the kiosk identifies the person first, and only then does InitInsure hand
    // the plugin the connection on which the later slots work. The ASSERT_ macros return from the
    // function, which is why the helper is void.
    sandbox(L"StandAtReader", {person});
    ASSERT_TRUE(Kiosk().Identify("2").ok());
    ASSERT_TRUE(Truth(&HisPlugin::InitInsure, &connection, &insure));
  }

  // The returned Variant holds the record set, and callers pass the address of its pdispVal. They
  // must therefore keep the Variant in a local until the slot has returned.
  Variant FeeRows(const std::string& bill) const {
    return his(
        L"Execute",
        {"Select 病人ID, 登记时间 As 结算时间, 开单人, 开单部门ID, 执行部门ID, NO, 序号, 收费细目ID, 实收金额, "
         "数次 * 付数 As 数量, 收费类别, 标准单价 As 单价 From 门诊费用记录 Where NO = '" +
         bill + "' Order By 序号"});
  }

  // For tests that need a pre-settlement only as a starting point: the split in ways is dropped. A
  // test that checks the split calls ClinicPreSwap itself.
  bool PreSettleAtDesk(const std::string& bill) {
    Variant rows = FeeRows(bill);
    Bstr ways;
    return Truth(&HisPlugin::ClinicPreSwap, &rows.pdispVal, ways.address(), insure, advance.address());
  }

  // The HIS has taken patient 1001's payment under the settlement id 900001.
  bool SettleAtDesk() {
    // The row goes in through the HIS's own connection. After BeginTrans it stays uncommitted
    // while ClinicSwap runs; without BeginTrans it is committed at once. The patient is fixed, so
    // the pre-settlement before it must be for 1001 too.
    his(L"Execute", {"Insert Into 病人预交记录 (病人ID, 结帐ID) Values (1001, 900001)"});
    LONG settlement = 900001;
    CY zero{};
    return Truth(&HisPlugin::ClinicSwap, &settlement, &zero, &zero, &zero, &zero, insure, advance.address());
  }

  LateBound his{L"ADODB.Connection"};
  // A borrowed pointer, kept as a variable because the slots take the connection by reference and
  // need an address. It must be declared after his, since members are initialised in the order of
  // their declaration.
  IDispatch* connection = his.get();
  ComPtr<HisPlugin> plugin;
  // InitInsure takes this by address, most other slots by value. The rows that the tests add for
  // this insurance carry the same 450 in 险类.
  short insure = 450;
  Bstr advance;
};

// Each argument type gets a value of its own (7, 8, 9, 10 yuan and a text), shared by all the
// calls. One comparison after them then shows whether a slot wrote through a reference.
TEST_F(HisDesk, FixedSlotsAnswerAndLeaveTheirArgumentsAlone) {
  Bstr text("as it was");
  BSTR* const t = text.address();
  BYTE byte = 7;
  short integer = 8;
  LONG number = 9;
  CY money = Yuan(10);
  IDispatch* no_rows = nullptr;

  EXPECT_EQ(Text(&HisPlugin::Identify2, t, t, &byte, &number, &integer, t), "");
  EXPECT_FALSE(Truth(&HisPlugin::TransferSwap, &number, &money, insure, t));
  EXPECT_FALSE(Truth(&HisPlugin::TransferDelSwap, &number, &money, insure, t));
  EXPECT_EQ(Text(&HisPlugin::WipeoffMoney, &no_rows, &number, t, t, insure, t), "");
  EXPECT_FALSE(Truth(&HisPlugin::SettleSwap, &number, insure, t));
  EXPECT_FALSE(Truth(&HisPlugin::SettleDelSwap, &number, insure, t));
  EXPECT_FALSE(Truth(&HisPlugin::ComeInSwap, &number, &number, t, insure, t));
  EXPECT_TRUE(Truth(&HisPlugin::LeaveSwap, &number, &number, insure, t));
  // Only the capability number differs between these two calls, so 80 and 35 alone decide between
  // true and false.
  EXPECT_TRUE(Truth(&HisPlugin::GetCapability, 80, 1001, insure, t));
  EXPECT_FALSE(Truth(&HisPlugin::GetCapability, 35, 1001, insure, t));
  EXPECT_TRUE(Truth(&HisPlugin::TranChargeDetail, 1, *t, 1, 1, t, 1001, insure, t));
  EXPECT_TRUE(Truth(&HisPlugin::LeaveDelSwap, &number, &number, insure, t));
  EXPECT_TRUE(Truth(&HisPlugin::TranElecDossier, 1, 1001, 1, insure, *t));
  // The summary passed in comes back as the result, so this expects the argument's own text and
  // not a fixed answer.
  EXPECT_EQ(Text(&HisPlugin::GetItemInfo, insure, 1001, 1, Bstr("摘要").get(), &integer, *t, t), "摘要");
  EXPECT_EQ(Text(&HisPlugin::BusinessAffirm, 1, VARIANT_TRUE, insure, *t), "");
  EXPECT_EQ(plugin->RePrintBill(insure, 1, *t, t), S_OK);
  EXPECT_TRUE(Truth(&HisPlugin::CloseWindows));
  EXPECT_EQ(Text(&HisPlugin::I_RegInfo), "901|琅岱模拟医保|用于按医保政策结算");
  EXPECT_EQ(Text(&HisPlugin::I_Support, 1), "1");
  EXPECT_EQ(Text(&HisPlugin::I_Support, 2), "");
  EXPECT_EQ(plugin->I_LOAD(), S_OK);
  EXPECT_EQ(plugin->I_UNLOAD(), S_OK);

  // This must come before put_Version is tested, while the shared variables have only been through
  // the slots that should leave them alone.
  EXPECT_EQ(std::tuple(text.text(), byte, integer, number, money.int64),
            std::tuple("as it was", 7, 8, 9, Yuan(10).int64));

  EXPECT_EQ(plugin->put_Version(*t), S_OK);
  EXPECT_EQ(Text(&HisPlugin::get_Version), "as it was");
  // This creates a second object by its ProgID. It still reports the built-in version although the
  // first object's was just overwritten, so Version is kept per object.
  EXPECT_EQ(LateBound(L"Brellin.clsI_YNZHYB")(L"Version").ToText(), BRELLIN_VERSION);
}

// Walks through a session in the HIS's order: hand over the connection, identify, ask for balance
// and item, cancel, end. The rows it asks about are uncommitted, so right answers can only come
// from the connection handed over.
TEST_F(HisDesk, ConnectionAndPatientSlotsWorkOnTheConnectionHandedOver) {
  IDispatch* nothing = nullptr;
  // The same call is made before and after InitOracle. It answers false while the plugin has no
  // connection and true once it has one.
  EXPECT_FALSE(Truth(&HisPlugin::CheckItem, insure, 0, 0, nothing, advance.address()));
  EXPECT_EQ(plugin->InitOracle(&connection), S_OK);
  EXPECT_TRUE(Truth(&HisPlugin::CheckItem, insure, 0, 0, nothing, advance.address()));
  EXPECT_EQ(plugin->CodeMan(100, 1, &connection, &nothing, Bstr("KIOSK").get(), insure), S_OK);
  short unknown_insure = 999;
  // An insurance number that is not known gives False with S_OK, not an error, and the slots
  // called afterwards still work.
  EXPECT_FALSE(Truth(&HisPlugin::InitInsure, &connection, &unknown_insure));

  // Rows that only the HIS's connection can see.
  his(L"BeginTrans");
  his(L"Execute", {"Insert Into 保险帐户 (险类, 病人ID, 帐户余额) Values (450, 1004, 20.25)"});
  his(L"Execute",
      {"Insert Into 保险支付大类 (ID, 险类, 是否医保, 算法, 统筹比额, 服务对象) Values (77, 450, 1, 1, 80, 1)"});
  his(L"Execute",
      {"Insert Into 保险支付项目 (险类, 收费细目ID, 大类ID, 项目编码, 是否医保) Values (450, 7777, 77, 'X7', 1)"});

  BYTE flag = 0;
  LONG patient = 1004, item = 7777;
  // The item's class has 统筹比额 80, so of 12.50 the answer's third field is 12.5 * 80 / 100 = 10.
  CY overdraft{}, balance{}, amount = Yuan(12.5);
  EXPECT_EQ(Text(&HisPlugin::Identify, &flag, &patient, &insure, advance.address()), "");
  EXPECT_EQ(plugin->SelfBalance(&patient, Bstr().address(), &flag, &overdraft, &insure, advance.address(),
                                &balance),
            S_OK);
  EXPECT_EQ(balance.int64, Yuan(20.25).int64);
  EXPECT_EQ(
      Text(&HisPlugin::GetItemInsure, &patient, &item, &amount, VARIANT_TRUE, insure, advance.address()),
      "1;77;10;X7;;");
  // Only the outpatient flag differs from the call before, and only the first field follows it,
  // from 1 to 0. Class, amount and code stay the same.
  EXPECT_EQ(
      Text(&HisPlugin::GetItemInsure, &patient, &item, &amount, VARIANT_FALSE, insure, advance.address()),
      "0;77;10;X7;;");
  EXPECT_TRUE(Truth(&HisPlugin::IdentifyCancel, flag, patient, insure, advance.address()));
  EXPECT_TRUE(Truth(&HisPlugin::EndInsure));

  // The connection stays the HIS's, with its transaction.
  EXPECT_EQ(plugin->InitOracle(&nothing), S_OK);
  // By now the plugin has been given a null connection and is then released. CommitTrans raises an
  // error when no transaction is open, so its success shows that neither step closed the
  // connection or ended the transaction.
  plugin.Reset();
  EXPECT_NO_THROW(his(L"CommitTrans"));
}

// The split lists each way of payment as name:amount; with | between them. After settlement the
// platform counts one at once, while the HIS's record follows the HIS's transaction.
TEST_F(HisDesk, BillIsSettledInsideTheTransactionOfTheHis) {
  InitialiseFor("employee");
  Variant rows = FeeRows("A0000001");
  Bstr ways;
  ASSERT_TRUE(Truth(&HisPlugin::ClinicPreSwap, &rows.pdispVal, ways.address(), insure, advance.address()));
  EXPECT_EQ(ways.text(), "统筹支付:48.25;|个人帐户:24.12;");

  his(L"BeginTrans");
  ASSERT_TRUE(SettleAtDesk());
  EXPECT_THAT(advance.text(), HasSubstr("统筹支付"));
  EXPECT_EQ(PlatformSettlements(), 1);

  const std::string records = "Select Count(*) From 保险结算记录 Where 记录ID = 900001";
  // HisValue reads from outside the HIS's transaction: it finds no record until CommitTrans and
  // one after it. The plugin must therefore have written on the connection it was given and not
  // committed by itself.
  EXPECT_EQ(HisValue(records), "0");
  his(L"CommitTrans");
  EXPECT_EQ(HisValue(records), "1");
}

TEST_F(HisDesk, SelfBalanceCountsOnlyThePatientsOwnPreSettlement) {
  InitialiseFor("employee");
  ASSERT_TRUE(PreSettleAtDesk("A0000001"));
  // Sets both stored balances to 1, a value that cannot be confused with the 24.12 of the
  // pre-settlement. Patient 1001 then gets 24.12, while 1002, who has no pre-settlement, gets the
  // stored 1.
  his(L"Execute", {"Update 保险帐户 Set 帐户余额 = 1 Where 险类 = 450 And 病人ID In (1001, 1002)"});

  // Takes the patient by value, so that SelfBalance has a variable of this call's own to refer to,
  // and starts from a zero balance each time.
  const auto balance_of = [&](LONG patient) {
    BYTE flag = 0;
    CY overdraft{}, balance{};
    EXPECT_EQ(plugin->SelfBalance(&patient, Bstr().address(), &flag, &overdraft, &insure, advance.address(),
                                  &balance),
              S_OK);
    return balance.int64;
  };
  EXPECT_EQ(balance_of(1001), Yuan(24.12).int64);
  EXPECT_EQ(balance_of(1002), Yuan(1).int64);
}

// The desk and the kiosk take turns on one thread, with bills of the same patient.
TEST_F(HisDesk, BillIsSettledOnlyForTheVisitThatItsPreSettlementOpened) {
  InitialiseFor("employee");
  ASSERT_TRUE(PreSettleAtDesk("A0000002"));
  const Kiosk kiosk;
  // This pre-settlement comes after the desk's, for the same patient but another bill. The desk
  // may then no longer settle, or it would settle the kiosk's visit.
  const Answer quote = kiosk.PreSettleBills("1001", "A0000001");
  ASSERT_TRUE(quote.ok());

  EXPECT_FALSE(SettleAtDesk());
  EXPECT_EQ(PlatformSettlements(), 0);

  // The desk's refusal must not use up the kiosk's pre-settlement: the quote obtained before it
  // still settles, and the platform ends with exactly one settlement.
  EXPECT_TRUE(kiosk.SettleBills("1001", quote).ok());
  EXPECT_EQ(PlatformSettlements(), 1);
}

// When the answer to 2207 is lost, the platform may hold a settlement that the HIS knows nothing
// of. A box blocks until someone closes it, so the correction has to be done before the first one
// appears.
TEST_F(HisDesk, BillIsCorrectedBeforeAnyBox) {
  InitialiseFor("employee");
  ASSERT_TRUE(PreSettleAtDesk("A0000001"));
  his(L"BeginTrans");
  sandbox(L"FailPlatform", {"lost answer", "2207"});
  std::vector<std::string> boxes;
  // The callback runs while a box is up, so its count shows the platform's state at that moment,
  // not after ClinicSwap has returned. The watch is declared after boxes and thus destroyed before
  // the vector it refers to.
  const BoxWatch watch([&](const std::string& text, UINT style) {
    boxes.push_back(text);
    EXPECT_EQ(PlatformSettlements(), 0) << text;
    EXPECT_EQ(style & MB_TYPEMASK, static_cast<UINT>(MB_OK)) << text;
  });

  EXPECT_FALSE(SettleAtDesk());

  // Fatal on purpose: the lines below index both boxes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_THAT(boxes[0], testing::StartsWith("接口【2207】调用失败！"));
  EXPECT_EQ(boxes[1], "冲正成功。");
  his(L"RollbackTrans");
}

TEST_F(HisDesk, SettledSplitWithANegativeFundIsCorrected) {
  InitialiseFor("employee");
  ASSERT_TRUE(PreSettleAtDesk("A0000001"));
  his(L"BeginTrans");
  sandbox(L"EditPlatformAnswer", {"2207", "oth_pay", "-1"});

  EXPECT_FALSE(SettleAtDesk());
  EXPECT_EQ(PlatformSettlements(), 0);
  // Commits instead of rolling back, since a rollback would hide a record left behind. The count
  // of 0 shows that the plugin wrote none that survives in the HIS's transaction.
  his(L"CommitTrans");
  EXPECT_EQ(HisValue("Select Count(*) From 保险结算记录"), "0");
}

// RegistSwap is called without a pre-settlement by the desk. The first attempt fails at the HIS's
// procedure and must leave no settlement on the platform; the second, with the same id, must
// succeed in the same transaction.
TEST_F(HisDesk, RegistrationIsSettledOrCorrected) {
  InitialiseFor("resident");
  LONG settlement = 700001;
  CY amount{};
  his(L"BeginTrans");

  sandbox(L"FailHis", {"refusal", "Qv_病人结算记录_Update"});
  EXPECT_FALSE(Truth(&HisPlugin::RegistSwap, &settlement, &amount, insure, advance.address()));
  EXPECT_EQ(PlatformSettlements(), 0);

  EXPECT_TRUE(Truth(&HisPlugin::RegistSwap, &settlement, &amount, insure, advance.address()));
  EXPECT_EQ(PlatformSettlements(), 1);
  EXPECT_NO_THROW(his(L"CommitTrans"));
}

// Goes through IDispatch, where names are found at run time, arguments are converted and optional
// ones may be missing. The slot tests cannot cover this, as a vtable call passes every argument.
TEST_F(HisDesk, LateBoundCallsMayLeaveOutOptionalArguments) {
  const LateBound late(plugin.Get());
  Variant his_variable = connection, insure_variable = 450, patient_variable = 1001;
  EXPECT_TRUE(late(L"InitInsure", {ByRef(his_variable), ByRef(insure_variable)}).ToBool());
  EXPECT_EQ(late(L"Identify").ToText(), "");
  EXPECT_EQ(late(L"Identify2", {"card", "password"}).ToText(), "");
  EXPECT_TRUE(late(L"GetCapability", {80}).ToBool());
  EXPECT_EQ(late(L"GetItemInfo", {450, 1001, 1}).ToText(), "");
  EXPECT_EQ(late(L"GetItemInfo", {450, 1001, 1, "摘要"}).ToText(), "摘要");
  // The lower-case name works because Automation ignores case. An item id of 0 finds no entry,
  // which gives zeros and empty fields in the usual layout, not an error.
  EXPECT_EQ(late(L"getiteminsure", {ByRef(patient_variable), 0, 12.5, true, 450}).ToText(), "0;0;0;;;");
  // The capability number is the one argument of this member that is not optional, so leaving it
  // out has to raise.
  EXPECT_THROW(late(L"GetCapability"), ComError);
}

// The HIS's own failing call supplies the expected number, source and description. The plugin must
// then pass on the same three, both late bound and through the vtable.
TEST_F(HisDesk, ErrorCarriesNumberSourceAndDescription) {
  ASSERT_TRUE(Truth(&HisPlugin::InitInsure, &connection, &insure));
  const auto error_of = [](auto call) {
    try {
      call();
    } catch (const ComError& error) {
      return std::tuple(error.code, error.source, std::string(error.what()));
    }
    // Reached only when nothing was thrown. It differs from a real error in all three parts, so a
    // call that wrongly succeeds fails the comparison.
    return std::tuple(S_OK, std::string(), std::string());
  };
  sandbox(L"DropConnections");
  const auto of_provider = error_of([&] { his(L"Execute", {"Select 1 From dual"}); });
  // Without this check, two calls that both succeeded would compare equal and the test would prove
  // nothing.
  ASSERT_THAT(std::get<2>(of_provider), HasSubstr("ORA-"));

  EXPECT_EQ(error_of([&] {
              LateBound(plugin.Get())(L"GetItemInsure", {1001, 1, 1, true, 450});
            }),
            of_provider);

  LONG id = 1;
  CY amount{};
  const HRESULT code =
      plugin->GetItemInsure(&id, &id, &amount, VARIANT_TRUE, insure, advance.address(), Bstr().address());
  ComPtr<IErrorInfo> info;
  // GetErrorInfo hands over the thread's error object and clears it, so it is asked directly after
  // the failing call, before another COM call can replace it.
  ASSERT_EQ(GetErrorInfo(0, info.GetAddressOf()), S_OK);
  Bstr source, description;
  info->GetSource(source.address());
  info->GetDescription(description.address());
  EXPECT_EQ(std::tuple(code, source.text(), description.text()), of_provider);

  // A client asks this interface whether the error object belongs to the interface it called.
  // Without S_OK here, it may ignore the description and show only the number.
  ComPtr<ISupportErrorInfo> support;
  ASSERT_EQ(plugin->QueryInterface(IID_PPV_ARGS(support.GetAddressOf())), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(Guid(kPluginInterfaceId)), S_OK);

  // A member with a handler of its own reports, and answers its failure value.
  EXPECT_FALSE(Truth(&HisPlugin::RegistSwap, &id, &amount, insure, advance.address()));
}

TEST_F(HisDesk, NullPointerOrMissingRecordSetIsAnError) {
  // The connection is set up first, so that the failures below come from the arguments and not
  // from a missing connection.
  ASSERT_TRUE(Truth(&HisPlugin::InitInsure, &connection, &insure));
  VARIANT_BOOL truth;
  CY money{};
  LONG id = 1001;
  Bstr text;
  BSTR* const t = text.address();
  IDispatch* nothing = nullptr;
  // A real record set that was never opened. Together with the null object and the connection,
  // which is no record set, it covers three ways in which rsDetail can be unusable.
  const LateBound closed(L"ADODB.Recordset");
  IDispatch* closed_rows = closed.get();

  // The slots are called directly, because Truth and Text expect S_OK. Each call spoils its
  // arguments in another place.
  const HRESULT outcomes[] = {
      plugin->get_Version(nullptr),
      plugin->CodeMan(100, 1, nullptr, nullptr, nullptr, insure),
      plugin->InitOracle(nullptr),
      plugin->InitInsure(nullptr, &insure, &truth),
      plugin->InitInsure(&connection, nullptr, &truth),
      plugin->EndInsure(nullptr),
      plugin->SelfBalance(nullptr, t, nullptr, nullptr, &insure, t, &money),
      plugin->ClinicPreSwap(nullptr, t, insure, t, &truth),
      plugin->ClinicPreSwap(&nothing, t, insure, t, &truth),
      plugin->ClinicPreSwap(&closed_rows, t, insure, t, &truth),
      plugin->ClinicPreSwap(&connection, t, insure, t, &truth),
      plugin->ClinicPreSwap(&closed_rows, nullptr, insure, t, &truth),
      plugin->ClinicSwap(nullptr, &money, &money, &money, &money, insure, t, &truth),
      plugin->ClinicSwap(&id, nullptr, &money, &money, &money, insure, t, &truth),
      plugin->RegistSwap(nullptr, &money, insure, t, &truth),
      plugin->GetItemInsure(&id, nullptr, &money, VARIANT_TRUE, insure, t, t),
      plugin->GetItemInsure(&id, &id, nullptr, VARIANT_TRUE, insure, t, t),
      plugin->I_RegInfo(nullptr),
  };
  // An HRESULT below zero is a failure. The test asks for no particular code, only that each call
  // returns an error instead of crashing.
  EXPECT_THAT(outcomes, testing::Each(testing::Lt(0)));
  // A null strAdvance is accepted here. The True also shows that the failed InitOracle and
  // InitInsure calls above did not discard the connection set at the start.
  EXPECT_TRUE(Truth(&HisPlugin::CheckItem, insure, 0, 0, nothing, nullptr));
}

}  // namespace
}  // namespace brellin::test
