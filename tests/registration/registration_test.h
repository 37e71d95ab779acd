// The sample hospital's schedule "101" costs 12: item 501 at 10 and its dependent item 502 at 2. Of that the
// platform gives patient 1001 6 from the pooled fund and 3 from the personal account. The same patient holds
// the reservation R0000001, which costs 15.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "support/hospital.h"

namespace brellin::test {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

inline const Params kSelfPay = {{"zfjsbz", "1"}};
inline const Params kReservation = {{"yyxh", "R0000001"}};
inline const std::string kPreSettlementFailed = "医保挂号预结算失败【】！";
inline const std::string kSettlementFailed = "医保缴费结算失败【】！";
inline const std::string kNoPreSettlement = "未找到预结算信息！";

// A hospital with one kiosk, which has just read patient 1001's card. A table's cases each make their own.
struct Scene {
  Scene() {
    EXPECT_TRUE(kiosk.ReadCard("employee").ok());
    Forget();
  }

  // Empties the journals, the log files and the list of message boxes.
  void Forget() {
    hospital.ClearJournals();
    kiosk.workstation.files.clear();
    kiosk.dialogs.boxes.clear();
  }

  // A pre-settlement that must succeed, and is not the subject of the test.
  Answer Quoted(const Params& overrides = {}) {
    Answer quote = kiosk.QuoteRegistration(overrides);
    EXPECT_TRUE(quote.ok()) << quote;
    Forget();
    return quote;
  }

  void Script(const std::string& script) { hospital.his.RunScript(script); }

  // Runs the action once, just before the next statement that contains `part`.
  void Before(const std::string& part, std::function<void()> action) {
    hospital.on_command = [this, part = FromUtf8(part), action = std::move(action)](const Command& command) {
      if (command.text.find(part) == Text::npos) return;
      hospital.on_command = nullptr;
      action();
    };
  }

  Texts Statements() const {
    Texts texts;
    for (const Command& command : hospital.commands) texts.push_back(ToUtf8(command.text));
    return texts;
  }

  // As CallsOf, but with texts in quotes and dates in brackets, so that the bound types show.
  Table TypedCallsOf(const std::string& procedure) const {
    Table calls;
    for (const Command& command : hospital.commands) {
      if (!ToUtf8(command.text).starts_with("Call " + procedure + "(")) continue;
      Texts& arguments = calls.emplace_back();
      for (const Parameter& parameter : command.parameters) arguments.push_back(Typed(parameter));
    }
    return calls;
  }

  // The first line of each trace entry, without its time. The gateway's own entries are left out.
  Texts TraceLines() const {
    const size_t stamp_length = std::string("[2025-03-24 09:05:07]").size();
    const std::regex gateway(
        "^【(BDRGH00.|[0-9]{4}|调用his动态库|数据连接|入参类型判断|gblnInit|初始化json头节点)】");
    Texts lines;
    std::istringstream trace(kiosk.Trace());
    for (std::string line; std::getline(trace, line);) {
      if (!line.starts_with("[2025-")) continue;
      line = line.substr(stamp_length, line.size() - stamp_length - 1);
      if (!std::regex_search(line, gateway)) lines.push_back(line);
    }
    return lines;
  }

  Table LockedNumbers() {
    return hospital.Rows(
        "Select 记录ID, 序号 From 临床出诊序号控制 Where 挂号状态 = 5 Order By 记录ID, 序号");
  }

  // Patient 1001's; a reservation counts once it is received.
  Table Registrations() {
    return hospital.Rows("Select NO From 病人挂号记录 Where 病人ID = 1001 And 记录性质 = 1");
  }

  std::string VisitId() const { return hospital.platform.visits().back().mdtrt_id; }

  Hospital hospital;
  Kiosk kiosk{hospital};

 private:
  static std::string Typed(const Parameter& parameter) {
    if (parameter.value.IsNull()) return "NULL";
    const std::string text = ToUtf8(parameter.value.ToText());
    if (parameter.type == ParameterType::kNumeric) return text;
    return parameter.type == ParameterType::kTimeStamp ? "[" + text + "]" : "'" + text + "'";
  }
};

class RegistrationTest : public testing::Test, public Scene {};

// The result block as "tag=value", in order.
inline Texts Result(const Answer& answer) {
  Texts result;
  for (size_t i = 0; i < answer.tags.size(); ++i) result.push_back(answer.tags[i] + "=" + answer.values[i]);
  return result;
}

MATCHER_P(IsRefusal, message, "is refused with " + testing::PrintToString(message)) {
  return arg.result == 1 && arg.code == "1" && arg.tags.empty() &&
         testing::ExplainMatchResult(message, arg.message, result_listener);
}

}  // namespace brellin::test
