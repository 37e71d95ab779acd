// Writes the type library that Brellin.dll embeds. It is made through ICreateTypeLib2 because widl takes
// neither Chinese parameter names nor a default for a by-reference text.
#include <cstdio>
#include <deque>
#include <vector>

#include "foundation/product.h"
#include "windows/base/object.h"
#include "windows/base/status.h"
#include "windows/base/wide.h"
#include "windows/com/type_library.h"

namespace brellin::win {
namespace {

constexpr UINT kGbk = 936;

// A member's parameters as ICreateTypeInfo takes them, with everything that they point to.
class Signature {
 public:
  explicit Signature(const MemberInfo& member) {
    for (const ParameterInfo& parameter : member.parameters) Add(parameter);
    if (member.result != VT_VOID) Add(PointerTo(member.result), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
  }

  std::vector<ELEMDESC>& elements() { return elements_; }

 private:
  static TYPEDESC Plain(VARTYPE type) { return {{}, type}; }
  TYPEDESC PointerTo(VARTYPE type) { return {{&pointees_.emplace_back(Plain(type))}, VT_PTR}; }

  PARAMDESC& Add(TYPEDESC type, USHORT flags) {
    ELEMDESC& element = elements_.emplace_back();
    element.tdesc = type;
    element.paramdesc = {nullptr, flags};
    return element.paramdesc;
  }

  void Add(const ParameterInfo& parameter) {
    PARAMDESC& added = parameter.by_reference ? Add(PointerTo(parameter.type), PARAMFLAG_FIN | PARAMFLAG_FOUT)
                                              : Add(Plain(parameter.type), PARAMFLAG_FIN);
    if (parameter.presence != ParameterInfo::kRequired) added.wParamFlags |= PARAMFLAG_FOPT;
    if (parameter.presence == ParameterInfo::kDefaulted) {
      added.wParamFlags |= PARAMFLAG_FHASDEFAULT;
      added.pparamdescex = DefaultOf(parameter.type);
    }
  }

  // Wine cannot store a currency constant; callers convert a default to the parameter's type anyway.
  PARAMDESCEX* DefaultOf(VARTYPE type) {
    const Variant& value = values_.emplace_back(
        type == VT_BSTR ? Variant(u"") : Variant::Zero(type == VT_CY ? VARTYPE{VT_I4} : type));
    return &defaults_.emplace_back(PARAMDESCEX{sizeof(PARAMDESCEX), value.raw()});
  }

  std::vector<ELEMDESC> elements_;
  std::deque<TYPEDESC> pointees_;
  std::deque<Variant> values_;
  std::deque<PARAMDESCEX> defaults_;
};

void AddMember(ICreateTypeInfo& type, const ClassInfo& info, UINT index) {
  const MemberInfo& member = info.members[index];
  Signature signature(member);
  FUNCDESC function{};
  function.memid = info.IdOf(member.name);
  function.funckind = FUNC_PUREVIRTUAL;
  function.invkind = member.kind;
  function.callconv = CC_STDCALL;
  function.oVft = info.VtableOffset(member);
  function.cParams = signature.elements().size();
  function.lprgelemdescParam = signature.elements().data();
  function.elemdescFunc.tdesc.vt = VT_HRESULT;
  Check(type.AddFuncDesc(index, &function), member.name);

  // The value that a property is given has no name.
  std::vector<Text> names{Text(member.name)};
  for (const ParameterInfo& parameter : member.parameters) {
    if (!parameter.name.empty()) names.emplace_back(parameter.name);
  }
  std::vector<LPOLESTR> pointers;
  for (Text& name : names) pointers.push_back(WideBuffer(name));
  Check(type.SetFuncAndParamNames(index, pointers.data(), pointers.size()), member.name);
}

// A type that derives from the interface `base`, or for a class implements it.
ComPtr<ICreateTypeInfo> AddType(ICreateTypeLib2& library, Text name, TYPEKIND kind, const GUID& id,
                                UINT flags, ITypeInfo& base) {
  ComPtr<ICreateTypeInfo> type;
  Check(library.CreateTypeInfo(WideBuffer(name), kind, type.GetAddressOf()), name);
  Check(type->SetGuid(id), name);
  Check(type->SetVersion(kTypeLibraryMajor, kTypeLibraryMinor), name);
  HREFTYPE reference = 0;
  Check(type->AddRefTypeInfo(&base, &reference), name);
  Check(type->AddImplType(0, reference), name);
  Check(type->SetTypeFlags(flags), name);
  return type;
}

ComPtr<ITypeInfo> TypeOfIDispatch() {
  ComPtr<ITypeLib> standard;
  Check(LoadTypeLib(L"stdole2.tlb", standard.GetAddressOf()), u"stdole2.tlb");
  ComPtr<ITypeInfo> type;
  Check(standard->GetTypeInfoOfGuid(IID_IDispatch, type.GetAddressOf()), u"IDispatch");
  return type;
}

ComPtr<ITypeInfo> AddInterface(ICreateTypeLib2& library, const ClassInfo& info) {
  constexpr UINT kFlags = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE |
                          TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE;
  const ComPtr<ICreateTypeInfo> type = AddType(library, Concat(u"_", info.name), TKIND_INTERFACE,
                                               info.interface_id, kFlags, *TypeOfIDispatch().Get());
  for (UINT index = 0; index < info.members.size(); ++index) AddMember(*type.Get(), info, index);
  Check(type->LayOut(), info.name);
  ComPtr<ITypeInfo> finished;
  Check(type->QueryInterface(IID_PPV_ARGS(finished.GetAddressOf())), info.name);
  return finished;
}

void AddClass(ICreateTypeLib2& library, const ClassInfo& info) {
  const ComPtr<ITypeInfo> dual = AddInterface(library, info);
  const ComPtr<ICreateTypeInfo> type =
      AddType(library, Text(info.name), TKIND_COCLASS, info.class_id, TYPEFLAG_FCANCREATE, *dual.Get());
  Check(type->SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT), info.name);
  Check(type->LayOut(), info.name);
}

void WriteTypeLibrary(const wchar_t* file) {
  if (GetACP() != kGbk) Refuse(u"A type library stores its names in the ANSI code page, which must be 936.");

  ComPtr<ICreateTypeLib2> library;
  Check(CreateTypeLib2(SYS_WIN32, file, library.GetAddressOf()));
  Text name(kProductName);
  Check(library->SetName(WideBuffer(name)));
  Check(library->SetDocString(WideBuffer(name)));
  Check(library->SetGuid(kTypeLibraryId));
  Check(library->SetVersion(kTypeLibraryMajor, kTypeLibraryMinor));
  Check(library->SetLcid(LOCALE_NEUTRAL));
  for (const ClassInfo* info : AllClasses()) AddClass(*library.Get(), *info);
  Check(library->SaveAllChanges());
}

}  // namespace
}  // namespace brellin::win

int wmain(int count, wchar_t** arguments) {
  using namespace brellin;
  try {
    if (count != 2) Refuse(u"Usage: make_type_library FILE");
    win::WriteTypeLibrary(arguments[1]);
    return EXIT_SUCCESS;
  } catch (const Error& error) {
    std::fprintf(stderr, "%s\n", win::EncodeAnsi(error.description).c_str());
    return EXIT_FAILURE;
  }
}
