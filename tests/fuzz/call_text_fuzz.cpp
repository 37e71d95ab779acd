/*
 * Feeds arbitrary text to the code that turns call texts into bound commands, and aborts when a
 * promise is broken. The recorder takes the place of the database, so each check can read the
 * command that would have been sent. The run as a call text has to come first, because its refusal
 * check needs a recorder that is still empty.
 */
#include <algorithm>

#include "foundation/ansi_bytes.h"
#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/procedure_call.h"
#include "fuzzing.h"
#include "support/hospital.h"

namespace brellin::test {
namespace {

// Takes every statement, so that the fuzzer spends its time in the parser.
struct Recorder : DatabaseConnection {
  bool IsOpen() override { return true; }
  void Open(TextView) override {}
  RecordSet Query(const Command&) override { return {}; }
  RecordSet QueryCursor(const Command& command) override {
    commands.push_back(command);
    return {};
  }
  int32_t Execute(const Command& command) override {
    commands.push_back(command);
    return 0;
  }
  void Begin() override {}
  void Commit() override {}
  void Rollback() override {}

  std::vector<Command> commands;
};

void RunAsCallText(His& his, Recorder& database, TextView text) {
  try {
    ExecuteProcedure(his, text, u"");
    const Command& call = database.commands.back();
    Expect(std::count(call.text.begin(), call.text.end(), u'?') == std::ssize(call.parameters),
           "a marker per value");
    Expect(!Contains(call.text, u"'"), "no literal is left in the statement");
  } catch (const Error&) {
    Expect(database.commands.empty(), "a refused text executes nothing");
  }
}

void RunAsArgument(His& his, Recorder& database, TextView text) {
  // The text sits between two numbers, so a text split at its own commas or quotes would change
  // the count of three or the value at index 1.
  ExecuteProcedure(his, ProcedureCall(u"p", 1, text, 2), u"");
  const std::vector<Parameter>& bound = database.commands.back().parameters;
  Expect(bound.size() == 3 && bound[1].value == Value(text), "a text arrives whole, as one argument");
}

void RunAsOtherTexts(His& his, TextView text) {
  const auto limit = static_cast<int32_t>(text.size());
  // The limit counts characters but is applied to bytes, so characters of two bytes force a real
  // cut.
  Expect(AnsiLength(his, LeftAnsiBytes(his, text, limit)) <= text.size(), "a cut text fits");
  MidAnsiBytes(his, text, limit / 2, limit);
  try {
    BindPlaceholders(his, text, {Value(1), std::vector<Value>{u"a", 2.5}});
  } catch (const Error&) {
    // Refusing is fine.
  }
}

}  // namespace
}  // namespace brellin::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brellin;
  // Built once and kept across inputs, while the recorder and the His are new for each input.
  static test::Hospital hospital;
  static test::Terminal terminal(hospital);
  const auto database = std::make_shared<test::Recorder>();
  His his(terminal.ports);
  his.gcnOracle = database;

  const Text text = test::FuzzedText(data, size);
  test::RunAsCallText(his, *database, text);
  test::RunAsArgument(his, *database, text);
  test::RunAsOtherTexts(his, text);
  return 0;
}
