#include <algorithm>
#include <utility>

#include "his/oracle_error.h"
#include "his/translator.h"

namespace brellin::standin {
namespace {

std::string ColumnLabel(size_t index) { return "c" + std::to_string(index + 1); }

}  // namespace

Translator::Relation Translator::Query() {
  scopes_.emplace_back();
  Relation query = QueryBlock();
  while (tokens_.Accept("UNION")) {
    const char* const operation = tokens_.Accept("ALL") ? " UNION ALL " : " UNION ";
    scope() = {};
    const Relation next = QueryBlock();
    scope() = {};
    if (next.columns.size() != query.columns.size()) {
      RaiseOracleError(1789, "query block has incorrect number of result columns");
    }
    for (size_t i = 0; i < next.columns.size(); ++i) {
      query.columns[i].type = CommonType(query.columns[i].type, next.columns[i].type);
    }
    query.sql = "SELECT * FROM (" + query.sql + ")" + operation + "SELECT * FROM (" + next.sql + ")";
  }
  if (tokens_.Accept("ORDER")) {
    if (scope().row_limit) RaiseOracleError(3001, "unimplemented feature: a ROWNUM limit before ORDER BY");
    // SQLite is free to ignore the order of an inline view that has no limit.
    query.sql += OrderBy(query.columns) + " LIMIT -1";
  }
  scopes_.pop_back();
  return query;
}

Translator::Relation Translator::Subquery() {
  tokens_.Expect("(");
  Relation query = Query();
  tokens_.Expect(")");
  query.sql = "(" + query.sql + ")";
  return query;
}

Translator::Relation Translator::QueryBlock() {
  tokens_.Expect("SELECT");
  const bool distinct = tokens_.Accept("DISTINCT");

  // The select list can be understood only once its sources are known.
  const size_t select_list = tokens_.position();
  tokens_.SkipTo("FROM");
  FromList();
  const size_t after_sources = tokens_.position();
  tokens_.MoveTo(select_list);
  Relation block;
  std::string items;
  for (const NamedValue& item : SelectList()) {
    Append(items, ", ", item.value.sql + " AS " + ColumnLabel(block.columns.size()));
    block.columns.push_back({item.name, item.value.type});
  }
  tokens_.Expect("FROM");
  tokens_.MoveTo(after_sources);

  const std::string where = Where();
  block.sql = (distinct ? "SELECT DISTINCT " : "SELECT ") + items + " FROM " + JoinedSources() + where;
  if (tokens_.Accept("GROUP")) {
    tokens_.Expect("BY");
    scope().aggregates = true;
    block.sql += " GROUP BY " + Expression().sql;
    while (tokens_.Accept(",")) block.sql += ", " + Expression().sql;
  }
  if (tokens_.Accept("HAVING")) block.sql += " HAVING " + Condition();
  if (scope().row_limit) {
    if (distinct || scope().aggregates) {
      RaiseOracleError(3001, "unimplemented feature: a ROWNUM limit before grouping");
    }
    block.sql += " LIMIT " + *scope().row_limit;
  }
  return block;
}

std::vector<Translator::NamedValue> Translator::SelectList() {
  std::vector<NamedValue> items;
  do {
    if (tokens_.At("*") || (tokens_.At(".", 1) && tokens_.At("*", 2))) {
      AddAllColumns(items);
      continue;
    }
    const size_t start = tokens_.position();
    const std::string qualifier = tokens_.At(".", 1) ? tokens_.Peek().text + "." : "";
    const Fragment value = Expression();
    std::string name = tokens_.TextSince(start).substr(qualifier.size());
    if (tokens_.Accept("AS") || tokens_.AtName()) name = tokens_.ExpectName();
    items.push_back({name, value});
  } while (tokens_.Accept(","));
  return items;
}

void Translator::AddAllColumns(std::vector<NamedValue>& items) {
  const std::string qualifier = tokens_.At("*") ? "" : tokens_.ExpectName();
  tokens_.Accept(".");
  tokens_.Expect("*");
  const size_t before = items.size();
  for (const Source& source : scope().sources) {
    if (!qualifier.empty() && source.name != qualifier) continue;
    items.insert(items.end(), source.columns.begin(), source.columns.end());
  }
  if (items.size() == before) RaiseOracleError(904, "\"" + qualifier + "\": invalid identifier");
}

void Translator::FromList() {
  tokens_.Expect("FROM");
  do {
    AddSource();
    while (tokens_.At("JOIN") || tokens_.At("INNER") || tokens_.At("LEFT")) {
      const bool outer = tokens_.Accept("LEFT");
      tokens_.Accept(outer ? "OUTER" : "INNER");
      tokens_.Expect("JOIN");
      AddSource();
      tokens_.Expect("ON");
      scope().read.clear();
      Source& joined = scope().sources.back();
      joined.outer = outer;
      joined.join_condition = Condition();
      joined.joined_to = scope().read;
    }
  } while (tokens_.Accept(","));
}

void Translator::AddSource() {
  const std::string label = "t" + std::to_string(++source_count_);
  Source source;
  if (tokens_.Accept("TABLE")) {
    // A table function returns its elements as a JSON array.
    source.sql = "(SELECT nullif(value, '') AS c1 FROM json_each(" + Factor().sql + "))";
    source.columns.push_back({"C2", {label + ".c1", SqlType::kText}});
  } else if (tokens_.At("(")) {
    // An inline view does not see the sources beside it.
    std::vector<Source> siblings = std::exchange(scope().sources, {});
    const Relation view = Subquery();
    scope().sources = std::move(siblings);
    source.sql = view.sql;
    for (const SqlColumn& column : view.columns) {
      source.columns.push_back(
          {column.name, {label + "." + ColumnLabel(source.columns.size()), column.type}});
    }
  } else {
    source.name = tokens_.ExpectName();
    source.sql = "`" + source.name + "`";
    for (const SqlColumn& column : ColumnsOf(source.name)) {
      source.columns.push_back({column.name, {label + ".`" + column.name + "`", column.type}});
    }
  }
  source.sql += " AS " + label;
  if (tokens_.AtName()) source.name = tokens_.ExpectName();
  scope().sources.push_back(std::move(source));
}

// A term with a "(+)" becomes a join condition of the marked source, and a term on ROWNUM the row limit.
std::string Translator::Where() {
  if (!tokens_.Accept("WHERE")) return "";
  std::string filter;
  bool has_special_terms = false;
  do {
    scope().read.clear();
    scope().marked_outer.clear();
    if (RowLimit()) {
      has_special_terms = true;
      continue;
    }
    const std::string term = Predicate();
    if (scope().marked_outer.empty()) {
      Append(filter, " AND ", term);
      continue;
    }
    if (scope().marked_outer.size() > 1) {
      RaiseOracleError(1468, "a predicate may reference only one outer-joined table");
    }
    has_special_terms = true;
    Source& source = scope().sources[*scope().marked_outer.begin()];
    source.outer = true;
    Append(source.join_condition, " AND ", term);
    source.joined_to.merge(scope().read);
  } while (tokens_.Accept("AND"));

  if (tokens_.Accept("OR")) {
    filter += " OR " + Condition();
    if (has_special_terms || !scope().marked_outer.empty()) {
      RaiseOracleError(1719, "outer join operator (+) or ROWNUM not allowed in operand of OR");
    }
  }
  return filter.empty() ? "" : " WHERE " + filter;
}

bool Translator::RowLimit() {
  if (!tokens_.Accept("ROWNUM")) return false;
  const std::string comparison = tokens_.Take().text;
  const std::string bound = Convert(Expression(), SqlType::kNumber);
  if (comparison == "=") {
    scope().row_limit = "(" + bound + " = 1)";  // No row is ever the second unless one was the first.
  } else if (comparison == "<" || comparison == "<=") {
    scope().row_limit = "max(0, " + bound + (comparison == "<" ? " - 1)" : ")");
  } else {
    RaiseOracleError(3001, "unimplemented feature: ROWNUM " + comparison);
  }
  return true;
}

// The sources in their own order, except that each comes after those it is joined to.
std::string Translator::JoinedSources() {
  const std::vector<Source>& sources = scope().sources;
  std::set<size_t> placed;
  const auto is_ready = [&](size_t index) {
    const Source& source = sources[index];
    return !placed.contains(index) && !(source.outer && placed.empty()) &&
           std::all_of(source.joined_to.begin(), source.joined_to.end(),
                       [&](size_t other) { return other == index || placed.contains(other); });
  };

  std::string sql;
  while (placed.size() < sources.size()) {
    size_t next = 0;
    while (next < sources.size() && !is_ready(next)) ++next;
    if (next == sources.size()) RaiseOracleError(1416, "two tables cannot be outer-joined to each other");
    const Source& source = sources[next];
    Append(sql, source.outer ? " LEFT JOIN " : " JOIN ", source.sql);
    if (!source.join_condition.empty()) sql += " ON " + source.join_condition;
    placed.insert(next);
  }
  return sql;
}

std::string Translator::OrderBy(const std::vector<SqlColumn>& columns) {
  tokens_.Expect("BY");
  std::string keys;
  do {
    Append(keys, ", ", OrderKey(columns));
    const bool descending = !tokens_.Accept("ASC") && tokens_.Accept("DESC");
    bool nulls_first = descending;  // To Oracle a null is the greatest value, to SQLite the least.
    if (tokens_.Accept("NULLS")) {
      nulls_first = tokens_.Accept("FIRST");
      if (!nulls_first) tokens_.Expect("LAST");
    }
    keys += descending ? " DESC" : "";
    keys += nulls_first ? " NULLS FIRST" : " NULLS LAST";
  } while (tokens_.Accept(","));
  return " ORDER BY " + keys;
}

// A name by itself means a column of the result before one of a source.
std::string Translator::OrderKey(const std::vector<SqlColumn>& columns) {
  const bool stands_alone = tokens_.At(",", 1) || tokens_.At(")", 1) || tokens_.At("NULLS", 1) ||
                            tokens_.Peek(1).type == Token::Type::kKeyword ||
                            tokens_.Peek(1).type == Token::Type::kEnd;
  for (size_t i = 0; stands_alone && tokens_.AtName() && i < columns.size(); ++i) {
    if (tokens_.Accept(columns[i].name)) return std::to_string(i + 1);
  }
  return Expression().sql;
}

}  // namespace brellin::standin
