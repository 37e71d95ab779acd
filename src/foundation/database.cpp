/*
 * Turns SQL texts and values into commands with bound parameters and runs them on the thread's
 * connection. Queries use numbered placeholders, which BindPlaceholders rewrites as positional
 * markers; ExecuteSQL takes statements that already have such markers, and OpenCursor names a
 * procedure instead. Bind chooses the parameter type from the type of the value, and texts are
 * sized by their ANSI bytes.
 */
#include "foundation/database.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "foundation/ansi_bytes.h"
#include "foundation/error.h"
#include "foundation/number_text.h"

namespace brellin {
namespace {

constexpr int32_t kSmallestCursorTextSize = 10;
constexpr int32_t kLongTextSize = 2'000;

Parameter TextParameter(const His& his, Text name, Text text, int32_t smallest_size) {
  // The declared size is never below the given minimum: a text of 6 bytes with a minimum of 200 is
  // declared as 200.
  const int32_t size = std::max(ToLong(static_cast<double>(AnsiLength(his, text))), smallest_size);
  return {std::move(name), ParameterType::kText, size, std::move(text)};
}

void Bind(const His& his, Command& command, Text name, const Value& value, int32_t smallest_text_size) {
  if (value.Is<int32_t, double, Currency>()) {
    command.parameters.push_back({std::move(name), ParameterType::kNumeric, kNumericSize, value});
  } else if (value.Is<DateTime>()) {
    command.parameters.push_back({std::move(name), ParameterType::kTimeStamp, 0, value});
  } else if (value.Is<Text>()) {
    command.parameters.push_back(TextParameter(his, std::move(name), value.ToText(), smallest_text_size));
    // A text bound here may take at most 32,767 bytes. ExecuteSQL sends its texts through
    // TextOrLongTextParameter instead, so this limit does not apply to them.
    if (command.parameters.back().size > std::numeric_limits<int16_t>::max()) throw Error(Fault::kOverflow);
  }
}

Text NumberedName(TextView prefix, size_t number) {
  return Concat(prefix, IntegerText(static_cast<int64_t>(number)));
}

// The numbers of the placeholders, in the order in which they occur.
std::vector<int16_t> ScanPlaceholders(TextView sql) {
  std::vector<int16_t> numbers;
  for (size_t open = Find(sql, u"["); open != TextView::npos;) {
    const size_t close = sql.find(u']', open);
    if (close == TextView::npos) throw Error(Fault::kInvalidArgument);
    // Brackets around something that is not a number are passed over and stay in the SQL. An
    // opening bracket that is never closed raises an error.
    if (const std::optional<double> number = ParseNumber(sql.substr(open + 1, close - open - 1))) {
      numbers.push_back(ToInteger(*number));
    }
    open = Find(sql, u"[", close);
  }
  return numbers;
}

}  // namespace

Text ParameterName(size_t position) { return NumberedName(u"PAR", position); }

Command BindPlaceholders(const His& his, TextView sql, const std::vector<SqlValue>& values) {
  // The order must be read before the text is rewritten, because afterwards all markers look
  // alike. "[2] [1] [2]" gives 2, 1, 2 and so three parameters, with the second value bound twice.
  const std::vector<int16_t> numbers = ScanPlaceholders(sql);
  int16_t largest = 0;
  for (const int16_t number : numbers) {
    if (number < 1 || number > std::ssize(values)) throw Error(Fault::kSubscriptOutOfRange);
    largest = std::max(largest, number);
  }

  Command command{Text(sql), {}};
  for (int number = 1; number <= largest; ++number) {
    // The closing bracket is part of the search, so replacing [1] leaves [10] alone.
    command.text = Replace(command.text, Concat(u"[", IntegerText(number), u"]"), u"?");
  }

  int16_t last_list = 0;
  size_t element = 0;
  for (size_t k = 0; k < numbers.size(); ++k) {
    const SqlValue& value = values[numbers[k] - 1];
    const auto* list = std::get_if<std::vector<Value>>(&value);
    if (list == nullptr) {
      Bind(his, command, ParameterName(k), std::get<Value>(value), kSmallestTextSize);
      continue;
    }
    // The count starts again when a different list takes over. A plain value in between does not
    // reset it, because that branch has already continued.
    if (numbers[k] != last_list) element = 0;
    last_list = numbers[k];
    // A list needs at least as many elements as its run of placeholders.
    if (element >= list->size()) throw Error(Fault::kSubscriptOutOfRange);
    // The second element of a list, met at the fourth placeholder, is named PAR3_1.
    const Text name = Concat(ParameterName(k), NumberedName(u"_", element));
    Bind(his, command, name, (*list)[element++], kSmallestTextSize);
  }
  return command;
}

Parameter TextOrLongTextParameter(const His& his, Text name, Text text) {
  Parameter parameter = TextParameter(his, std::move(name), std::move(text), kSmallestTextSize);
  if (parameter.size >= kLongTextSize) parameter.type = ParameterType::kLongText;
  return parameter;
}

int32_t ExecuteSQL(His& his, TextView sql, const std::vector<Value>& values) {
  // Set before the run, so a failed statement can still be read from it.
  his.gstrSQL = sql;
  Command command{Text(sql), {}};
  for (size_t k = 0; k < values.size(); ++k) {
    if (values[k].Is<Text>()) {
      command.parameters.push_back(TextOrLongTextParameter(his, ParameterName(k), values[k].ToText()));
    } else {
      Bind(his, command, ParameterName(k), values[k], kSmallestTextSize);
    }
  }
  return his.Connection()->Execute(command);
}

RecordSet OpenCursor(His& his, [[maybe_unused]] TextView caption, TextView owner, TextView procedure,
                     const std::vector<Value>& values) {
  Command command{owner.empty() ? Text(procedure) : Concat(owner, u".", procedure), {}};
  for (size_t i = 0; i < values.size(); ++i) {
    Bind(his, command, NumberedName(u"P", i), values[i], kSmallestCursorTextSize);
  }
  return his.Connection()->QueryCursor(command);
}

DateTime GetServerDate(His& his) {
  const RecordSet now = OpenCursor(his, u"clsDataBase", u"QVTOOLS", u"B_Public.Get_Current_Date", {});
  return RecordIsEmpty(now) ? DateTime() : now.At(0).ToDateTime();
}

void RollBackOrDisconnect(His& his) {
  try {
    his.Connection()->Rollback();
  } catch (...) {
    // The failure is not passed on; giving up the connection takes the place of the rollback.
    his.gcnOracle.reset();
  }
}

}  // namespace brellin
