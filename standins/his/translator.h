// The recursive-descent parser behind Translate. Each method reads one construct and returns its translation.
#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "his/dialect.h"
#include "his/sql_tokens.h"

namespace brellin::standin {

class Translator {
 public:
  Translator(std::string_view statement, const std::vector<SqlType>& parameters, Sqlite& database)
      : tokens_(statement), parameters_(parameters), database_(database) {}

  Translation Statement();

 private:
  struct NamedValue {
    std::string name;
    Fragment value;
  };

  // An entry of a FROM list.
  struct Source {
    std::string name;
    std::string sql;
    std::vector<NamedValue> columns;
    bool outer = false;
    std::string join_condition{};
    std::set<size_t> joined_to{};  // The sources that the join condition reads.
  };

  // One query block. The sets hold indices of sources, for the condition that is being read.
  struct Scope {
    std::vector<Source> sources;
    std::set<size_t> read;
    std::set<size_t> marked_outer;
    bool aggregates = false;
    std::optional<std::string> row_limit;
  };

  // The columns of `sql` are named c1, c2 and so on.
  struct Relation {
    std::string sql;
    std::vector<SqlColumn> columns;
  };

  // translate_statements.cpp
  Translation Insert();
  Translation Update();
  Translation Delete();
  Translation Call();
  std::string InsertRow(const std::string& table, const std::vector<SqlColumn>& columns,
                        const std::vector<Fragment>& values);
  std::string RowsToChange();
  std::vector<SqlColumn> ColumnsOf(const std::string& table);

  // translate_queries.cpp
  Relation Query();
  Relation Subquery();
  Relation QueryBlock();
  std::vector<NamedValue> SelectList();
  void AddAllColumns(std::vector<NamedValue>& items);
  void FromList();
  void AddSource();
  std::string Where();
  bool RowLimit();
  std::string JoinedSources();
  std::string OrderBy(const std::vector<SqlColumn>& columns);
  std::string OrderKey(const std::vector<SqlColumn>& columns);

  // translate_expressions.cpp
  std::string Condition();
  std::string Conjunction();
  std::string Predicate();
  bool AtConditionInParentheses();
  std::string Membership(const Fragment& value);
  std::vector<Fragment> ExpressionList();
  Fragment Expression();
  Fragment Term();
  Fragment Factor();
  Fragment Case();
  Fragment FunctionCall(const std::string& name);
  Fragment ColumnValue(const std::string& qualifier, const std::string& name);

  Scope& scope() { return scopes_.back(); }

  TokenReader tokens_;
  const std::vector<SqlType>& parameters_;
  Sqlite& database_;
  std::deque<Scope> scopes_{1};
  int source_count_ = 0;
};

}  // namespace brellin::standin
