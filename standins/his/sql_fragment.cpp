/*
 * Builds SQLite expressions that act like Oracle's operators and functions, out of fragments that
 * pair SQL text with a type. ApplyBuiltIn writes NVL and DECODE by hand and finds the others in a
 * table by name and argument types; Expand then fills the row's template. Arguments pass through
 * Convert, which adds the conversion calls or raises ORA-00932. Nothing is executed here, so types
 * that are unknown until the statement runs are kept as kAny.
 */
#include "his/sql_fragment.h"

#include <algorithm>

#include "his/oracle_error.h"

namespace brellin::standin {
namespace {

using enum SqlType;

// One form of an operator or function. Forms that share a name differ in the number or types of
// their parameters, as the unary and the binary minus do.
struct BuiltIn {
  std::string_view name;
  std::string_view parameters;  // One SqlType for each.
  SqlType result;
  std::string_view sql;  // $1, $2 and $3 stand for the arguments.
};

// The first row that fits is taken. The functions named ora_... are in oracle_functions.cpp.
constexpr BuiltIn kBuiltIns[] = {
    {"+", "nn", kNumber, "ora_exact($1 + $2)"},
    {"+", "dn", kDate, "datetime($1, round($2 * 86400) || ' seconds')"},
    {"+", "nd", kDate, "datetime($2, round($1 * 86400) || ' seconds')"},
    {"-", "n", kNumber, "(- $1)"},
    {"-", "nn", kNumber, "ora_exact($1 - $2)"},
    {"-", "dn", kDate, "datetime($1, round($2 * -86400) || ' seconds')"},
    {"-", "dd", kNumber, "((unixepoch($1) - unixepoch($2)) / 86400.0)"},
    {"*", "nn", kNumber, "ora_exact($1 * $2)"},
    {"/", "nn", kNumber, "ora_divide($1, $2)"},
    {"||", "tt", kText, "nullif(coalesce($1, '') || coalesce($2, ''), '')"},
    {"ABS", "n", kNumber, "abs($1)"},
    {"COUNT", "?", kNumber, "count($1)"},
    {"INSTR", "tt", kNumber, "instr($1, $2)"},
    {"LENGTH", "t", kNumber, "length($1)"},
    {"MAX", "?", kAny, "max($1)"},
    {"MIN", "?", kAny, "min($1)"},
    {"ROUND", "n", kNumber, "ora_round($1, 0)"},
    {"ROUND", "nn", kNumber, "ora_round($1, $2)"},
    {"SIGN", "n", kNumber, "sign($1)"},
    {"SUBSTR", "tn", kText, "nullif(substr($1, iif($2 = 0, 1, $2)), '')"},
    {"SUBSTR", "tnn", kText, "nullif(substr($1, iif($2 = 0, 1, $2), max($3, 0)), '')"},
    {"SUM", "n", kNumber, "ora_exact(sum($1))"},
    {"TO_CHAR", "t", kText, "$1"},
    {"TO_CHAR", "dt", kText, "ora_format_date($1, $2)"},
    {"TO_DATE", "tt", kDate, "ora_date($1, $2)"},
    {"TO_NUMBER", "n", kNumber, "$1"},
    {"TO_NUMBER", "tt", kNumber, "ora_formatted_number($1, $2)"},
    {"TRIM", "t", kText, "nullif(trim($1), '')"},
    {"TRUNC", "d", kDate, "datetime($1, 'start of day')"},
    {"TRUNC", "n", kNumber, "CAST($1 AS INTEGER)"},
    {"UPPER", "t", kText, "upper($1)"},
};

[[noreturn]] void RefuseTypes() { RaiseOracleError(932, "inconsistent datatypes"); }

// Numbers and texts convert into each other, dates only to dates.
bool Converts(SqlType from, SqlType to) {
  return from == kAny || to == kAny || (from == kDate) == (to == kDate);
}

// This form of std::equal compares the lengths too, so two arguments do not fit "tnn". An argument
// of kAny fits every letter, which makes the order of the rows matter: NULL + 1 takes the "nn"
// row.
bool Fits(const BuiltIn& built_in, const std::vector<Fragment>& arguments) {
  return std::equal(
      arguments.begin(), arguments.end(), built_in.parameters.begin(), built_in.parameters.end(),
      [](const Fragment& argument, char type) { return Converts(argument.type, SqlType{type}); });
}

// Expects arguments that fit the row. Only the template is searched for '$', so one inside an
// argument's SQL does no harm.
Fragment Expand(const BuiltIn& built_in, const std::vector<Fragment>& arguments) {
  std::string sql;
  for (size_t i = 0; i < built_in.sql.size(); ++i) {
    if (built_in.sql[i] == '$') {
      const auto index = static_cast<size_t>(built_in.sql[++i] - '1');
      sql += Convert(arguments[index], SqlType{built_in.parameters[index]});
    } else {
      sql += built_in.sql[i];
    }
  }
  // MAX and MIN have no type of their own: the MAX of a date is a date.
  return {sql, built_in.result == kAny ? arguments[0].type : built_in.result};
}

// The first argument sets the type: for a text column and the fallback 0, the result is
// coalesce(column, ora_text(0)). A literal NULL has no type to give, so there the fallback's is
// taken.
Fragment Nvl(const Fragment& value, const Fragment& fallback) {
  const SqlType type = value.sql == "NULL" ? fallback.type : value.type;
  return {"coalesce(" + value.sql + ", " + Convert(fallback, type) + ")", type};
}

// Unlike any other comparison, Decode finds a null equal to a null.
Fragment Decode(const std::vector<Fragment>& arguments) {
  Fragment result{"CASE"};
  // The first outcome with a known type sets the type of the whole CASE, and later ones are
  // converted to it.
  const auto outcome = [&result](const Fragment& value) {
    if (result.type == kAny) result.type = value.type;
    return Convert(value, result.type);
  };
  // Pairs of a searched value and its outcome follow the first argument, and one left over is the
  // default. Four arguments make one pair and an ELSE, five make two pairs and none.
  size_t next = 1;
  for (; next + 1 < arguments.size(); next += 2) {
    result.sql += " WHEN " + Compare(arguments[0], "IS", arguments[next]);
    result.sql += " THEN " + outcome(arguments[next + 1]);
  }
  if (next < arguments.size()) result.sql += " ELSE " + outcome(arguments[next]);
  result.sql += " END";
  return result;
}

}  // namespace

// A value of kAny is still wrapped for a number or a text, as its real type shows only at run
// time. A date target needs no wrapping, because what passes the check is a date or kAny.
std::string Convert(const Fragment& value, SqlType type) {
  if (!Converts(value.type, type)) RefuseTypes();
  if (value.type == type || type == kAny || type == kDate) return value.sql;
  return (type == kNumber ? "ora_number(" : "ora_text(") + value.sql + ")";
}

// A number on either side makes the comparison numeric; on the left it does so as left.type. A
// date against a text gets past this point and is refused by Convert.
SqlType ComparisonType(const Fragment& left, const Fragment& right) {
  return right.type == kNumber ? kNumber : left.type;
}

std::string Compare(const Fragment& left, std::string_view comparison, const Fragment& right) {
  const SqlType type = ComparisonType(left, right);
  return "(" + Convert(left, type) + " " + std::string(comparison) + " " + Convert(right, type) + ")";
}

// Stricter than Convert: a number and a text are refused here, though one could be converted to
// the other.
SqlType CommonType(SqlType a, SqlType b) {
  if (a != b && a != kAny && b != kAny) RefuseTypes();
  return a == kAny ? b : a;
}

std::optional<Fragment> ApplyBuiltIn(std::string_view name, const std::vector<Fragment>& arguments) {
  if (name == "NVL" && arguments.size() == 2) return Nvl(arguments[0], arguments[1]);
  if (name == "DECODE" && arguments.size() >= 3) return Decode(arguments);

  // Separates a name that is in the table with other parameters, which is an error, from a name
  // that is not there, which is left to the caller.
  bool known = false;
  for (const BuiltIn& built_in : kBuiltIns) {
    if (built_in.name != name) continue;
    if (Fits(built_in, arguments)) return Expand(built_in, arguments);
    known = true;
  }
  if (known) RaiseOracleError(932, "inconsistent datatypes or number of arguments for " + std::string(name));
  return std::nullopt;
}

void Append(std::string& list, std::string_view separator, std::string_view item) {
  if (!list.empty()) list += separator;
  list += item;
}

}  // namespace brellin::standin
