/*
 * Converts between calendar fields, text and a signed count of seconds from the automation date 0.
 * Parse consumes the text from the left, field by field, and leaves it to FromFields to decide
 * whether the fields name a real moment. Format goes the other way through ToFields. ToDateTime
 * wraps Parse for callers that want an error instead of an empty result.
 */
#include "foundation/date_time.h"

#include <algorithm>
#include <chrono>

#include "foundation/error.h"

namespace brellin {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero = chrono::year(1899) / 12 / 30;

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// Appends digits to `field`, which must therefore start at 0. Digits beyond the maximum stay in
// the text, where the next separator check refuses them: "123" read as a month leaves "3".
bool TakeField(TextView& text, size_t fewest_digits, size_t most_digits, int& field) {
  size_t digits = 0;
  for (; digits < most_digits && digits < text.size() && IsDigit(text[digits]); ++digits) {
    field = field * 10 + (text[digits] - u'0');
  }
  text.remove_prefix(digits);
  return digits >= fewest_digits;
}

bool TakeNextField(TextView& text, TextView separators, int& field) {
  return TakeOneOf(text, separators) && TakeField(text, 1, 2, field);
}

// Case matters: M is the month and m the minute. The pointer lets Format use up the field's digits
// in place.
int* FieldOfLetter(DateTime::Fields& fields, char16_t letter) {
  switch (letter) {
    case u'y':
      return &fields.year;
    case u'M':
      return &fields.month;
    case u'd':
      return &fields.day;
    case u'H':
      return &fields.hour;
    case u'm':
      return &fields.minute;
    case u's':
      return &fields.second;
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<DateTime> DateTime::FromFields(const Fields& fields) {
  const bool in_range = Within(fields.year, 100, 9999) && Within(fields.month, 1, 12) &&
                        Within(fields.day, 1, 31) && Within(fields.hour, 0, 23) &&
                        Within(fields.minute, 0, 59) && Within(fields.second, 0, 59);
  if (!in_range) return std::nullopt;
  const chrono::year_month_day date = chrono::year(fields.year) / fields.month / fields.day;
  // The range check lets a day of 31 through for every month; this refuses dates such as
  // 2023-02-29.
  if (!date.ok()) return std::nullopt;
  // 1900-01-01 01:00:00 is two days and one hour after day zero: 172,800 + 3,600 = 176,400
  // seconds.
  const chrono::seconds elapsed = chrono::sys_days(date) - kDayZero + chrono::hours(fields.hour) +
                                  chrono::minutes(fields.minute) + chrono::seconds(fields.second);
  return DateTime(elapsed.count());
}

std::optional<DateTime> DateTime::Parse(TextView text) {
  text = Trim(text);
  Fields fields;
  // Each call removes what it has read, so the order of the calls is the order of the fields. A
  // text that ends after the day leaves the time at 00:00:00.
  bool valid = TakeField(text, 4, 4, fields.year) && TakeNextField(text, u"-/", fields.month) &&
               TakeNextField(text, u"-/", fields.day);
  if (valid && !text.empty()) {
    valid = TakeNextField(text, u" T", fields.hour) && TakeNextField(text, u":", fields.minute);
  }
  if (valid && !text.empty()) valid = TakeNextField(text, u":", fields.second);
  // A fraction is accepted only after the seconds: in "12:30.5" the line above has already failed
  // on the dot.
  if (valid && !text.empty()) valid = TakeOneOf(text, u".") && std::all_of(text.begin(), text.end(), IsDigit);
  return valid ? FromFields(fields) : std::nullopt;
}

DateTime::Fields DateTime::ToFields() const {
  const chrono::sys_seconds moment = kDayZero + chrono::seconds(seconds_);
  // Rounding down, not towards zero, keeps the time of day positive before day zero: -1 second is
  // 1899-12-29 23:59:59.
  const chrono::sys_days day = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date(day);
  const auto second = static_cast<int>((moment - day).count());
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          second / 3600,
          second / 60 % 60,
          second % 60};
}

Text DateTime::Format(TextView pattern) const {
  Fields fields = ToFields();
  Text text(pattern);
  // Working from the right, each letter takes the last digit still left in its field. For 2024,
  // "yyyy" is filled as 4, 2, 0, 2 from the end, and "yy" gives 24.
  for (auto c = text.rbegin(); c != text.rend(); ++c) {
    if (int* field = FieldOfLetter(fields, *c)) {
      *c = static_cast<char16_t>(u'0' + *field % 10);
      *field /= 10;
    }
  }
  return text;
}

DateTime DateTime::Date() const {
  // Rounds down as well, so a moment before day zero stays on its own day.
  const chrono::seconds midnight = chrono::floor<chrono::days>(chrono::seconds(seconds_));
  return DateTime(midnight.count());
}

DateTime ToDateTime(TextView text) {
  const std::optional<DateTime> moment = DateTime::Parse(text);
  if (!moment) throw Error(Fault::kTypeMismatch, Concat(u"【", text, u"】不是日期"));
  return *moment;
}

}  // namespace brellin
