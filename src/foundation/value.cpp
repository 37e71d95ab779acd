#include "foundation/value.h"

#include "foundation/error.h"
#include "foundation/number_text.h"

namespace brellin {

Text Value::ToText() const {
  struct Writer {
    Text operator()(std::monostate) const { return {}; }
    Text operator()(Null) const { throw Error(Fault::kInvalidUseOfNull); }
    Text operator()(bool boolean) const { return Text(BooleanText(boolean)); }
    Text operator()(int32_t number) const { return IntegerText(number); }
    Text operator()(double number) const { return FormatNumText(number); }
    Text operator()(Currency amount) const { return amount.ToDecimal().ToText(); }
    Text operator()(const Decimal& number) const { return number.ToText(); }
    Text operator()(const Text& text) const { return text; }
    Text operator()(DateTime moment) const { return moment.ToText(); }
  };
  return std::visit(Writer(), content_);
}

double Value::ToDouble() const {
  struct Reader {
    double operator()(std::monostate) const { return 0; }
    double operator()(Null) const { throw Error(Fault::kInvalidUseOfNull); }
    double operator()(bool boolean) const { return boolean ? -1 : 0; }
    double operator()(int32_t number) const { return number; }
    double operator()(double number) const { return number; }
    double operator()(Currency amount) const { return amount.ToDouble(); }
    double operator()(const Decimal& number) const { return number.ToDouble(); }
    double operator()(const Text& text) const { return ToNumber(text); }
    double operator()(DateTime) const { throw Error(Fault::kTypeMismatch); }
  };
  return std::visit(Reader(), content_);
}

int32_t Value::ToLong() const { return brellin::ToLong(ToDouble()); }

DateTime Value::ToDateTime() const {
  const auto* moment = std::get_if<DateTime>(&content_);
  return moment != nullptr ? *moment : brellin::ToDateTime(ToText());
}

bool Value::operator==(const Value& other) const {
  return IsNumber() && other.IsNumber() ? ToText() == other.ToText() : content_ == other.content_;
}

Text Nvl(const Value& value, const Value& fallback) {
  Text text = (value.IsNull() ? fallback : value).ToText();
  std::erase(text, u'\'');
  return text;
}

}  // namespace brellin
