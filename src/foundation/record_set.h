#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/text.h"
#include "foundation/value.h"

namespace brellin {

// Rows in memory with a current position: the result of a query, or a list that the library builds itself.
// Column names are matched without regard to case. The default has no columns and no rows.
class RecordSet {
 public:
  // The type and the size matter only to RecordAddRow; the columns of a query have a name alone.
  struct Column {
    Text name;
    int16_t type = 0;
    int32_t size = 0;
  };
  using Row = std::vector<Value>;

  RecordSet() = default;
  explicit RecordSet(std::vector<Column> columns) : columns_(std::move(columns)) {}

  const std::vector<Column>& columns() const { return columns_; }

  // Raises when there is no such column. Of two columns with one name the first counts.
  size_t ColumnIndex(TextView name) const;

  // Adds a row with one value for each column, and leaves the position alone.
  void Append(Row row);

  // A value of the current row. Raises when there is no current row or no such column.
  const Value& operator[](TextView column) const { return At(ColumnIndex(column)); }
  const Value& At(size_t column) const;

  bool AtEnd() const { return position_ >= rows_.size(); }
  void MoveFirst();
  void MoveNext();

  // Hides all rows but those that match "column='text'"; an empty filter shows all again. Moves to the first
  // row.
  void SetFilter(TextView filter);
  size_t RecordCount() const;

 private:
  struct Filter {
    size_t column;
    Text text;
  };

  bool Shows(const Row& row) const;
  void SkipHiddenRows();

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  std::optional<Filter> filter_;
  size_t position_ = 0;
};

// True when there is no current row.
inline bool RecordIsEmpty(const RecordSet& rows) { return rows.AtEnd(); }

// Makes `rows` an empty record set with the fields of "name,type,size|name,type,size|...". The types are
// ADO's codes; a size of 0 asks for the type's default.
void RecordInit(RecordSet& rows, TextView field_list);

// Appends a row. `names` are separated by "|". A value that is blank or "NULL" is stored as null, any other
// without its line breaks and converted to its field's type. Raises, and adds nothing, when a value is
// missing, does not convert or is too long.
void RecordAddRow(RecordSet& rows, TextView names, const std::vector<Text>& values);

// The same with the values separated by "|", for values that cannot hold one.
void RecordAddRow(RecordSet& rows, TextView names, TextView values);

}  // namespace brellin
