#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "foundation/text.h"

namespace brellin {

// A local date and time of day, to the second. The default is the automation date 0: 1899-12-30 00:00:00.
class DateTime {
 public:
  struct Fields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
  };

  static constexpr int64_t kSecondsPerDay = 86'400;

  DateTime() = default;

  // Nothing when the fields name no moment of the years 100 to 9999.
  static std::optional<DateTime> FromFields(const Fields& fields);

  // Reads "yyyy-MM-dd", optionally followed by " HH:mm" or " HH:mm:ss". Also takes "/" for "-", "T" for
  // the blank, fields of one digit, a fraction of a second (dropped) and blanks around the text.
  static std::optional<DateTime> Parse(TextView text);

  Fields ToFields() const;

  // Each of the letters y, M, d, H, m and s in the pattern stands for one digit of its field.
  Text Format(TextView pattern) const;
  Text ToText() const { return Format(u"yyyy-MM-dd HH:mm:ss"); }
  Text ToDateText() const { return Format(u"yyyy-MM-dd"); }

  // The same day at 00:00:00.
  DateTime Date() const;
  DateTime PlusSeconds(int64_t seconds) const { return DateTime(seconds_ + seconds); }
  int64_t SecondsSince(DateTime earlier) const { return seconds_ - earlier.seconds_; }

  std::strong_ordering operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(int64_t seconds) : seconds_(seconds) {}

  int64_t seconds_ = 0;
};

// As DateTime::Parse, but a text that is no date raises "type mismatch".
DateTime ToDateTime(TextView text);

}  // namespace brellin
