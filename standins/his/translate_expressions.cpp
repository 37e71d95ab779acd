#include <algorithm>

#include "his/oracle_error.h"
#include "his/translator.h"

namespace brellin::standin {
namespace {

constexpr std::string_view kComparisons[] = {"=", "<>", "!=", "<", "<=", ">", ">="};
constexpr std::string_view kOperators[] = {"+", "-", "*", "/", "||", "IS", "NOT", "IN", "LIKE", "BETWEEN"};
constexpr std::string_view kAggregates[] = {"COUNT", "MAX", "MIN", "SUM"};

template <size_t kSize>
bool IsAmong(std::string_view word, const std::string_view (&words)[kSize]) {
  return std::find(words, words + kSize, word) != words + kSize;
}

Fragment StoredFunction(const std::string& name, const std::vector<Fragment>& arguments) {
  std::string sql = "stored_function('" + name + "'";
  for (const Fragment& argument : arguments) sql += ", " + argument.sql;
  return {sql + ")"};
}

}  // namespace

std::string Translator::Condition() {
  std::string sql = Conjunction();
  while (tokens_.Accept("OR")) sql += " OR " + Conjunction();
  return "(" + sql + ")";
}

std::string Translator::Conjunction() {
  std::string sql = Predicate();
  while (tokens_.Accept("AND")) sql += " AND " + Predicate();
  return sql;
}

std::string Translator::Predicate() {
  if (tokens_.Accept("NOT")) return "(NOT " + Predicate() + ")";
  if (tokens_.Accept("EXISTS")) return "EXISTS " + Subquery().sql;
  if (AtConditionInParentheses()) {
    tokens_.Expect("(");
    std::string sql = Condition();
    tokens_.Expect(")");
    return sql;
  }

  const Fragment value = Expression();
  if (IsAmong(tokens_.Peek().text, kComparisons)) {
    const std::string comparison = tokens_.Take().text;
    return Compare(value, comparison, Expression());
  }
  if (tokens_.Accept("IS")) {
    const char* const test = tokens_.Accept("NOT") ? " IS NOT NULL)" : " IS NULL)";
    tokens_.Expect("NULL");
    return "(" + value.sql + test;
  }
  const std::string opening = tokens_.Accept("NOT") ? "(NOT " : "(";
  return opening + Membership(value) + ")";
}

// Parentheses hold a value, not a condition, when an operator follows them.
bool Translator::AtConditionInParentheses() {
  const size_t start = tokens_.position();
  if (!tokens_.Accept("(")) return false;
  tokens_.SkipTo(")");
  const std::string& next = tokens_.Peek(1).text;
  tokens_.MoveTo(start);
  return !IsAmong(next, kComparisons) && !IsAmong(next, kOperators);
}

std::string Translator::Membership(const Fragment& value) {
  if (tokens_.Accept("LIKE")) {
    return "(" + Convert(value, SqlType::kText) + " LIKE " + Convert(Expression(), SqlType::kText) + ")";
  }
  if (tokens_.Accept("BETWEEN")) {
    const std::string from = Compare(value, ">=", Expression());
    tokens_.Expect("AND");
    return "(" + from + " AND " + Compare(value, "<=", Expression()) + ")";
  }

  tokens_.Expect("IN");
  if (tokens_.At("SELECT", 1)) {
    const Relation query = Subquery();
    if (query.columns.size() > 1) RaiseOracleError(913, "too many values");
    const Fragment element{"c1", query.columns[0].type};
    const SqlType type = ComparisonType(value, element);
    return "(" + Convert(value, type) + " IN (SELECT " + Convert(element, type) + " FROM " + query.sql + "))";
  }
  std::string alternatives;
  for (const Fragment& element : ExpressionList()) Append(alternatives, " OR ", Compare(value, "=", element));
  return "(" + alternatives + ")";
}

std::vector<Fragment> Translator::ExpressionList() {
  std::vector<Fragment> list;
  tokens_.Expect("(");
  if (tokens_.Accept(")")) return list;
  do {
    list.push_back(Expression());
  } while (tokens_.Accept(","));
  tokens_.Expect(")");
  return list;
}

Fragment Translator::Expression() {
  Fragment value = Term();
  while (tokens_.At("+") || tokens_.At("-") || tokens_.At("||")) {
    const std::string operation = tokens_.Take().text;
    value = ApplyBuiltIn(operation, {value, Term()}).value();
  }
  return value;
}

Fragment Translator::Term() {
  Fragment value = Factor();
  while (tokens_.At("*") || tokens_.At("/")) {
    const std::string operation = tokens_.Take().text;
    value = ApplyBuiltIn(operation, {value, Factor()}).value();
  }
  return value;
}

Fragment Translator::Factor() {
  if (tokens_.Accept("-")) return ApplyBuiltIn("-", {Factor()}).value();
  if (tokens_.Accept("NULL") || tokens_.Accept("''")) return {"NULL"};
  if (tokens_.Accept("SYSDATE")) return {"sysdate()", SqlType::kDate};
  if (tokens_.Accept("USER")) return StoredFunction("USER", {});
  if (tokens_.Accept("ROWNUM")) return {"row_number() OVER ()", SqlType::kNumber};
  if (tokens_.Accept("CASE")) return Case();
  if (tokens_.At("(") && tokens_.At("SELECT", 1)) {
    const Relation query = Subquery();
    return {query.sql, query.columns[0].type};
  }
  if (tokens_.Accept("(")) {
    Fragment value = Expression();
    tokens_.Expect(")");
    return value;
  }

  const Token::Type type = tokens_.Peek().type;
  if (type == Token::Type::kNumber) return {tokens_.Take().text, SqlType::kNumber};
  if (type == Token::Type::kText) return {tokens_.Take().text, SqlType::kText};
  if (type == Token::Type::kMarker) {
    const std::string position = tokens_.Take().text;
    return {"?" + position, parameters_[std::stoul(position) - 1]};
  }

  const std::string name = tokens_.ExpectName();
  if (tokens_.At("(")) return FunctionCall(name);
  if (!tokens_.Accept(".")) return ColumnValue("", name);
  if (tokens_.Accept("NEXTVAL")) return {"nextval('" + name + "')", SqlType::kNumber};
  return ColumnValue(name, tokens_.ExpectName());
}

Fragment Translator::Case() {
  std::optional<Fragment> subject;
  if (!tokens_.At("WHEN")) subject = Expression();
  Fragment result{"CASE"};
  const auto outcome = [&] {
    const Fragment value = Expression();
    result.type = CommonType(result.type, value.type);
    return value.sql;
  };
  while (tokens_.Accept("WHEN")) {
    result.sql += " WHEN " + (subject ? Compare(*subject, "=", Expression()) : Condition());
    tokens_.Expect("THEN");
    result.sql += " THEN " + outcome();
  }
  if (tokens_.Accept("ELSE")) result.sql += " ELSE " + outcome();
  tokens_.Expect("END");
  result.sql += " END";
  return result;
}

Fragment Translator::FunctionCall(const std::string& name) {
  if (IsAmong(name, kAggregates)) scope().aggregates = true;
  if (name == "COUNT" && (tokens_.At("*", 1) || tokens_.At("DISTINCT", 1))) {
    tokens_.Expect("(");
    const std::string counted =
        tokens_.Accept("DISTINCT") ? "DISTINCT " + Expression().sql : tokens_.Take().text;
    tokens_.Expect(")");
    return {"count(" + counted + ")", SqlType::kNumber};
  }
  const std::vector<Fragment> arguments = ExpressionList();
  return ApplyBuiltIn(name, arguments).value_or(StoredFunction(name, arguments));
}

Fragment Translator::ColumnValue(const std::string& qualifier, const std::string& name) {
  const bool outer = tokens_.Accept("(+)");
  for (auto block = scopes_.rbegin(); block != scopes_.rend(); ++block) {
    const Fragment* found = nullptr;
    for (size_t index = 0; index < block->sources.size(); ++index) {
      const Source& source = block->sources[index];
      if (!qualifier.empty() && source.name != qualifier) continue;
      for (const NamedValue& column : source.columns) {
        if (column.name != name) continue;
        if (found) RaiseOracleError(918, "column ambiguously defined: " + name);
        found = &column.value;
        block->read.insert(index);
        if (outer) block->marked_outer.insert(index);
      }
    }
    if (found) return *found;
  }
  RaiseOracleError(904, "\"" + name + "\": invalid identifier");
}

}  // namespace brellin::standin
