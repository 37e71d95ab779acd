#include "windows/server_value.h"

#include <cstdio>

namespace brellin::standin {

Variant FromServer(const Json& value) {
  if (value.is_null()) return Variant::Null();
  if (value.is_string()) return value.get<std::string>();
  if (value.contains("number")) return Variant(value["number"].get<std::string>()).As(VT_DECIMAL);
  return Variant(value.at("date").get<std::string>()).As(VT_DATE);
}

Json ToServer(const Variant& value) {
  if (value.vt == VT_NULL) return nullptr;
  if (value.vt == VT_BSTR) return value.ToText();
  if (value.vt != VT_DATE) return {{"number", value.ToText()}};

  SYSTEMTIME time{};
  VariantTimeToSystemTime(value.date, &time);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay,
                time.wHour, time.wMinute, time.wSecond);
  return {{"date", text}};
}

}  // namespace brellin::standin
