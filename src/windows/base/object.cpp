#include "windows/base/object.h"

#include <iterator>

#include "windows/base/bstr.h"
#include "windows/base/status.h"
#include "windows/base/wide.h"

namespace brellin::win {
namespace {

// Scripts ask for both, and some objects answer to nothing else.
constexpr WORD kCallOrGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

// Takes over the texts of `exception`.
Error RaisedError(EXCEPINFO& exception, TextView member) {
  if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
  const Bstr source(exception.bstrSource);
  const Bstr description(exception.bstrDescription);
  const Bstr help_file(exception.bstrHelpFile);

  Error error = SystemError(exception.scode != S_OK ? exception.scode : ToHresult(exception.wCode), member);
  if (!View(source.get()).empty()) error.source = View(source.get());
  if (!View(description.get()).empty()) error.description = View(description.get());
  return error;
}

}  // namespace

Object Object::Create(TextView prog_id) {
  CLSID class_id;
  Check(CLSIDFromProgID(Wide(Text(prog_id)), &class_id), prog_id);
  Object created;
  Check(CoCreateInstance(class_id, nullptr, CLSCTX_SERVER, IID_PPV_ARGS(created.object_.GetAddressOf())),
        prog_id);
  return created;
}

Object Object::FromMoniker(TextView moniker) {
  Object bound;
  Check(CoGetObject(Wide(Text(moniker)), nullptr, IID_PPV_ARGS(bound.object_.GetAddressOf())), moniker);
  return bound;
}

Variant Object::Call(TextView method, Arguments arguments) const {
  return Invoke(IdOf(method), method, DISPATCH_METHOD, arguments);
}

Variant Object::Get(TextView property, Arguments indexes) const {
  return Invoke(IdOf(property), property, kCallOrGet, indexes);
}

void Object::Put(TextView property, Arguments indexes_and_value) const {
  Invoke(IdOf(property), property, DISPATCH_PROPERTYPUT, indexes_and_value);
}

void Object::PutReference(TextView property, const Object& value) const {
  Invoke(IdOf(property), property, DISPATCH_PROPERTYPUTREF, {value.get()});
}

std::vector<Object> Object::Items() const {
  const Variant source = Invoke(DISPID_NEWENUM, u"_NewEnum", kCallOrGet, {}).As(VT_UNKNOWN);
  if (!source.raw().punkVal) throw Error(Fault::kObjectNotSet);
  ComPtr<IEnumVARIANT> enumerator;
  Check(source.raw().punkVal->QueryInterface(IID_PPV_ARGS(enumerator.GetAddressOf())));

  std::vector<Object> items;
  for (;;) {
    Variant item;
    ULONG fetched = 0;
    Check(enumerator->Next(1, &item.raw(), &fetched));
    if (fetched == 0) return items;
    items.emplace_back(item);
  }
}

IDispatch& Object::Target() const {
  if (!get()) throw Error(Fault::kObjectNotSet);
  return *get();
}

DISPID Object::IdOf(TextView member) const {
  Text name(member);
  wchar_t* names[] = {WideBuffer(name)};
  DISPID id = DISPID_UNKNOWN;
  Check(Target().GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), member);
  return id;
}

Variant Object::Invoke(DISPID id, TextView member, WORD kind, Arguments arguments) const {
  std::vector<VARIANT> last_first;
  for (auto argument = std::rbegin(arguments); argument != std::rend(arguments); ++argument) {
    last_first.push_back(argument->raw());
  }
  const bool assigns = kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  DISPID assigned_value = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{last_first.data(), assigns ? &assigned_value : nullptr, last_first.size(), assigns};

  Variant result;
  EXCEPINFO exception{};
  UINT bad_argument = 0;
  const HRESULT status = Target().Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters,
                                         assigns ? nullptr : &result.raw(), &exception, &bad_argument);
  if (status == DISP_E_EXCEPTION) throw RaisedError(exception, member);
  Check(status, member);
  return result;
}

}  // namespace brellin::win
