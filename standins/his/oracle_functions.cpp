/*
 * Carries Oracle's rules for dates, numbers and rounding into SQLite as SQL functions.
 * DefineOracleFunctions registers them behind one wrapper that answers null as soon as an argument
 * is null, so the functions read their cells without checking. Dates travel as texts, while
 * numbers go through ToDecimal and come back through ToCell, which picks an integer or a real
 * cell. Input that does not fit raises an Oracle error.
 */
#include "his/oracle_functions.h"

#include <algorithm>

#include "common/utf8.h"
#include "foundation/date_time.h"
#include "his/oracle_error.h"

namespace brellin::standin {
namespace {

struct DateElement {
  TextView oracle_name;
  TextView pattern;  // For DateTime::Format, and as long as the element's longest text.
  int DateTime::Fields::*field;
};

// No name here is the start of another, so the order of the rows does not decide which element
// matches.
constexpr DateElement kDateElements[] = {
    {u"YYYY", u"yyyy", &DateTime::Fields::year}, {u"MM", u"MM", &DateTime::Fields::month},
    {u"DD", u"dd", &DateTime::Fields::day},      {u"HH24", u"HH", &DateTime::Fields::hour},
    {u"MI", u"mm", &DateTime::Fields::minute},   {u"SS", u"ss", &DateTime::Fields::second},
};
constexpr TextView kDatePunctuation = u"-/:., ";

Text TextOf(const Cell& cell) { return FromUtf8(std::get<std::string>(cell)); }

[[noreturn]] void RefuseNumber() { RaiseOracleError(1722, "invalid number"); }

bool IsDatePunctuation(char16_t c) { return kDatePunctuation.find(c) != TextView::npos; }

const DateElement& TakeDateElement(TextView& format) {
  for (const DateElement& element : kDateElements) {
    if (EqualsIgnoringCase(format.substr(0, element.oracle_name.size()), element.oracle_name)) {
      format.remove_prefix(element.oracle_name.size());
      return element;
    }
  }
  RaiseOracleError(1821, "date format not recognized");
}

// Reads at least one digit and at most `most`, and cuts them off the text. With 4, "20240131"
// gives 2024 and leaves "0131", so dates without punctuation can be read too.
int TakeDigits(TextView& text, size_t most) {
  if (text.empty()) RaiseOracleError(1840, "input value not long enough for date format");
  if (!IsDigit(text[0])) {
    RaiseOracleError(1858, "a non-numeric character was found where a numeric was expected");
  }
  int number = 0;
  for (; most > 0 && !text.empty() && IsDigit(text[0]); --most, text.remove_prefix(1)) {
    number = number * 10 + (text[0] - u'0');
  }
  return number;
}

// Walks through format and text side by side. Punctuation of the format may be missing from the
// text or be another mark, so "2024/01/31" and "20240131" both fit YYYY-MM-DD. A text that ends
// before its day, such as "2024-01", raises ORA-01840.
Cell ReadDate(const Cells& arguments) {
  const Text whole_text = TextOf(arguments[0]);
  const Text whole_format = TextOf(arguments[1]);
  TextView text = Trim(whole_text);
  DateTime::Fields fields;
  // The time of day may be left out.
  for (TextView format = whole_format; !format.empty() && !(text.empty() && fields.day != 0);) {
    if (IsDatePunctuation(format[0])) {
      format.remove_prefix(1);
      if (!text.empty() && IsDatePunctuation(text[0])) text.remove_prefix(1);
    } else {
      const DateElement& element = TakeDateElement(format);
      fields.*element.field = TakeDigits(text, element.pattern.size());
    }
  }
  if (!text.empty()) RaiseOracleError(1830, "date format picture ends before converting entire input string");
  const std::optional<DateTime> moment = DateTime::FromFields(fields);
  if (!moment) RaiseOracleError(1839, "date not valid");
  return ToUtf8(moment->ToText());
}

// Copies punctuation as it stands and replaces each element by its formatted value; anything else
// in the format raises ORA-01821.
Cell FormatDate(const Cells& arguments) {
  const DateTime moment = ToDateTime(TextOf(arguments[0]));
  const Text whole_format = TextOf(arguments[1]);
  Text text;
  for (TextView format = whole_format; !format.empty();) {
    if (IsDatePunctuation(format[0])) {
      text += format[0];
      format.remove_prefix(1);
    } else {
      text += moment.Format(TakeDateElement(format).pattern);
    }
  }
  return ToUtf8(text);
}

Cell ReadNumber(const Cells& arguments) { return ToCell(ToDecimal(arguments[0])); }

// The digits before and after the point.
std::pair<ptrdiff_t, ptrdiff_t> CountDigits(TextView text) {
  // Without a point both ranges meet at the end, and the second count is 0.
  const auto point = std::find(text.begin(), text.end(), u'.');
  return {std::count_if(text.begin(), point, IsDigit), std::count_if(point, text.end(), IsDigit)};
}

// The digits of the format are the room for those of the text: "1234.5" fits "9999.99", but
// "12345" has five digits for four places and is refused.
Cell ReadFormattedNumber(const Cells& arguments) {
  const auto digits = CountDigits(TextOf(arguments[0]));
  const auto room = CountDigits(TextOf(arguments[1]));
  if (digits.first > room.first || digits.second > room.second) RefuseNumber();
  return ReadNumber(arguments);
}

// Oracle writes no zero before the point.
Cell WriteText(const Cells& arguments) {
  if (std::holds_alternative<std::string>(arguments[0])) return arguments[0];
  std::string text = ToUtf8(ToDecimal(arguments[0]).ToText());
  // The first zero is the one before the point: "-0.5" becomes "-.5", while a plain "0" stays.
  if (text.starts_with("0.") || text.starts_with("-0.")) text.erase(text.find('0'), 1);
  return text;
}

// An integer has no places to lose and is returned as it is. Other numbers are rounded in decimal,
// not in binary: 2.5 to 0 places gives 3.
Cell Rounded(const Cell& number, size_t places) {
  if (std::holds_alternative<int64_t>(number)) return number;
  return ToCell(Decimal::Parse(ToDecimal(number).ToFixed(places, Rounding::kHalfAwayFromZero)).value());
}

Cell Round(const Cells& arguments) {
  const auto* places = std::get_if<int64_t>(&arguments[1]);
  // A count of places that is not an integer cell is refused as well. The lower bound keeps the
  // cast to size_t from wrapping.
  if (!places || *places < 0 || *places > 38) {
    RaiseOracleError(3001, "unimplemented feature: such a rounding");
  }
  return Rounded(arguments[0], static_cast<size_t>(*places));
}

// Oracle computes in decimal. Amounts have far fewer places than this, and binary noise begins beyond it.
Cell WithoutNoise(const Cells& arguments) { return Rounded(arguments[0], 9); }

// Works on doubles, so 6 / 4 gives 1.5 where SQLite's integer division would give 1. The divisor
// is checked first, because dividing doubles by zero gives no error.
Cell Divide(const Cells& arguments) {
  const double divisor = ToDecimal(arguments[1]).ToDouble();
  if (divisor == 0) RaiseOracleError(1476, "divisor is equal to zero");
  return ToCell(Decimal::FromDouble(ToDecimal(arguments[0]).ToDouble() / divisor));
}

}  // namespace

void DefineOracleFunctions(Sqlite& database) {
  const auto define = [&database](const char* name, Cell (*function)(const Cells&)) {
    // The function pointer is captured by value, because the registered lambda is called after
    // this method has returned.
    database.Define(name, Sqlite::Purity::kPure, [function](const Cells& arguments) {
      return std::any_of(arguments.begin(), arguments.end(), IsNull) ? Cell() : function(arguments);
    });
  };
  define("ora_date", ReadDate);
  define("ora_divide", Divide);
  define("ora_exact", WithoutNoise);
  define("ora_format_date", FormatDate);
  define("ora_formatted_number", ReadFormattedNumber);
  define("ora_number", ReadNumber);
  define("ora_round", Round);
  define("ora_text", WriteText);
}

// The numeric forms are tried first, as TextOf can read only a cell that holds a string.
Decimal ToDecimal(const Cell& cell) {
  if (const auto* whole = std::get_if<int64_t>(&cell)) return Decimal(*whole);
  if (const auto* real = std::get_if<double>(&cell)) return Decimal::FromDouble(*real);
  const std::optional<Decimal> number = Decimal::Parse(Trim(TextOf(cell)));
  if (!number) RefuseNumber();
  return *number;
}

// Up to 18 characters without a point fit an int64_t, whose largest value has 19 digits, so stoll
// cannot overflow. Fractions and longer texts become doubles.
Cell ToCell(const Decimal& number) {
  constexpr size_t kLongestWhole = 18;
  const Text& text = number.ToText();
  if (text.size() > kLongestWhole || Contains(text, u".")) return number.ToDouble();
  return static_cast<int64_t>(std::stoll(ToUtf8(text)));
}

}  // namespace brellin::standin
