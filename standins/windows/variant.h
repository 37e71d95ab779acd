#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace brellin::standin {

// A VARIANT that owns what it holds.
class Variant : public VARIANT {
 public:
  Variant() { VariantInit(this); }
  Variant(bool truth);
  Variant(int number);
  Variant(double number);
  Variant(const std::string& text);
  Variant(const char* text) : Variant(std::string(text)) {}
  Variant(IDispatch* object);

  static Variant Null();

  // The value itself, also where `original` only refers to it.
  static Variant CopyOf(const VARIANT& original);

  Variant(const Variant& other);
  Variant& operator=(Variant other);
  ~Variant() { VariantClear(this); }

  // Hands the content over to a caller, who must clear it.
  VARIANT Detach();

  // Automation's conversions, without regard to the locale. They raise ComError.
  Variant As(VARTYPE type) const;
  std::string ToText() const;
  int ToLong() const { return As(VT_I4).lVal; }
  double ToDouble() const { return As(VT_R8).dblVal; }
  bool ToBool() const { return As(VT_BOOL).boolVal != VARIANT_FALSE; }
};

BSTR NewBstr(std::string_view text);

}  // namespace brellin::standin
