#include <algorithm>

#include "his/oracle_error.h"
#include "his/translator.h"

namespace brellin::standin {
namespace {

SqlType DeclaredType(const Cell& declaration) {
  const auto* name = std::get_if<std::string>(&declaration);
  if (!name) return SqlType::kAny;
  if (*name == "NUMBER" || *name == "INTEGER") return SqlType::kNumber;
  if (*name == "VARCHAR2" || *name == "TEXT") return SqlType::kText;
  return *name == "DATE" ? SqlType::kDate : SqlType::kAny;
}

SqlColumn FindColumn(const std::vector<SqlColumn>& columns, const std::string& name) {
  const auto found = std::find_if(columns.begin(), columns.end(),
                                  [&](const SqlColumn& column) { return column.name == name; });
  if (found == columns.end()) RaiseOracleError(904, "\"" + name + "\": invalid identifier");
  return *found;
}

}  // namespace

Translation Translate(std::string_view statement, const std::vector<SqlType>& parameters, Sqlite& database) {
  return Translator(statement, parameters, database).Statement();
}

Translation Translator::Statement() {
  if (tokens_.marker_count() > parameters_.size()) RaiseOracleError(1008, "not all variables bound");
  if (tokens_.marker_count() < parameters_.size()) RaiseOracleError(1036, "illegal variable name/number");

  Translation translation;
  if (tokens_.Accept("INSERT")) {
    translation = Insert();
  } else if (tokens_.Accept("UPDATE")) {
    translation = Update();
  } else if (tokens_.Accept("DELETE")) {
    translation = Delete();
  } else if (tokens_.Accept("CALL")) {
    translation = Call();
  } else {
    const Relation query = Query();
    translation = {Translation::Kind::kQuery, query.sql, query.columns};
  }
  if (tokens_.Peek().type != Token::Type::kEnd) tokens_.RefuseToken();
  return translation;
}

Translation Translator::Insert() {
  tokens_.Expect("INTO");
  const std::string table = tokens_.ExpectName();
  std::vector<SqlColumn> columns = ColumnsOf(table);
  if (tokens_.Accept("(")) {
    std::vector<SqlColumn> named;
    do {
      named.push_back(FindColumn(columns, tokens_.ExpectName()));
    } while (tokens_.Accept(","));
    tokens_.Expect(")");
    columns = named;
  }
  tokens_.Expect("VALUES");
  const std::vector<Fragment> values = ExpressionList();
  if (values.size() < columns.size()) RaiseOracleError(947, "not enough values");
  if (values.size() > columns.size()) RaiseOracleError(913, "too many values");
  return {Translation::Kind::kChange, InsertRow(table, columns, values)};
}

Translation Translator::Update() {
  const std::vector<SqlColumn> columns = ColumnsOf(tokens_.Peek().text);
  AddSource();
  const Source& target = scope().sources[0];
  tokens_.Expect("SET");
  std::string assignments;
  do {
    if (tokens_.Accept(target.name)) tokens_.Expect(".");
    const SqlColumn column = FindColumn(columns, tokens_.ExpectName());
    tokens_.Expect("=");
    Append(assignments, ", ", "`" + column.name + "` = " + Convert(Expression(), column.type));
  } while (tokens_.Accept(","));
  return {Translation::Kind::kChange, "UPDATE " + target.sql + " SET " + assignments + RowsToChange()};
}

Translation Translator::Delete() {
  tokens_.Accept("FROM");
  AddSource();
  return {Translation::Kind::kChange, "DELETE FROM " + scope().sources[0].sql + RowsToChange()};
}

// A call inserts its arguments into the procedure's table: see sql/routines.sql.
Translation Translator::Call() {
  std::string name = tokens_.ExpectName();
  while (tokens_.Accept(".")) name += "." + tokens_.ExpectName();
  const std::vector<Fragment> arguments = ExpressionList();

  const std::vector<Cells> found = database_.Run(
      "SELECT coalesce(表, 名称), ?2 BETWEEN 参数个数 - 可省个数 AND 参数个数 FROM 存储过程 WHERE 名称 = ?1",
      {name, static_cast<int64_t>(arguments.size())});
  if (found.empty()) RaiseOracleError(6576, "not a valid function or procedure name: " + name);
  if (std::get<int64_t>(found[0][1]) == 0) {
    RaiseOracleError(6553, "PLS-306: wrong number or types of arguments in call to '" + name + "'");
  }
  const auto& table = std::get<std::string>(found[0][0]);
  return {Translation::Kind::kCall, InsertRow(table, ColumnsOf(table), arguments)};
}

std::string Translator::InsertRow(const std::string& table, const std::vector<SqlColumn>& columns,
                                  const std::vector<Fragment>& values) {
  std::string names;
  std::string row;
  for (size_t i = 0; i < values.size(); ++i) {
    Append(names, ", ", "`" + columns.at(i).name + "`");
    Append(row, ", ", Convert(values[i], columns[i].type));
  }
  return "INSERT INTO `" + table + "` (" + names + ") VALUES (" + row + ")";
}

std::string Translator::RowsToChange() { return tokens_.Accept("WHERE") ? " WHERE " + Condition() : ""; }

std::vector<SqlColumn> Translator::ColumnsOf(const std::string& table) {
  std::vector<SqlColumn> columns;
  for (const Cells& row :
       database_.Run("SELECT upper(name), upper(type) FROM pragma_table_info(?)", {table})) {
    columns.push_back({std::get<std::string>(row[0]), DeclaredType(row[1])});
  }
  if (columns.empty()) RaiseOracleError(942, "table or view does not exist: " + table);
  return columns;
}

}  // namespace brellin::standin
