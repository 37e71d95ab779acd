/*
 * Plays the record set. Load takes the whole answer at once, so filtering, moving and reading
 * afterwards work in memory. The script sees the rows through shown and position, which the record
 * set shares with its fields. A field holds no value of its own but reads the current row, so the
 * same Field object gives new values as the position moves.
 */
#include <algorithm>
#include <regex>

#include "windows/ado.h"
#include "windows/server_value.h"

namespace brellin::standin::ado {

struct Recordset::Cursor {
  Json rows;
  std::vector<size_t> shown;  // The rows that pass the filter.
  // An index into shown, not into rows: if shown is {1, 3}, position 1 means rows[3] and position
  // 2 is the end.
  size_t position = 0;

  bool AtEnd() const { return position >= shown.size(); }

  const Json& Current() const {
    if (AtEnd()) Raise(Fault::kNoCurrentRecord);
    return rows[shown[position]];
  }

  void Show(const std::function<bool(const Json&)>& passes) {
    shown.clear();
    for (size_t row = 0; row < rows.size(); ++row) {
      if (passes(rows[row])) shown.push_back(row);
    }
    position = 0;
  }
};

class Recordset::Field : public Item {
 public:
  Field(std::string name, std::shared_ptr<Cursor> cursor, size_t column) : Item(std::move(name)) {
    Property(L"Value", [cursor, column] { return FromServer(cursor->Current()[column]); });
    MakeDefault();
  }
};

Recordset::Recordset() {
  Property(L"CursorLocation", &cursor_location_);
  Property(L"State", [this] { return cursor_ ? 1 : 0; });
  // No member moves before the first row, so BOF is true only when no row is shown.
  Property(L"BOF", [this] { return OpenCursor().shown.empty(); });
  Property(L"EOF", [this] { return OpenCursor().AtEnd(); });
  Property(
      L"Filter", [this] { return filter_.empty() ? Variant(0) : Variant(filter_); },
      [this](const Variant& filter) { SetFilter(filter); });
  Property(L"Fields", [this] { return fields_.Get(); });
  MakeDefault();
  Method(L"Open", 5, [this](const Arguments& arguments) { Open(arguments); });
  Method(L"Close", [this] {
    // Fields that a script still holds keep the cursor alive after the reset. With shown emptied
    // they raise kNoCurrentRecord instead of reading an old row.
    OpenCursor().shown.clear();
    cursor_.reset();
    fields_->items.clear();
  });
  Method(L"MoveFirst", [this] {
    if (OpenCursor().shown.empty()) Raise(Fault::kNoCurrentRecord);
    cursor_->position = 0;
  });
  Method(L"MoveNext", [this] {
    if (OpenCursor().AtEnd()) Raise(Fault::kNoCurrentRecord);
    ++cursor_->position;
  });
  Method(L"GetRows", 1, [this](const Arguments& arguments) { return GetRows(arguments.Or(0, -1).ToLong()); });
}

void Recordset::Load(const Json& answer) {
  if (!answer.contains("columns")) return;
  cursor_ = std::make_shared<Cursor>();
  cursor_->rows = answer.at("rows");
  for (const Json& name : answer["columns"]) {
    // The size before the push is the new field's column, 0 for the first.
    fields_->items.push_back(Make<Field>(name.get<std::string>(), cursor_, fields_->items.size()).Get());
  }
  // Fills shown, which starts empty, and drops a filter text left from before a Close.
  SetFilter("");
}

Recordset::Cursor& Recordset::OpenCursor() const {
  if (!cursor_) Raise(Fault::kObjectClosed);
  return *cursor_;
}

void Recordset::Open(const Arguments& arguments) {
  if (cursor_) Raise(Fault::kObjectOpen);
  Load(Connection::From(arguments[1])->Run(arguments[0].ToText()));
}

// Knows no filter, as "" or 0, and one of the form column = 'text'.
void Recordset::SetFilter(const Variant& filter) {
  Cursor& cursor = OpenCursor();
  const std::string text = filter.ToText();
  // The number 0 clears the filter, but the text "0" goes on to the pattern and is refused.
  if (filter.vt == VT_BSTR ? text.empty() : text == "0") {
    cursor.Show([](const Json&) { return true; });
    filter_.clear();
    return;
  }

  std::smatch parts;
  if (!std::regex_match(text, parts, std::regex(" *([^ =]+) *= *'([^']*)' *"))) {
    Raise(Fault::kInvalidArgument, text);
  }
  const std::vector<ComPtr<Item>>& fields = fields_->items;
  const auto field =
      std::ranges::find_if(fields, [&](const ComPtr<Item>& f) { return SameName(f->name(), parts[1]); });
  if (field == fields.end()) Raise(Fault::kItemNotFound, parts[1]);
  // Null, number and date cells are not JSON strings and so never match. All checks come before
  // this line, so a refused filter changes nothing.
  cursor.Show([&](const Json& row) { return row[field - fields.begin()] == parts[2].str(); });
  filter_ = text;
}

// The array's first dimension is the column. The position moves past the rows that it holds.
Variant Recordset::GetRows(int most_rows) {
  Cursor& cursor = OpenCursor();
  if (cursor.AtEnd()) Raise(Fault::kNoCurrentRecord);
  const ULONG columns = fields_->items.size();
  // As a ULONG, -1 is the largest value, so all remaining rows are taken: 5 shown at position 2
  // give 3.
  const ULONG count = std::min<ULONG>(most_rows, cursor.shown.size() - cursor.position);

  SAFEARRAYBOUND bounds[] = {{columns, 0}, {count, 0}};
  Variant table;
  table.parray = SafeArrayCreate(VT_VARIANT, 2, bounds);
  if (!table.parray) throw std::bad_alloc();
  table.vt = VT_ARRAY | VT_VARIANT;
  // The first dimension varies fastest in memory, so writing row after row puts column c of row r
  // at r * columns + c.
  auto* cell = static_cast<VARIANT*>(table.parray->pvData);
  for (ULONG row = 0; row < count; ++row, ++cursor.position) {
    for (const Json& value : cursor.Current()) *cell++ = FromServer(value).Detach();
  }
  return table;
}

}  // namespace brellin::standin::ado
