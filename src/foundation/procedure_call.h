// Calls of the HIS's stored procedures. A call is written as a text, because that text goes into the logs;
// running it turns every argument back into a bind parameter.
#pragma once

#include <cstdint>

#include "foundation/date_time.h"
#include "foundation/decimal.h"
#include "foundation/his.h"
#include "foundation/text.h"
#include "foundation/value.h"

namespace brellin {

// One argument, typed by how it is made. No value can add an argument or shift one.
class Argument {
 public:
  Argument(Null);
  Argument(int32_t number);
  Argument(double number);
  Argument(Currency amount);
  Argument(TextView text);
  Argument(const Text& text) : Argument(TextView(text)) {}
  Argument(const char16_t* text) : Argument(TextView(text)) {}
  Argument(DateTime moment);
  Argument(bool) = delete;

  // A number that arrived as a text or a column. A null stays null; anything else that is no number raises.
  static Argument Number(const Value& value);

  // A date, with or without a time, that arrived as a text. The empty text is null; anything else that is no
  // date raises.
  static Argument Date(TextView text);

  // The day without its time.
  static Argument Day(DateTime moment);

  // The database server's current time.
  static Argument Sysdate();

  const Text& literal() const { return literal_; }

 private:
  Argument() = default;
  static Argument Literal(Text literal);

  Text literal_;
};

// The only maker of call texts.
class ProcedureCall {
 public:
  template <typename... Arguments>
  explicit ProcedureCall(TextView procedure, const Arguments&... arguments)
      : text_(Concat(procedure, u"()")) {
    Add(arguments...);
  }

  template <typename... Arguments>
  ProcedureCall& Add(const Arguments&... arguments) {
    (Append(Argument(arguments)), ...);
    return *this;
  }

  ProcedureCall& AddNulls(int count);

  const Text& text() const { return text_; }

 private:
  void Append(const Argument& argument);

  Text text_;
};

// Runs "name(literal,...)" as "Call name(?,...)", and keeps the text in `gstrSQL`. The literals are numbers,
// quoted texts, To_Date('...','...'), SYSDATE and NULL. With anything else nothing reaches the database.
void ExecuteProcedure(His& his, TextView call_text, TextView caption);

inline void ExecuteProcedure(His& his, const ProcedureCall& call, TextView caption) {
  ExecuteProcedure(his, call.text(), caption);
}

}  // namespace brellin
