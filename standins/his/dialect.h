// Translates Oracle's SQL into SQLite's, resolving every name and type on the way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "his/sql_fragment.h"
#include "his/sqlite.h"

namespace brellin::standin {

struct SqlColumn {
  std::string name;
  SqlType type;
};

struct Translation {
  enum class Kind { kQuery, kChange, kCall };

  Kind kind = Kind::kQuery;
  std::string sql;
  std::vector<SqlColumn> columns{};  // A query's.
};

// Takes a select, insert, update, delete or call with one "?" for each of `parameters`. The tables and
// procedures are those of `database`. Raises the error that Oracle has for a faulty statement, and ORA-03001
// for a sound one that is beyond the translation.
Translation Translate(std::string_view statement, const std::vector<SqlType>& parameters, Sqlite& database);

}  // namespace brellin::standin
