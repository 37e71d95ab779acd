#include "windows/base/variant.h"

#include <cmath>
#include <utility>
#include <vector>

#include "windows/base/bstr.h"
#include "windows/base/status.h"

namespace brellin::win {
namespace {

// Numbers and texts convert alike on every workstation.
constexpr LCID kLocale = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

// A DATE counts days from 1899-12-30. Its fraction is the time of day, also when the count is negative.
DATE ToAutomationDate(DateTime moment) {
  const double day = moment.Date().SecondsSince(DateTime()) / DateTime::kSecondsPerDay;
  const double time = static_cast<double>(moment.SecondsSince(moment.Date())) / DateTime::kSecondsPerDay;
  return day < 0 ? day - time : day + time;
}

DateTime FromAutomationDate(DATE date) {
  constexpr DATE kLastDayOfYear99 = -657'435;
  constexpr DATE kFirstDayOfYear10000 = 2'958'466;
  if (!(date > kLastDayOfYear99 && date < kFirstDayOfYear10000)) throw Error(Fault::kOverflow);
  const double day = std::trunc(date);
  return DateTime().PlusSeconds(std::llround((day + std::abs(date - day)) * DateTime::kSecondsPerDay));
}

// Fills an empty VARIANT with each kind of Value.
struct Store {
  void operator()(std::monostate) const {}
  void operator()(Null) const { out.vt = VT_NULL; }
  void operator()(bool truth) const { out = Variant(truth).Release(); }
  void operator()(int32_t number) const { out = Variant(number).Release(); }
  void operator()(const Text& text) const { out = Variant(text).Release(); }
  void operator()(const Decimal& number) const { out = Variant(number.ToText()).As(VT_DECIMAL).Release(); }
  void operator()(double number) const {
    out.vt = VT_R8;
    out.dblVal = number;
  }
  void operator()(Currency amount) const {
    out.vt = VT_CY;
    out.cyVal.int64 = amount.units;
  }
  void operator()(DateTime moment) const {
    out.vt = VT_DATE;
    out.date = ToAutomationDate(moment);
  }

  VARIANT& out;
};

LONG LowerBound(SAFEARRAY* array, UINT dimension) {
  LONG bound = 0;
  Check(SafeArrayGetLBound(array, dimension, &bound));
  return bound;
}

}  // namespace

Variant::Variant(bool truth) {
  raw_.vt = VT_BOOL;
  raw_.boolVal = truth ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(int32_t number) {
  raw_.vt = VT_I4;
  raw_.lVal = number;
}

Variant::Variant(TextView text) {
  raw_.bstrVal = MakeBstr(text).release();
  raw_.vt = VT_BSTR;
}

Variant::Variant(IDispatch* object) {
  raw_.vt = VT_DISPATCH;
  raw_.pdispVal = object;
  if (object) object->AddRef();
}

Variant::Variant(const Variant& other) { Check(VariantCopy(&raw_, const_cast<VARIANT*>(&other.raw_))); }

Variant& Variant::operator=(Variant other) noexcept {
  std::swap(raw_, other.raw_);
  return *this;
}

Variant Variant::FromValue(const Value& value) {
  Variant result;
  std::visit(Store{result.raw_}, value.content());
  return result;
}

Variant Variant::Zero(VARTYPE type) {
  Variant zero;
  zero.raw_.vt = type;
  zero.raw_.llVal = 0;
  return zero;
}

Variant Variant::Missing() {
  Variant missing = Zero(VT_ERROR);
  missing.raw_.scode = DISP_E_PARAMNOTFOUND;
  return missing;
}

Variant Variant::ReferenceTo(Variant& target) {
  Variant reference = Zero(VT_BYREF | VT_VARIANT);
  reference.raw_.pvarVal = &target.raw_;
  return reference;
}

VARIANT Variant::Release() { return std::exchange(raw_, VARIANT{}); }

Variant Variant::As(VARTYPE type) const {
  Variant result;
  Check(
      VariantChangeTypeEx(&result.raw_, const_cast<VARIANT*>(&raw_), kLocale, VARIANT_NOUSEROVERRIDE, type));
  return result;
}

Text Variant::ToText() const {
  return raw_.vt == VT_BSTR ? Text(View(raw_.bstrVal)) : Text(View(As(VT_BSTR).raw_.bstrVal));
}

Value Variant::ToValue() const {
  switch (raw_.vt) {
    case VT_EMPTY:
      return {};
    case VT_NULL:
      return kNull;
    case VT_BOOL:
      return ToBool();
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_INT:
      return ToLong();
    case VT_R8:
      return raw_.dblVal;
    case VT_CY:
      return Currency{raw_.cyVal.int64};
    case VT_DATE:
      return FromAutomationDate(raw_.date);
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_R4:  // Widened to a double, 0.1 would become 0.100000001490116.
    case VT_DECIMAL:
      if (const std::optional<Decimal> number = Decimal::Parse(ToText())) return *number;
      throw Error(Fault::kOverflow);
    default:
      return ToText();
  }
}

SAFEARRAY* Variant::Array() const {
  if (!IsArray() || !raw_.parray) throw Error(Fault::kTypeMismatch);
  return raw_.parray;
}

int32_t Variant::Length(UINT dimension) const {
  LONG upper = 0;
  Check(SafeArrayGetUBound(Array(), dimension, &upper));
  return upper - LowerBound(Array(), dimension) + 1;
}

Variant Variant::Element(std::initializer_list<int32_t> indexes) const {
  if (SafeArrayGetDim(Array()) != indexes.size()) throw Error(Fault::kSubscriptOutOfRange);
  std::vector<LONG> position;
  for (const int32_t index : indexes) position.push_back(LowerBound(Array(), position.size() + 1) + index);

  Variant reference = Zero(VT_BYREF | (raw_.vt & VT_TYPEMASK));
  Check(SafeArrayPtrOfIndex(Array(), position.data(), &reference.raw_.byref));
  Variant element;
  Check(VariantCopyInd(&element.raw_, &reference.raw_));
  return element;
}

}  // namespace brellin::win
