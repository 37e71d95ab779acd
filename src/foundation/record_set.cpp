/*
 * Keeps rows in memory behind a cursor and an optional filter, and fills hand-built lists from
 * delimited texts. The position is either on a row that the filter shows or past the last row;
 * Append, MoveFirst and MoveNext restore this through SkipHiddenRows, and SetFilter through
 * MoveFirst. RecordInit defines the columns that RecordAddRow later converts its values to.
 */
#include "foundation/record_set.h"

#include <algorithm>

#include "foundation/error.h"
#include "foundation/number_text.h"

namespace brellin {
namespace {

// ADO's codes of the field types that are more than plain text.
enum FieldType : int16_t {
  kLong = 3,
  kDouble = 5,
  kDate = 7,
  kTimeStamp = 135,
  kText = 200,
  kLongText = 201
};

int32_t DefaultSize(int16_t type) {
  if (type == kDouble) return 18;
  return type == kText || type == kLongText ? 10 : 20;
}

Value FieldValue(const RecordSet::Column& column, TextView given) {
  // The word is compared untrimmed, so NULL with blanks around it is treated as a value.
  if (Trim(given).empty() || EqualsIgnoringCase(given, u"NULL")) return kNull;
  Text text = Without(given, kCrLf);
  switch (column.type) {
    case kLong:
      // Halves go to even: "2.5" is stored as 2.
      return ToLong(ToNumber(text));
    case kDouble:
      return ToNumber(text);
    case kDate:
    case kTimeStamp:
      return ToDateTime(text);
    default:
      // Only this branch enforces the size, counted in UTF-16 units; type codes without a case of
      // their own land here too.
      if (std::ssize(text) > column.size) {
        throw Error(Fault::kOverflow, Concat(u"【", column.name, u"】的值过长"));
      }
      return text;
  }
}

}  // namespace

size_t RecordSet::ColumnIndex(TextView name) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (EqualsIgnoringCase(columns_[i].name, name)) return i;
  }
  throw Error(Fault::kNoSuchColumn, name);
}

void RecordSet::Append(Row row) {
  if (row.size() != columns_.size()) throw Error(Fault::kInvalidArgument);
  rows_.push_back(std::move(row));
  // At the end of the rows, the new row becomes the current one if the filter shows it; a hidden
  // one is stepped over.
  SkipHiddenRows();
}

const Value& RecordSet::At(size_t column) const {
  if (AtEnd()) throw Error(Fault::kNoCurrentRow);
  if (column >= columns_.size()) throw Error(Fault::kNoSuchColumn);
  return rows_[position_][column];
}

void RecordSet::MoveFirst() {
  position_ = 0;
  SkipHiddenRows();
}

void RecordSet::MoveNext() {
  if (AtEnd()) throw Error(Fault::kNoCurrentRow);
  ++position_;
  SkipHiddenRows();
}

void RecordSet::SetFilter(TextView filter) {
  // The old filter goes first, so one that raises leaves all rows visible and the position
  // unchanged.
  filter_.reset();
  if (!filter.empty()) {
    const size_t equals = filter.find(u"='");
    // The length test keeps the opening quote from passing as the closing one: "A='" is refused,
    // while "A=''" looks for the empty text.
    if (equals == TextView::npos || equals + 3 > filter.size() || filter.back() != u'\'') {
      throw Error(Fault::kInvalidArgument, filter);
    }
    const TextView quoted = filter.substr(equals + 2, filter.size() - equals - 3);
    filter_ = Filter{ColumnIndex(Trim(filter.substr(0, equals))), Replace(quoted, u"''", u"'")};
  }
  MoveFirst();
}

size_t RecordSet::RecordCount() const {
  return std::count_if(rows_.begin(), rows_.end(), [this](const Row& row) { return Shows(row); });
}

bool RecordSet::Shows(const Row& row) const {
  if (!filter_) return true;
  const Value& value = row[filter_->column];
  // A null matches no filter, not even one for the empty text. The comparison is exact, including
  // case.
  return !value.IsNull() && value.ToText() == filter_->text;
}

void RecordSet::SkipHiddenRows() {
  while (!AtEnd() && !Shows(rows_[position_])) ++position_;
}

void RecordInit(RecordSet& rows, TextView field_list) {
  std::vector<RecordSet::Column> columns;
  for (const Text& field : Split(field_list, u'|')) {
    const int16_t type = ToInteger(ToNumber(Piece(field, u',', 1)));
    const int32_t size = ToLong(ToNumber(Piece(field, u',', 2)));
    // For example, "金额,5,0" becomes a double of size 18.
    columns.push_back({Piece(field, u',', 0), type, size == 0 ? DefaultSize(type) : size});
  }
  // Assigned last, so a field list that raises leaves `rows` as it was.
  rows = RecordSet(std::move(columns));
}

void RecordAddRow(RecordSet& rows, TextView names, const std::vector<Text>& values) {
  const std::vector<Text> fields = Split(names, u'|');
  if (values.size() < fields.size()) throw Error(Fault::kSubscriptOutOfRange);
  // Columns that `names` leaves out stay null. Surplus values are ignored, and a name given twice
  // keeps its later value.
  RecordSet::Row row(rows.columns().size(), kNull);
  for (size_t i = 0; i < fields.size(); ++i) {
    const size_t column = rows.ColumnIndex(fields[i]);
    row[column] = FieldValue(rows.columns()[column], values[i]);
  }
  rows.Append(std::move(row));
}

void RecordAddRow(RecordSet& rows, TextView names, TextView values) {
  RecordAddRow(rows, names, Split(values, u'|'));
}

}  // namespace brellin
