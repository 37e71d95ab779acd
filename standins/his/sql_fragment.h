// Pieces of SQLite's SQL that know their Oracle type, and Oracle's operators and functions on them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brellin::standin {

// A null, and what a stored function returns, is of any type.
enum class SqlType : char { kAny = '?', kNumber = 'n', kText = 't', kDate = 'd' };

struct Fragment {
  std::string sql;
  SqlType type = SqlType::kAny;
};

// Oracle's implicit conversion. A text never becomes a date: that would depend on the session's date format.
std::string Convert(const Fragment& value, SqlType type);

// Comparisons are Oracle's: a text that meets a number is read as a number.
SqlType ComparisonType(const Fragment& left, const Fragment& right);
std::string Compare(const Fragment& left, std::string_view comparison, const Fragment& right);

// The type of a result that is one of the two, as in a CASE or a UNION.
SqlType CommonType(SqlType a, SqlType b);

// Applies an operator or one of Oracle's own functions; nothing when there is none of that name.
std::optional<Fragment> ApplyBuiltIn(std::string_view name, const std::vector<Fragment>& arguments);

// Adds an item to a separated list.
void Append(std::string& list, std::string_view separator, std::string_view item);

}  // namespace brellin::standin
