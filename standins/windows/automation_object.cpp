/*
 * Gives the doubles their late binding. A script turns a name into an id with GetIDsOfNames and
 * passes it to Invoke, which finds the member in the table and lets Run call its function. The
 * table is filled through Method, Property and IndexedProperty, and an id is the member's place in
 * it. C++ exceptions end in Invoke, where Report turns them into COM's error form.
 */
#include "windows/automation_object.h"

#include <algorithm>
#include <cwchar>

namespace brellin::standin {
namespace {

// Only the doubles answer to this id.
constexpr IID kAutomationObjectId = {
    0x7c1f3b52, 0x90ad, 0x4e66, {0xb1, 0x38, 0x5d, 0x02, 0xe4, 0x7a, 0xc9, 0x10}};

// Follows a reference to a variable, so that Has judges what the variable holds.
const VARIANT& Target(const VARIANT& argument) {
  return argument.vt == (VT_BYREF | VT_VARIANT) ? *argument.pvarVal : argument;
}

HRESULT Report(const ComError& error, EXCEPINFO* exception) {
  // Without the structure, the return value is the only place left for the error code.
  if (!exception) return error.code;
  *exception = {};
  exception->scode = error.code;
  exception->bstrSource = NewBstr(error.source);
  exception->bstrDescription = NewBstr(error.what());
  return DISP_E_EXCEPTION;
}

}  // namespace

// COM marks a skipped argument with VT_ERROR: in f(a, , c) size is 3, but Has(1) is false.
bool Arguments::Has(size_t index) const { return index < size() && Target(At(index)).vt != VT_ERROR; }

Variant Arguments::operator[](size_t index) const {
  if (!Has(index)) throw ComError(DISP_E_PARAMNOTOPTIONAL, "COM", "Argument not optional");
  return Variant::CopyOf(At(index));
}

void Arguments::SetOutput(size_t index, int number) const {
  if (index >= size()) return;
  VARIANT& argument = At(index);
  if (argument.vt == (VT_BYREF | VT_I4)) *argument.plVal = number;
  if (argument.vt == (VT_BYREF | VT_VARIANT)) {
    // The variable's old string or object must be freed before it is overwritten, or it would
    // leak.
    VariantClear(argument.pvarVal);
    *argument.pvarVal = Variant(number).Detach();
  }
}

HRESULT AutomationObject::QueryInterface(REFIID id, void** object) {
  *object = nullptr;
  // The private id yields the object itself, which is how Behind tells a double from a foreign
  // object.
  if (id != IID_IUnknown && id != IID_IDispatch && id != kAutomationObjectId) return E_NOINTERFACE;
  *object = this;
  AddRef();
  return S_OK;
}

ULONG AutomationObject::Release() {
  // The count starts at 0 and the ComPtr from Make raises it to 1. The result is kept in a local
  // because the object may be gone by the return.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT AutomationObject::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT AutomationObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  std::fill_n(ids, count, DISPID_UNKNOWN);
  const auto member =
      std::ranges::find_if(members_, [&](const Member& m) { return _wcsicmp(m.name, names[0]) == 0; });
  // Further names would be those of named arguments, which Run refuses as well.
  if (member == members_.end() || count != 1) return DISP_E_UNKNOWNNAME;
  ids[0] = member - members_.begin() + 1;
  return S_OK;
}

HRESULT AutomationObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                 EXCEPINFO* exception, UINT*) {
  // Without a default member this gives DISPID_UNKNOWN, which is -1 and fails the range check
  // below.
  if (id == DISPID_VALUE) id = default_member_;
  if (id < 1 || id > std::ssize(members_)) return DISP_E_MEMBERNOTFOUND;
  try {
    Variant value;
    const HRESULT outcome = Run(members_[id - 1], flags, *parameters, value, exception);
    if (result) *result = value.Detach();
    return outcome;
  } catch (const ComError& error) {
    return Report(error, exception);
  } catch (const std::exception& error) {
    return Report(ComError(E_UNEXPECTED, "Sandbox", error.what()), exception);
  }
}

HRESULT AutomationObject::Run(const Member& member, WORD flags, DISPPARAMS& parameters, Variant& result,
                              EXCEPINFO* exception) {
  const Arguments arguments(parameters);
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    // A member that takes only assignment by reference refuses a plain one here, and a read-only
    // member, whose assignment is 0, refuses both.
    if (!(flags & member.assignment)) return DISP_E_MEMBERNOTFOUND;
    if (parameters.cNamedArgs != 1 || parameters.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
      return DISP_E_PARAMNOTOPTIONAL;
    }
    // The new value comes as one argument beyond the member's own: one in all for a plain
    // property, two for an indexed one.
    if (arguments.size() != member.most_arguments + 1) return DISP_E_BADPARAMCOUNT;
    member.write(arguments);
    return S_OK;
  }
  // One common bit is enough, since a caller may set both the method and the property flag when
  // the syntax does not tell them apart.
  if (!(flags & member.access)) return DISP_E_MEMBERNOTFOUND;
  if (parameters.cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  if (arguments.size() <= member.most_arguments) {
    result = member.call(arguments);
    return S_OK;
  }

  // As in rows.Fields("NO"), a property's surplus arguments go to the default member of its object.
  if (member.access != DISPATCH_PROPERTYGET || member.most_arguments != 0) return DISP_E_BADPARAMCOUNT;
  const Variant object = member.call(arguments);
  if (object.vt != VT_DISPATCH || !object.pdispVal) return DISP_E_BADPARAMCOUNT;
  // The same arguments travel on, possibly more than once: rows("NO") reads the default member
  // Fields, whose default member Item then takes "NO". The inner Invoke has already filled in
  // exception if it failed.
  return object.pdispVal->Invoke(DISPID_VALUE, IID_NULL, LOCALE_INVARIANT, flags, &parameters, &result,
                                 exception, nullptr);
}

void AutomationObject::IndexedProperty(const wchar_t* name, Call read, Assign write) {
  members_.push_back({.name = name,
                      .most_arguments = 1,
                      .access = DISPATCH_PROPERTYGET,
                      .call = read,
                      .write = write,
                      .assignment = WORD(write ? DISPATCH_PROPERTYPUT : 0)});
}

void AutomationObject::Property(const wchar_t* name, Reader read, Writer write, WORD assignment) {
  Member member{
      .name = name, .access = DISPATCH_PROPERTYGET, .call = [read](const Arguments&) { return read(); }};
  if (write) {
    // Run has made sure that the value is the only argument.
    member.write = [write](const Arguments& arguments) { write(arguments[0]); };
    member.assignment = assignment;
  }
  members_.push_back(std::move(member));
}

// The pointer is kept for the life of the table, so it must point to something that lives as long,
// such as a field of the same object.
void AutomationObject::Property(const wchar_t* name, int* number) {
  Property(
      name, [number] { return *number; }, [number](const Variant& value) { *number = value.ToLong(); });
}

void AutomationObject::Property(const wchar_t* name, std::string* text) {
  Property(
      name, [text] { return *text; }, [text](const Variant& value) { *text = value.ToText(); });
}

AutomationObject* AutomationObject::Behind(const Variant& value) {
  void* object = nullptr;
  if ((value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) || !value.punkVal ||
      FAILED(value.punkVal->QueryInterface(kAutomationObjectId, &object))) {
    return nullptr;
  }
  value.punkVal->Release();  // `value` keeps the object alive.
  // QueryInterface stored an AutomationObject pointer under this id, so the cast from void*
  // restores exactly that type.
  return static_cast<AutomationObject*>(object);
}

}  // namespace brellin::standin
