#include "windows/variant.h"

#include <utility>

#include "windows/com_error.h"
#include "windows/encoding.h"

namespace brellin::standin {

Variant::Variant(bool truth) {
  vt = VT_BOOL;
  boolVal = truth ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(int number) {
  vt = VT_I4;
  lVal = number;
}

Variant::Variant(double number) {
  vt = VT_R8;
  dblVal = number;
}

Variant::Variant(const std::string& text) {
  vt = VT_BSTR;
  bstrVal = NewBstr(text);
}

Variant::Variant(IDispatch* object) {
  vt = VT_DISPATCH;
  pdispVal = object;
  if (object) object->AddRef();
}

Variant Variant::Null() {
  Variant null;
  null.vt = VT_NULL;
  return null;
}

Variant Variant::CopyOf(const VARIANT& original) {
  Variant copy;
  Check(VariantCopyInd(&copy, const_cast<VARIANT*>(&original)), "Copying a value");
  return copy;
}

Variant::Variant(const Variant& other) : Variant() {
  Check(VariantCopy(this, const_cast<Variant*>(&other)), "Copying a value");
}

Variant& Variant::operator=(Variant other) {
  std::swap<VARIANT>(*this, other);
  return *this;
}

VARIANT Variant::Detach() {
  const VARIANT content = *this;
  VariantInit(this);
  return content;
}

Variant Variant::As(VARTYPE type) const {
  Variant converted;
  Check(VariantChangeTypeEx(&converted, const_cast<Variant*>(this), LOCALE_INVARIANT, 0, type),
        "Converting a value");
  return converted;
}

std::string Variant::ToText() const {
  const Variant text = As(VT_BSTR);
  return FromWide({text.bstrVal, SysStringLen(text.bstrVal)});
}

BSTR NewBstr(std::string_view text) {
  const std::wstring wide = ToWide(text);
  return SysAllocStringLen(wide.data(), wide.size());
}

}  // namespace brellin::standin
