/*
 * Builds procedure calls as texts and runs them with bound parameters. Argument writes each value
 * as a literal and ProcedureCall strings the literals together. ExecuteProcedure takes the text
 * apart again: it splits the list, binds each literal by its form, fills in the server's time and
 * executes the command. The two halves must agree on the literal forms, so a new kind of Argument
 * needs a matching branch in BindLiteral.
 */
#include "foundation/procedure_call.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/number_text.h"

namespace brellin {
namespace {

// Sets unbalanced quotes or parentheses apart from the other refusals, which raise
// kInvalidArgument.
constexpr int32_t kUnbalancedCall = -2'147'483'645;

[[noreturn]] void RefuseCall(TextView call_text) {
  throw Error(Fault::kInvalidArgument, Concat(u"无法识别的过程调用 ", call_text));
}

// The name goes into the statement as it stands, unlike the arguments, so a blank, a quote or a
// semicolon in it refuses the call. Characters from 0x80 up pass, which admits Chinese names.
bool IsProcedureName(TextView name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char16_t c) {
    return c >= 0x80 || IsDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           Contains(u"_.$#", TextView(&c, 1));
  });
}

// Splits at the commas outside quotes and parentheses. Nothing when those do not balance.
std::optional<std::vector<TextView>> SplitArguments(TextView list) {
  std::vector<TextView> arguments;
  // Without this, "name()" would yield one empty argument instead of none.
  if (list.empty()) return arguments;
  bool quoted = false;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    // A doubled quote flips the state twice, so in 'O''Brien, J' the comma stays inside the text.
    if (list[i] == u'\'') quoted = !quoted;
    if (quoted) continue;
    if (list[i] == u'(') ++depth;
    if (list[i] == u')') --depth;
    // The depth keeps To_Date('...','...') in one piece, since its comma stands inside
    // parentheses.
    if (list[i] == u',' && depth == 0) {
      arguments.push_back(Trim(list.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (quoted || depth != 0) return std::nullopt;
  arguments.push_back(Trim(list.substr(start)));
  return arguments;
}

// The date text of To_Date('date','format').
std::optional<TextView> DateOfToDate(TextView literal) {
  constexpr TextView kOpening = u"TO_DATE('";
  if (!EqualsIgnoringCase(literal.substr(0, kOpening.size()), kOpening)) return std::nullopt;
  literal.remove_prefix(kOpening.size());
  const size_t comma = literal.find(u"','");
  if (comma == TextView::npos || !literal.substr(comma + 3).ends_with(u"')")) return std::nullopt;
  return literal.substr(0, comma);
}

// Nothing for a literal of no known kind. SYSDATE gives a time stamp whose value is still missing.
std::optional<Parameter> BindLiteral(const His& his, Text name, TextView literal) {
  if (std::optional<Decimal> number = Decimal::Parse(literal)) {
    return Parameter{std::move(name), ParameterType::kNumeric, kNumericSize, std::move(*number)};
  }
  if (literal.size() >= 2 && literal.front() == u'\'' && literal.back() == u'\'') {
    // Undoes the quote doubling of Argument's text constructor: 'O''Brien' is bound as O'Brien.
    return TextOrLongTextParameter(his, std::move(name),
                                   Replace(literal.substr(1, literal.size() - 2), u"''", u"'"));
  }
  if (const std::optional<TextView> date = DateOfToDate(literal)) {
    if (date->empty()) return Parameter{std::move(name), ParameterType::kNumeric, 0, kNull};
    const std::optional<DateTime> moment = DateTime::Parse(*date);
    if (!moment) return std::nullopt;
    return Parameter{std::move(name), ParameterType::kTimeStamp, 0, *moment};
  }
  if (EqualsIgnoringCase(literal, u"SYSDATE")) {
    // The empty value is the mark that FillInServerTime looks for. It is not kNull, so a NULL
    // argument is left alone there.
    return Parameter{std::move(name), ParameterType::kTimeStamp, 0, {}};
  }
  if (EqualsIgnoringCase(literal, u"NULL")) {
    return Parameter{std::move(name), ParameterType::kText, kSmallestTextSize, kNull};
  }
  return std::nullopt;
}

// Turns "p('a',2)" into "Call p(?,?)" with two parameters in the order of the list. A text without
// parentheses is a call without arguments. One literal of unknown form refuses the whole call.
Command ParseCall(const His& his, TextView call_text) {
  const TextView call = Trim(call_text);
  const size_t open = call.find(u'(');
  const TextView procedure = Trim(call.substr(0, open));
  TextView list;
  if (open != TextView::npos) {
    if (call.back() != u')') RefuseCall(call_text);
    list = Trim(call.substr(open + 1, call.size() - open - 2));
  }

  const std::optional<std::vector<TextView>> literals = SplitArguments(list);
  if (!literals) {
    throw Error(kUnbalancedCall,
                Concat(u"调用 Oracle 过程\"", procedure, u"\"时，引号或括号书写不匹配。原始语句如下：", kCrLf,
                       kCrLf, call_text));
  }
  if (!IsProcedureName(procedure)) RefuseCall(call_text);

  Command command{Concat(u"Call ", procedure, u"("), {}};
  command.parameters.reserve(literals->size());
  for (const TextView literal : *literals) {
    std::optional<Parameter> parameter = BindLiteral(his, ParameterName(command.parameters.size()), literal);
    if (!parameter) RefuseCall(call_text);
    // Must run before the push below, because an empty parameter list marks the first placeholder,
    // which takes no comma.
    command.text += command.parameters.empty() ? u"?" : u",?";
    command.parameters.push_back(std::move(*parameter));
  }
  command.text += u')';
  return command;
}

// All SYSDATE arguments of a call get one reading of the server's clock.
void FillInServerTime(His& his, Command& command) {
  std::optional<DateTime> now;
  for (Parameter& parameter : command.parameters) {
    if (!parameter.value.Is<std::monostate>()) continue;
    // The clock is read at the first SYSDATE, so a call without one does not ask for it.
    if (!now) now = GetServerDate(his);
    parameter.value = *now;
  }
}

}  // namespace

Argument::Argument(Null) : literal_(u"NULL") {}

Argument::Argument(int32_t number) : literal_(IntegerText(number)) {}

Argument::Argument(double number) : literal_(FormatNumText(number)) {}

Argument::Argument(Currency amount) : literal_(amount.ToDecimal().ToText()) {}

Argument::Argument(TextView text) : literal_(Concat(u"'", Replace(text, u"'", u"''"), u"'")) {}

Argument::Argument(DateTime moment)
    : literal_(Concat(u"To_Date('", moment.ToText(), u"','YYYY-MM-DD HH24:MI:SS')")) {}

// The number is written anew from its parsed form, so the incoming text itself never enters the
// call.
Argument Argument::Number(const Value& value) {
  if (value.IsNull()) return kNull;
  const Text text = value.ToText();
  const std::optional<Decimal> number = Decimal::Parse(Trim(text));
  if (!number) throw NotANumber(text);
  return Literal(number->ToText());
}

Argument Argument::Date(TextView text) {
  return text.empty() ? Literal(u"To_Date('','YYYY-MM-DD')") : Argument(ToDateTime(text));
}

Argument Argument::Day(DateTime moment) {
  return Literal(Concat(u"To_Date('", moment.ToDateText(), u"','YYYY-MM-DD')"));
}

Argument Argument::Sysdate() { return Literal(u"SYSDATE"); }

// Takes the text unquoted and unchecked, so callers must pass a finished literal that BindLiteral
// can read.
Argument Argument::Literal(Text literal) {
  Argument argument;
  argument.literal_ = std::move(literal);
  return argument;
}

ProcedureCall& ProcedureCall::AddNulls(int count) {
  for (int i = 0; i < count; ++i) Append(kNull);
  return *this;
}

// Relies on the text ending in its closing parenthesis, as the constructor leaves it. With 1 and
// then NULL, "p()" becomes "p(1)" and "p(1,NULL)". No literal ends in an opening parenthesis, so
// that character can only mean an empty list.
void ProcedureCall::Append(const Argument& argument) {
  text_.pop_back();
  if (text_.back() != u'(') text_ += u',';
  text_ += argument.literal();
  text_ += u')';
}

void ExecuteProcedure(His& his, TextView call_text, [[maybe_unused]] TextView caption) {
  // Stored before parsing, so a refused call can still be read there.
  his.gstrSQL = call_text;
  Command command = ParseCall(his, call_text);
  // Comes after parsing, so a malformed call is refused before the clock is read.
  FillInServerTime(his, command);
  his.Connection()->Execute(command);
}

}  // namespace brellin
