#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "foundation/error.h"
#include "his/his_database.h"

namespace brellin::standin {

// The sample hospital at 2025-03-24 10:38:59, with one open connection.
class HisFixture : public testing::Test {
 protected:
  static DateTime Now() { return ToDateTime(u"2025-03-24 10:38:59"); }

  static Command Sql(std::string_view text, const std::vector<Value>& values = {}) {
    Command command{FromUtf8(text), {}};
    for (const Value& value : values) {
      const ParameterType type = value.IsNumber()       ? ParameterType::kNumeric
                                 : value.Is<DateTime>() ? ParameterType::kTimeStamp
                                                        : ParameterType::kText;
      command.parameters.push_back({u"PAR", type, 200, value});
    }
    return command;
  }

  // Rows joined by ";" and values by ",". A text stands in quotes and a date between "#".
  static std::string Show(RecordSet rows) {
    std::string text;
    for (; !rows.AtEnd(); rows.MoveNext()) {
      for (size_t column = 0; column < rows.columns().size(); ++column) {
        const Value& value = rows.At(column);
        const std::string mark = value.Is<Text>() ? "'" : value.Is<DateTime>() ? "#" : "";
        text += column > 0 ? "," : text.empty() ? "" : ";";
        text += value.IsNull() ? "null" : mark + ToUtf8(value.ToText()) + mark;
      }
    }
    return text;
  }

  // "ORA-nnnnn" for the server's errors, the number for ADO's.
  static std::string FailureOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const Error& error) {
      return error.source == u"OraOLEDB" ? ToUtf8(error.description).substr(0, 9)
                                         : std::to_string(error.number);
    }
    return "no failure";
  }

  std::shared_ptr<DatabaseConnection> Connect() {
    std::shared_ptr<DatabaseConnection> opened = his.NewConnection();
    opened->Open(u"Data Source=HIS");
    return opened;
  }

  std::string Committed(std::string_view query) { return Show(his.Query(query)); }

  HisDatabase his{{.clock = Now}};
  std::shared_ptr<DatabaseConnection> connection = Connect();
};

}  // namespace brellin::standin
