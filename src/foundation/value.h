#pragma once

#include <cstdint>
#include <utility>
#include <variant>

#include "foundation/date_time.h"
#include "foundation/decimal.h"
#include "foundation/text.h"

namespace brellin {

struct Null {
  bool operator==(const Null&) const = default;
};
inline constexpr Null kNull;

// What a database column or a bind parameter holds. The default holds nothing, and reads as "" or 0.
class Value {
 public:
  using Content =
      std::variant<std::monostate, Null, bool, int32_t, double, Currency, Decimal, Text, DateTime>;

  Value() = default;
  Value(Null null) : content_(null) {}
  Value(bool truth) : content_(truth) {}
  Value(int32_t number) : content_(number) {}
  Value(double number) : content_(number) {}
  Value(Currency amount) : content_(amount) {}
  Value(Decimal number) : content_(std::move(number)) {}
  Value(Text text) : content_(std::move(text)) {}
  Value(TextView text) : content_(Text(text)) {}
  Value(const char16_t* text) : content_(Text(text)) {}
  Value(const char*) = delete;  // Would become a boolean.
  Value(DateTime moment) : content_(moment) {}

  const Content& content() const { return content_; }

  template <typename... Types>
  bool Is() const {
    return (std::holds_alternative<Types>(content_) || ...);
  }
  bool IsNull() const { return Is<Null>(); }
  bool IsNumber() const { return Is<int32_t, double, Currency, Decimal>(); }

  // A null raises "invalid use of null", a value of the wrong kind "type mismatch". A text converts when
  // all of it is a number or a date.
  Text ToText() const;
  double ToDouble() const;
  int32_t ToLong() const;
  DateTime ToDateTime() const;

  // As ToText, but a null reads as the empty text.
  Text TextOrEmpty() const { return IsNull() ? Text() : ToText(); }

  // Numbers compare by value, whatever their types; everything else by type and content.
  bool operator==(const Value& other) const;

 private:
  Content content_;
};

// The value, or for a null the fallback, as text without apostrophes.
Text Nvl(const Value& value, const Value& fallback = u"");

}  // namespace brellin
