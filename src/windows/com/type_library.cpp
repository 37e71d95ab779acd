#include "windows/com/type_library.h"

#include "foundation/product.h"

namespace brellin::win {
namespace {

using enum ParameterInfo::Presence;

constexpr VARTYPE kNothing = VT_VOID;
constexpr VARTYPE kBoolean = VT_BOOL;
constexpr VARTYPE kByte = VT_UI1;
constexpr VARTYPE kInteger = VT_I2;
constexpr VARTYPE kLong = VT_I4;
constexpr VARTYPE kCurrency = VT_CY;
constexpr VARTYPE kString = VT_BSTR;
constexpr VARTYPE kObject = VT_DISPATCH;

// Plain objects, so that the HIS may use any version of ADO.
constexpr VARTYPE kConnection = kObject;
constexpr VARTYPE kRecordset = kObject;

constexpr ParameterInfo Val(TextView name, VARTYPE type, ParameterInfo::Presence presence = kRequired) {
  return {name, type, false, presence};
}

constexpr ParameterInfo Ref(TextView name, VARTYPE type, ParameterInfo::Presence presence = kRequired) {
  return {name, type, true, presence};
}

// Most members of the plugin end with these two.
constexpr ParameterInfo kInsure = Val(u"intInsure", kInteger);
constexpr ParameterInfo kAdvance = Ref(u"strAdvance", kString, kDefaulted);

std::vector<MemberInfo> PluginMembers() {
  // clang-format off
  return {
      {u"Version",          kString,   {}, INVOKE_PROPERTYGET},
      {u"Version",          kNothing,  {Val(u"", kString)}, INVOKE_PROPERTYPUT},
      {u"CodeMan",          kNothing,  {Val(u"lngSys", kLong), Val(u"lngModul", kLong),
                                        Ref(u"cnMain", kConnection), Ref(u"frmMain", kObject),
                                        Val(u"strDbUser", kString), Val(u"intInsure", kInteger)}},
      {u"CheckItem",        kBoolean,  {Val(u"intInsure", kInteger), Val(u"intType", kInteger),
                                        Val(u"intMode", kInteger), Val(u"rsDetail", kRecordset),
                                        Ref(u"strAdvance", kString, kOptional)}},
      {u"InitOracle",       kNothing,  {Ref(u"cnOracle", kConnection)}},
      {u"InitInsure",       kBoolean,  {Ref(u"cnOracle", kConnection), Ref(u"intInsure", kInteger)}},
      {u"EndInsure",        kBoolean,  {}},
      {u"Identify2",        kString,   {Ref(u"strCard", kString), Ref(u"strPass", kString),
                                        Ref(u"byttype", kByte, kOptional),
                                        Ref(u"lng病人ID", kLong, kDefaulted),
                                        Ref(u"intInsure", kInteger, kDefaulted), kAdvance}},
      {u"IdentifyCancel",   kBoolean,  {Val(u"byttype", kByte), Val(u"lng病人ID", kLong), kInsure, kAdvance}},
      {u"Identify",         kString,   {Ref(u"byttype", kByte, kOptional),
                                        Ref(u"lng病人ID", kLong, kDefaulted),
                                        Ref(u"intInsure", kInteger, kDefaulted), kAdvance}},
      {u"SelfBalance",      kCurrency, {Ref(u"病人id", kLong), Ref(u"str医保号", kString),
                                        Ref(u"bytFlag", kByte, kOptional),
                                        Ref(u"cur透支额", kCurrency, kDefaulted),
                                        Ref(u"intInsure", kInteger, kDefaulted), kAdvance}},
      {u"ClinicPreSwap",    kBoolean,  {Ref(u"rsDetail", kRecordset), Ref(u"str结算方式", kString), kInsure,
                                        kAdvance}},
      {u"ClinicSwap",       kBoolean,  {Ref(u"lng结帐ID", kLong), Ref(u"cur个帐支付", kCurrency),
                                        Ref(u"cur医保基金", kCurrency), Ref(u"cur全自付", kCurrency),
                                        Ref(u"cur先自付", kCurrency), kInsure, kAdvance}},
      {u"TransferSwap",     kBoolean,  {Ref(u"lng预交ID", kLong), Ref(u"curMoney", kCurrency), kInsure,
                                        kAdvance}},
      {u"TransferDelSwap",  kBoolean,  {Ref(u"lng预交ID", kLong), Ref(u"curMoney", kCurrency), kInsure,
                                        kAdvance}},
      {u"WipeoffMoney",     kString,   {Ref(u"rsExse", kRecordset), Ref(u"lng病人ID", kLong),
                                        Ref(u"str医保号", kString), Ref(u"str密码", kString), kInsure,
                                        kAdvance}},
      {u"SettleSwap",       kBoolean,  {Ref(u"lng结帐ID", kLong), kInsure, kAdvance}},
      {u"SettleDelSwap",    kBoolean,  {Ref(u"lng结帐ID", kLong), kInsure, kAdvance}},
      {u"ComeInSwap",       kBoolean,  {Ref(u"lngPatiID", kLong), Ref(u"lngPageID", kLong),
                                        Ref(u"str医保号", kString), kInsure, kAdvance}},
      {u"LeaveSwap",        kBoolean,  {Ref(u"lngPatiID", kLong), Ref(u"lngPageID", kLong), kInsure,
                                        kAdvance}},
      {u"GetCapability",    kBoolean,  {Val(u"cap参数", kInteger), Val(u"lng病人ID", kLong, kDefaulted),
                                        Val(u"intInsure", kInteger, kOptional), kAdvance}},
      {u"TranChargeDetail", kBoolean,  {Val(u"int类别", kInteger), Val(u"str单据号", kString),
                                        Val(u"int性质", kInteger), Val(u"int状态", kInteger),
                                        Ref(u"str消息", kString), Val(u"lng病人ID", kLong, kDefaulted),
                                        Val(u"intInsure", kInteger, kDefaulted), kAdvance}},
      {u"LeaveDelSwap",     kBoolean,  {Ref(u"lngPatiID", kLong), Ref(u"lngPageID", kLong), kInsure,
                                        kAdvance}},
      {u"RegistSwap",       kBoolean,  {Ref(u"lng结帐ID", kLong), Ref(u"cur金额", kCurrency), kInsure,
                                        kAdvance}},
      {u"TranElecDossier",  kBoolean,  {Val(u"byttype", kByte), Val(u"lng病人ID", kLong),
                                        Val(u"lng就诊号", kLong), Val(u"intInsure", kInteger, kDefaulted),
                                        Val(u"strAdvance", kString, kOptional)}},
      {u"GetItemInfo",      kString,   {kInsure, Val(u"lngPatiID", kLong), Val(u"lngItemID", kLong),
                                        Val(u"str摘要", kString, kOptional),
                                        Ref(u"intType", kInteger, kDefaulted),
                                        Val(u"str备注", kString, kOptional), kAdvance}},
      {u"GetItemInsure",    kString,   {Ref(u"病人id", kLong), Ref(u"收费细目ID", kLong),
                                        Ref(u"金额", kCurrency), Val(u"bln门诊", kBoolean), kInsure,
                                        kAdvance}},
      {u"BusinessAffirm",   kString,   {Val(u"intBusiness", kInteger), Val(u"blnResult", kBoolean),
                                        Val(u"intInsure", kInteger, kDefaulted),
                                        Val(u"strAdvance", kString, kOptional)}},
      {u"RePrintBill",      kNothing,  {kInsure, Val(u"lng结帐ID", kLong), Val(u"str票据号", kString),
                                        Ref(u"strAdvance", kString, kOptional)}},
      {u"CloseWindows",     kBoolean,  {}},
      {u"I_RegInfo",        kString,   {}},
      {u"I_Support",        kString,   {Val(u"int属性", kInteger)}},
      {u"I_LOAD",           kNothing,  {}},
      {u"I_UNLOAD",         kNothing,  {}},
  };
  // clang-format on
}

}  // namespace

const ClassInfo& KioskClassInfo() {
  static const ClassInfo info{
      .name = u"clsBrellin",
      .class_id = {0x5B0E6C1A, 0x7D43, 0x4F0B, {0x9A, 0x57, 0x3C, 0x1D, 0x82, 0xE4, 0xB6, 0xA1}},
      .interface_id = {0x9E2F4A77, 0x1C68, 0x4B3D, {0x8E, 0x05, 0x6A, 0x7B, 0x90, 0xD3, 0xC5, 0xF2}},
      .members = {{u"fRun",
                   kInteger,
                   {Val(u"TranCode", kString), Val(u"InXml", kString), Ref(u"OutXml", kString)}}},
  };
  return info;
}

const ClassInfo& PluginClassInfo() {
  static const ClassInfo info{
      .name = u"clsI_YNZHYB",
      .class_id = {0x69029406, 0xBFF0, 0x4BAD, {0xA8, 0x88, 0xBF, 0x2F, 0x0A, 0xBD, 0xE6, 0x63}},
      .interface_id = {0xC76EB6F3, 0xB98F, 0x4005, {0xA7, 0x05, 0xDF, 0x5C, 0xB7, 0xDB, 0x44, 0x7F}},
      .members = PluginMembers(),
  };
  return info;
}

std::span<const ClassInfo* const> AllClasses() {
  static const ClassInfo* const classes[] = {&KioskClassInfo(), &PluginClassInfo()};
  return classes;
}

Text ClassInfo::ProgId() const { return Concat(kProductName, u".", name); }

DISPID ClassInfo::IdOf(TextView member_name) const {
  for (DISPID i = 0; i < std::ssize(members); ++i) {
    if (EqualsIgnoringCase(members[i].name, member_name)) return i + 1;  // 0 would be the default member.
  }
  return DISPID_UNKNOWN;
}

size_t ClassInfo::VtableOffset(const MemberInfo& member) const {
  constexpr size_t kSlotsOfIDispatch = 7;
  return (kSlotsOfIDispatch + (&member - members.data())) * sizeof(void*);
}

}  // namespace brellin::win
