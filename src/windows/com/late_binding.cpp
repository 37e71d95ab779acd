/*
 * Calls a member of a dual interface by id, for callers such as scripts that do not use the
 * vtable. InvokeMember finds the member and makes an Argument for each parameter, Bind fills these
 * from the caller's list, and CallSlot makes the call. Afterwards, changed values go back to the
 * caller's variables and the result is moved out. The Arguments must stay in place throughout,
 * because the stack holds addresses of their contents.
 */
#include "windows/com/late_binding.h"

#include <algorithm>
#include <vector>

#include "windows/base/bstr.h"
#include "windows/base/variant.h"
#include "windows/com/boundary.h"

namespace brellin::win {
namespace {

// A property that can be read and written is two members with one name and thus one id; `kinds`
// tells them apart. The first match wins.
const MemberInfo* FindMember(const ClassInfo& info, DISPID id, WORD kinds) {
  const auto found = std::find_if(info.members.begin(), info.members.end(), [&](const MemberInfo& member) {
    return (member.kind & kinds) && info.IdOf(member.name) == id;
  });
  return found == info.members.end() ? nullptr : &*found;
}

// The id of a parameter is its position, which Bind later uses as an index.
DISPID PositionOf(const MemberInfo& member, TextView parameter_name) {
  for (DISPID i = 0; i < std::ssize(member.parameters); ++i) {
    if (EqualsIgnoringCase(member.parameters[i].name, parameter_name)) return i;
  }
  return DISPID_UNKNOWN;
}

TextView NameAt(std::span<LPOLESTR> names, size_t index) {
  return names[index] ? reinterpret_cast<const char16_t*>(names[index]) : u"";
}

VARIANT ReferenceToContent(Variant& value) {
  VARIANT reference{};
  reference.vt = VT_BYREF | value.type();
  // The union's values start at one address, so that of llVal serves for a BSTR or a smaller
  // number too.
  reference.byref = &value.raw().llVal;
  return reference;
}

// One parameter's value for the length of a call.
class Argument {
 public:
  explicit Argument(const ParameterInfo& parameter)
      : parameter_(parameter), value_(Variant::Zero(parameter.type)) {}

  bool given() const { return given_; }
  bool IsSupplied() const { return given_ || parameter_.presence != ParameterInfo::kRequired; }

  HRESULT Take(VARIANT& given, LCID locale) {
    const bool is_variable = given.vt == (VT_BYREF | VT_VARIANT) && given.pvarVal;
    VARIANT& source = is_variable ? *given.pvarVal : given;
    // A null reference or DISP_E_PARAMNOTFOUND counts as left out: the parameter keeps its zero
    // value, and a required one is refused at the end of Bind.
    if ((source.vt & VT_BYREF) && !source.byref) return S_OK;
    if (source.vt == VT_ERROR && source.scode == DISP_E_PARAMNOTFOUND) return S_OK;

    given_ = true;
    // A reference of exactly the right type goes through as it is, so the member writes straight
    // into the caller's variable and WriteBack has nothing to do.
    if (parameter_.by_reference && source.vt == (VT_BYREF | parameter_.type)) {
      value_.raw() = source;
      return S_OK;
    }
    Variant copy;
    HRESULT status = VariantCopyInd(&copy.raw(), &source);
    if (SUCCEEDED(status)) {
      status = VariantChangeTypeEx(&value_.raw(), &copy.raw(), locale, 0, parameter_.type);
    }
    // A script passes its variable as a reference to a VARIANT. With text in it and a BSTR
    // parameter, the member works on the converted copy in `value_`, and `value_before_` records
    // what it was given, for WriteBack to compare.
    if (parameter_.by_reference && is_variable && !(source.vt & VT_BYREF)) {
      variable_ = &source;
      value_before_ = value_;
    }
    return status;
  }

  // What goes on the stack. It owns nothing.
  VARIANT Pass() {
    const bool needs_reference = parameter_.by_reference && !(value_.type() & VT_BYREF);
    return needs_reference ? ReferenceToContent(value_) : value_.raw();
  }

  // A variable that the member left alone keeps its own type.
  void WriteBack() {
    if (!variable_ || !Changed()) return;
    VariantClear(variable_);
    *variable_ = value_.Release();
  }

 private:
  bool Changed() const {
    const VARIANT& before = value_before_.raw();
    const VARIANT& after = value_.raw();
    // Equal texts may lie at different addresses, so BSTRs are compared by content, and other
    // values by the eight bytes of the union.
    return after.vt == VT_BSTR ? View(after.bstrVal) != View(before.bstrVal) : after.llVal != before.llVal;
  }

  const ParameterInfo& parameter_;
  Variant value_;
  bool given_ = false;
  VARIANT* variable_ = nullptr;
  Variant value_before_;
};

// The caller lists its named arguments first, and then the others from last to first.
HRESULT Bind(const LateCall& call, std::vector<Argument>& arguments) {
  const DISPPARAMS& given = *call.arguments;
  if (given.cArgs > arguments.size()) return DISP_E_BADPARAMCOUNT;

  for (UINT i = 0; i < given.cArgs; ++i) {
    // With three arguments of which one is named, index 0 takes its position from the caller's
    // list, and indexes 1 and 2 go to positions 1 and 0.
    DISPID position =
        i < given.cNamedArgs ? given.rgdispidNamedArgs[i] : static_cast<DISPID>(given.cArgs - 1 - i);
    // The new value of a property is its last parameter.
    if (position == DISPID_PROPERTYPUT) position = std::ssize(arguments) - 1;
    const bool is_free = position >= 0 && position < std::ssize(arguments) && !arguments[position].given();
    const HRESULT status =
        is_free ? arguments[position].Take(given.rgvarg[i], call.locale) : DISP_E_PARAMNOTFOUND;
    if (FAILED(status)) {
      if (call.bad_argument) *call.bad_argument = i;
      return status;
    }
  }
  const auto is_supplied = [](const Argument& argument) { return argument.IsSupplied(); };
  return std::all_of(arguments.begin(), arguments.end(), is_supplied) ? S_OK : DISP_E_PARAMNOTOPTIONAL;
}

HRESULT CallSlot(IDispatch& object, size_t offset, std::vector<VARIANT>& stack) {
  std::vector<VARTYPE> types;
  std::vector<VARIANT*> values;
  for (VARIANT& value : stack) {
    types.push_back(value.vt);
    values.push_back(&value);
  }
  VARIANT returned{};
  // Check raises only when the call could not be made. The member's own HRESULT comes back as
  // VT_ERROR in `returned`.
  Check(DispCallFunc(&object, offset, CC_STDCALL, VT_ERROR, stack.size(), types.data(), values.data(),
                     &returned));
  return returned.scode;
}

HRESULT BindAndCall(IDispatch& object, const ClassInfo& info, const MemberInfo& member,
                    const LateCall& call) {
  std::vector<Argument> arguments(member.parameters.begin(), member.parameters.end());
  if (const HRESULT refusal = Bind(call, arguments); FAILED(refusal)) return refusal;

  std::vector<VARIANT> stack;
  for (Argument& argument : arguments) stack.push_back(argument.Pass());
  Variant result;
  if (member.result != VT_VOID) {
    result = Variant::Zero(member.result);
    stack.push_back(ReferenceToContent(result));
  }

  const HRESULT status = CallSlot(object, info.VtableOffset(member), stack);
  // Also after a failure, so that what the member wrote before it still reaches the caller.
  for (Argument& argument : arguments) argument.WriteBack();
  if (FAILED(status)) {
    if (call.exception) FillExceptionInfo(status, *call.exception);
    return DISP_E_EXCEPTION;
  }
  if (call.result && member.kind != INVOKE_PROPERTYPUT) *call.result = result.Release();
  return S_OK;
}

// Lets Bind index both arrays without further checks.
bool IsComplete(const DISPPARAMS* given) {
  return given && given->cNamedArgs <= given->cArgs && (given->cArgs == 0 || given->rgvarg) &&
         (given->cNamedArgs == 0 || given->rgdispidNamedArgs);
}

}  // namespace

HRESULT FindIds(const ClassInfo& info, std::span<LPOLESTR> names, DISPID* ids) noexcept {
  if (names.empty() || !ids) return E_INVALIDARG;
  ids[0] = info.IdOf(NameAt(names, 0));
  const MemberInfo* member = FindMember(info, ids[0], DISPATCH_METHOD | DISPATCH_PROPERTYGET);
  for (size_t i = 1; i < names.size(); ++i) {
    ids[i] = member ? PositionOf(*member, NameAt(names, i)) : DISPID_UNKNOWN;
  }
  // All ids are filled in before the verdict, so the caller can see which names were unknown.
  return std::count(ids, ids + names.size(), DISPID_UNKNOWN) == 0 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT InvokeMember(IDispatch& object, const ClassInfo& info, const LateCall& call) noexcept {
  if (!IsComplete(call.arguments)) return E_INVALIDARG;
  const MemberInfo* member = FindMember(info, call.id, call.kinds);
  if (!member) return DISP_E_MEMBERNOTFOUND;
  try {
    return BindAndCall(object, info, *member, call);
  } catch (...) {
    return ReportCurrentError(info.interface_id);
  }
}

}  // namespace brellin::win
