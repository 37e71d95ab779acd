/*
 * Converts between JSON and the database's commands and values. CommandOf reads a command from a
 * message, and ToWire turns a value or a whole record set into JSON, wrapping numbers and dates in
 * a one-key object so that the reader can tell them from texts. ToJournal drops that distinction
 * for dates.
 */
#include "server/wire.h"

#include "common/utf8.h"

namespace brellin::standin {
namespace {

Value ValueOf(const Json& value) {
  if (value.is_null()) return kNull;
  if (value.is_string()) return TextOf(value);
  if (value.contains("number")) return Decimal::Parse(TextOf(value.at("number"))).value();
  // A value that is neither null, a string nor an object with one of the two keys makes at throw.
  return ToDateTime(TextOf(value.at("date")));
}

Json ToJournal(const Value& value) {
  if (value.IsNull()) return nullptr;
  const std::string text = ToUtf8(value.ToText());
  // The text 12.5 becomes the JSON number 12.5, without quotes.
  return value.IsNumber() ? Json::parse(text) : Json(text);
}

}  // namespace

// The indent of -1 keeps the JSON on one line, and dump escapes line breaks inside texts, so one
// message stays one line.
std::string ToLine(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Text TextOf(const Json& text) { return FromUtf8(text.get_ref<const std::string&>()); }

Command CommandOf(const Json& message) {
  Command command{TextOf(message.at("text")), {}};
  for (const Json& parameter : message.at("parameters")) {
    command.parameters.push_back({TextOf(parameter.at("name")), parameter.at("type").get<ParameterType>(),
                                  parameter.at("size").get<int32_t>(), ValueOf(parameter.at("value"))});
  }
  return command;
}

Json ToWire(const Value& value) {
  if (value.IsNull()) return nullptr;
  const std::string text = ToUtf8(value.ToText());
  if (value.IsNumber()) return {{"number", text}};
  if (value.Is<DateTime>()) return {{"date", text}};
  return text;
}

Json ToWire(RecordSet rows) {
  Json result = {{"columns", Json::array()}, {"rows", Json::array()}};
  for (const RecordSet::Column& column : rows.columns()) result["columns"].push_back(ToUtf8(column.name));
  for (; !rows.AtEnd(); rows.MoveNext()) {
    Json& row = result["rows"].emplace_back(Json::array());
    for (size_t i = 0; i < rows.columns().size(); ++i) row.push_back(ToWire(rows.At(i)));
  }
  return result;
}

Json ToJournal(const Command& command) {
  Json binds = Json::array();
  for (const Parameter& parameter : command.parameters) binds.push_back(ToJournal(parameter.value));
  return {{"sql", ToUtf8(command.text)}, {"binds", binds}};
}

}  // namespace brellin::standin
