/*
 * Writes the library's and the tests' own types as readable UTF-8 for failure messages. Values
 * that are texts go through TextPrinter, as plain texts do.
 */
#include "support/printers.h"

#include "common/utf8.h"
#include "foundation/value.h"
#include "support/host_ports.h"
#include "support/kiosk_messages.h"

namespace brellin {

using standin::ToUtf8;

void PrintTo(const DateTime& moment, std::ostream* out) { *out << ToUtf8(moment.ToText()); }

void PrintTo(const Value& value, std::ostream* out) {
  if (value.IsNull()) {
    *out << "NULL";
  } else if (value.Is<std::monostate>()) {
    *out << "(nothing)";
  } else if (value.Is<Text>()) {
    // The quotes tell a text from a number: u"5" as against 5.
    test::TextPrinter::Print(value.ToText(), out);
  } else {
    *out << ToUtf8(value.ToText());
  }
}

namespace test {

std::ostream& operator<<(std::ostream& out, const Answer& answer) { return out << answer.text; }

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "{\"" << box.text << "\", " << box.style << ", \"" << box.title << "\"}";
}

// Line breaks are written as \r and \n, so that differences in them can be seen.
void TextPrinter::Print(TextView text, std::ostream* out) {
  *out << "u\"" << ToUtf8(Replace(Replace(text, u"\r", u"\\r"), u"\n", u"\\n")) << '"';
}

}  // namespace test
}  // namespace brellin
