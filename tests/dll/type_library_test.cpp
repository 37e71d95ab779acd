// What a client's compiler reads from the type library.
#include <map>
#include <vector>

#include "his_plugin_interface.h"
#include "sandbox_test.h"

namespace brellin::test {
namespace {

using TypeLibrary = SandboxTest;

// Check throws when the library has no type with this id, so callers always get a usable pointer.
// The type info keeps its library alive after the temporary from LoadTypeLibrary is gone.
ComPtr<ITypeInfo> Find(const wchar_t* id) {
  ComPtr<ITypeInfo> type;
  Check(LoadTypeLibrary()->GetTypeInfoOfGuid(Guid(id), type.GetAddressOf()), "Finding a type");
  return type;
}

// A class's default interface, or with -1 the vtable side of a dual interface.
ComPtr<ITypeInfo> Implemented(const ComPtr<ITypeInfo>& type, int index) {
  // Resolving takes two steps: the index gives a reference handle, and the handle gives the type.
  // Index 0 is a class's first interface, here its default one.
  HREFTYPE reference;
  Check(type->GetRefTypeOfImplType(index, &reference), "GetRefTypeOfImplType");
  ComPtr<ITypeInfo> implemented;
  Check(type->GetRefTypeInfo(reference, implemented.GetAddressOf()), "GetRefTypeInfo");
  return implemented;
}

// The structure belongs to the type info and has to be given back, so a copy is returned. Callers
// read only the guid, the flags and the function count, which lie in the copy itself.
TYPEATTR Attributes(const ComPtr<ITypeInfo>& type) {
  TYPEATTR* attributes;
  Check(type->GetTypeAttr(&attributes), "GetTypeAttr");
  const TYPEATTR copy = *attributes;
  type->ReleaseTypeAttr(attributes);
  return copy;
}

std::string Name(const ComPtr<ITypeInfo>& type) {
  Bstr name;
  // MEMBERID_NIL asks for the documentation of the type itself instead of one of its members.
  type->GetDocumentation(MEMBERID_NIL, name.address(), nullptr, nullptr, nullptr);
  return name.text();
}

// Translates to Visual Basic's type names and strips one pointer level, so BSTR and BSTR* both
// give String; Parameter adds the ref. A type outside the map makes at() throw, which fails the
// test.
std::string TypeName(const TYPEDESC& type) {
  static const std::map<VARTYPE, std::string> names = {
      {VT_UI1, "Byte"},    {VT_I2, "Integer"},   {VT_I4, "Long"},        {VT_CY, "Currency"},
      {VT_BSTR, "String"}, {VT_BOOL, "Boolean"}, {VT_DISPATCH, "Object"}};
  return names.at(type.vt == VT_PTR ? type.lptdesc->vt : type.vt);
}

// Writes a parameter as the lists below show it, for example "opt ref strAdvance String = ''". It
// also checks the direction: a pointer must be in and out, a plain value only in.
std::string Parameter(const ELEMDESC& parameter, const std::string& name) {
  const USHORT flags = parameter.paramdesc.wParamFlags;
  const bool by_reference = parameter.tdesc.vt == VT_PTR;
  EXPECT_EQ(flags & (PARAMFLAG_FIN | PARAMFLAG_FOUT),
            by_reference ? PARAMFLAG_FIN | PARAMFLAG_FOUT : PARAMFLAG_FIN)
      << name;

  std::string text = std::string(flags & PARAMFLAG_FOPT ? "opt " : "") + (by_reference ? "ref " : "") + name +
                     " " + TypeName(parameter.tdesc);
  // Optional and having a default are separate flags: "opt ref byttype Byte" has the first only.
  // pparamdescex may be read only when this flag is set.
  if (flags & PARAMFLAG_FHASDEFAULT) {
    const Variant value = Variant::CopyOf(parameter.paramdesc.pparamdescex->varDefaultValue);
    // Strings are quoted so that an empty default is visible as '' and a text cannot be taken for
    // a number.
    text += value.vt == VT_BSTR ? " = '" + value.ToText() + "'" : " = " + value.ToText();
  }
  return text;
}

// Turns a function description into one line of text, so that a whole member can be compared at
// once and a failure shows both versions.
std::string Signature(const ComPtr<ITypeInfo>& type, const FUNCDESC& function) {
  Bstr names[16];
  UINT count;
  // GetNames fills an array of BSTR that starts at names[0], which relies on Bstr holding nothing
  // but its one pointer. The member's name comes first and its parameters follow, so parameter i
  // is names[i + 1].
  Check(type->GetNames(function.memid, names[0].address(), std::size(names), &count), "GetNames");

  std::string parameters, result;
  for (int i = 0; i < function.cParams; ++i) {
    const ELEMDESC& parameter = function.lprgelemdescParam[i];
    // The return value is described as a last, pointer-typed parameter. It is moved behind the
    // bracket, so "get Version() String" has no parameters although cParams is 1.
    if (parameter.paramdesc.wParamFlags & PARAMFLAG_FRETVAL) {
      result = " " + TypeName(parameter.tdesc);
    } else {
      // GetNames gives no name for the new value of a property put, so "value" stands in for it.
      parameters += (i > 0 ? ", " : "") +
                    Parameter(parameter, function.invkind == INVOKE_FUNC ? names[i + 1].text() : "value");
    }
  }
  const char* kind = function.invkind == INVOKE_PROPERTYGET   ? "get "
                     : function.invkind == INVOKE_PROPERTYPUT ? "let "
                                                              : "";
  return kind + names[0].text() + "(" + parameters + ")" + result;
}

// Follows the path a client's compiler takes: from the class to its default interface, to the
// vtable side of that interface, and then through its functions in order.
void ExpectClass(const wchar_t* class_id, const std::string& name, const wchar_t* interface_id,
                 const std::vector<std::string>& slots) {
  const ComPtr<ITypeInfo> coclass = Find(class_id);
  EXPECT_EQ(Name(coclass), name);
  EXPECT_TRUE(Attributes(coclass).wTypeFlags & TYPEFLAG_FCANCREATE);
  EXPECT_TRUE(Attributes(Implemented(coclass, 0)).guid == Guid(interface_id));

  // The vtable side lists only the interface's own functions, without those inherited from
  // IDispatch. That is why cFuncs can be compared with the number of slots.
  const ComPtr<ITypeInfo> vtable = Implemented(Find(interface_id), -1);
  const TYPEATTR attributes = Attributes(vtable);
  constexpr WORD kFlags =
      TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION;
  EXPECT_EQ(Name(vtable), "_" + name);
  // Masking first means that these four flags must be set, while others may be present too.
  EXPECT_EQ(attributes.wTypeFlags & kFlags, kFlags);
  // Fatal, because the loop asks for a function by each index and a shorter interface would have
  // none there.
  ASSERT_EQ(attributes.cFuncs, slots.size());

  // Three from IUnknown and four from IDispatch come before the first member.
  constexpr size_t kSlotsOfIDispatch = 7;
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    FUNCDESC* function;
    Check(vtable->GetFuncDesc(slot, &function), "GetFuncDesc");
    EXPECT_EQ(Signature(vtable, *function), slots[slot]);
    // The offset is in bytes: slot 2 must lie at (7 + 2) pointers, which is 36 bytes in a 32-bit
    // process and 72 in a 64-bit one.
    EXPECT_EQ(function->oVft, (kSlotsOfIDispatch + slot) * sizeof(void*)) << slots[slot];
    vtable->ReleaseFuncDesc(function);
  }
}

TEST_F(TypeLibrary, DescribesTheKioskEntry) {
  Bstr name;
  // Index -1 describes the library itself instead of one of its types.
  LoadTypeLibrary()->GetDocumentation(-1, name.address(), nullptr, nullptr, nullptr);
  EXPECT_EQ(name.text(), "Brellin");
  ExpectClass(L"{5B0E6C1A-7D43-4F0B-9A57-3C1D82E4B6A1}", "clsBrellin",
              L"{9E2F4A77-1C68-4B3D-8E05-6A7B90D3C5F2}",
              {"fRun(TranCode String, InXml String, ref OutXml String) Integer"});
}

// The list's order is the vtable's order. Clients compiled against it call by position, so moving,
// inserting or removing an entry makes their calls land in other members. Long signatures are
// joined from adjacent literals: a comma missing between two entries merges them, and the count
// check fails.
TEST_F(TypeLibrary, DescribesThePluginSlotBySlot) {
  // clang-format off
  ExpectClass(kPluginClassId, "clsI_YNZHYB", kPluginInterfaceId, {
      "get Version() String",
      "let Version(value String)",
      "CodeMan(lngSys Long, lngModul Long, ref cnMain Object, ref frmMain Object, strDbUser String, "
          "intInsure Integer)",
      "CheckItem(intInsure Integer, intType Integer, intMode Integer, rsDetail Object, "
          "opt ref strAdvance String) Boolean",
      "InitOracle(ref cnOracle Object)",
      "InitInsure(ref cnOracle Object, ref intInsure Integer) Boolean",
      "EndInsure() Boolean",
      "Identify2(ref strCard String, ref strPass String, opt ref byttype Byte, "
          "opt ref lng病人ID Long = 0, opt ref intInsure Integer = 0, opt ref strAdvance String = '') String",
      "IdentifyCancel(byttype Byte, lng病人ID Long, intInsure Integer, "
          "opt ref strAdvance String = '') Boolean",
      "Identify(opt ref byttype Byte, opt ref lng病人ID Long = 0, opt ref intInsure Integer = 0, "
          "opt ref strAdvance String = '') String",
      "SelfBalance(ref 病人id Long, ref str医保号 String, opt ref bytFlag Byte, "
          "opt ref cur透支额 Currency = 0, opt ref intInsure Integer = 0, "
          "opt ref strAdvance String = '') Currency",
      "ClinicPreSwap(ref rsDetail Object, ref str结算方式 String, intInsure Integer, "
          "opt ref strAdvance String = '') Boolean",
      "ClinicSwap(ref lng结帐ID Long, ref cur个帐支付 Currency, ref cur医保基金 Currency, "
          "ref cur全自付 Currency, ref cur先自付 Currency, intInsure Integer, "
          "opt ref strAdvance String = '') Boolean",
      "TransferSwap(ref lng预交ID Long, ref curMoney Currency, intInsure Integer, "
          "opt ref strAdvance String = '') Boolean",
      "TransferDelSwap(ref lng预交ID Long, ref curMoney Currency, intInsure Integer, "
          "opt ref strAdvance String = '') Boolean",
      "WipeoffMoney(ref rsExse Object, ref lng病人ID Long, ref str医保号 String, ref str密码 String, "
          "intInsure Integer, opt ref strAdvance String = '') String",
      "SettleSwap(ref lng结帐ID Long, intInsure Integer, opt ref strAdvance String = '') Boolean",
      "SettleDelSwap(ref lng结帐ID Long, intInsure Integer, opt ref strAdvance String = '') Boolean",
      "ComeInSwap(ref lngPatiID Long, ref lngPageID Long, ref str医保号 String, intInsure Integer, "
          "opt ref strAdvance String = '') Boolean",
      "LeaveSwap(ref lngPatiID Long, ref lngPageID Long, intInsure Integer, "
          "opt ref strAdvance String = '') Boolean",
      "GetCapability(cap参数 Integer, opt lng病人ID Long = 0, opt intInsure Integer, "
          "opt ref strAdvance String = '') Boolean",
      "TranChargeDetail(int类别 Integer, str单据号 String, int性质 Integer, int状态 Integer, "
          "ref str消息 String, opt lng病人ID Long = 0, opt intInsure Integer = 0, "
          "opt ref strAdvance String = '') Boolean",
      "LeaveDelSwap(ref lngPatiID Long, ref lngPageID Long, intInsure Integer, "
          "opt ref strAdvance String = '') Boolean",
      "RegistSwap(ref lng结帐ID Long, ref cur金额 Currency, intInsure Integer, "
          "opt ref strAdvance String = '') Boolean",
      "TranElecDossier(byttype Byte, lng病人ID Long, lng就诊号 Long, opt intInsure Integer = 0, "
          "opt strAdvance String) Boolean",
      "GetItemInfo(intInsure Integer, lngPatiID Long, lngItemID Long, opt str摘要 String, "
          "opt ref intType Integer = 0, opt str备注 String, opt ref strAdvance String = '') String",
      "GetItemInsure(ref 病人id Long, ref 收费细目ID Long, ref 金额 Currency, bln门诊 Boolean, "
          "intInsure Integer, opt ref strAdvance String = '') String",
      "BusinessAffirm(intBusiness Integer, blnResult Boolean, opt intInsure Integer = 0, "
          "opt strAdvance String) String",
      "RePrintBill(intInsure Integer, lng结帐ID Long, str票据号 String, opt ref strAdvance String)",
      "CloseWindows() Boolean",
      "I_RegInfo() String",
      "I_Support(int属性 Integer) String",
      "I_LOAD()",
      "I_UNLOAD()",
  });
  // clang-format on
}

}  // namespace
}  // namespace brellin::test
