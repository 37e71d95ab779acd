#pragma once

#include <ole2.h>

#include <cstdint>
#include <initializer_list>

#include "foundation/text.h"
#include "foundation/value.h"

namespace brellin::win {

// Owns a VARIANT, and with it the text, object or array inside.
class Variant {
 public:
  Variant() = default;
  Variant(bool truth);
  Variant(int32_t number);
  Variant(TextView text);
  Variant(const char16_t* text) : Variant(TextView(text)) {}
  Variant(const Text& text) : Variant(TextView(text)) {}
  Variant(IDispatch* object);

  Variant(const Variant& other);
  Variant(Variant&& other) noexcept : raw_(other.Release()) {}
  Variant& operator=(Variant other) noexcept;
  ~Variant() { VariantClear(&raw_); }

  static Variant FromValue(const Value& value);

  // The zero, empty text or null object of a type.
  static Variant Zero(VARTYPE type);

  // Stands for an optional argument that is left out.
  static Variant Missing();

  // An argument that the callee writes to. `target` must outlive it.
  static Variant ReferenceTo(Variant& target);

  VARTYPE type() const { return raw_.vt; }
  const VARIANT& raw() const { return raw_; }
  VARIANT& raw() { return raw_; }
  VARIANT Release();

  // All of these raise when automation knows no such conversion.
  Variant As(VARTYPE type) const;
  bool ToBool() const { return As(VT_BOOL).raw_.boolVal != VARIANT_FALSE; }
  int32_t ToLong() const { return As(VT_I4).raw_.lVal; }
  Text ToText() const;
  Value ToValue() const;

  // Dimensions count from 1 and indexes from 0, whatever the array's lower bounds.
  bool IsArray() const { return (raw_.vt & ~VT_TYPEMASK) == VT_ARRAY; }
  int32_t Length(UINT dimension) const;
  Variant Element(std::initializer_list<int32_t> indexes) const;

 private:
  SAFEARRAY* Array() const;

  VARIANT raw_{};
};

}  // namespace brellin::win
