#include "support/hospital.h"

#include <stdexcept>

namespace brellin::test {
namespace {

std::string Show(const Value& value) { return value.IsNull() ? "NULL" : ToUtf8(value.ToText()); }

// Empty for a command that is no call.
TextView ProcedureOf(const Command& command) {
  constexpr TextView kCall = u"Call ";
  const TextView text = command.text;
  if (!EqualsIgnoringCase(text.substr(0, kCall.size()), kCall)) return {};
  return Trim(text.substr(kCall.size(), text.find(u'(') - kCall.size()));
}

}  // namespace

Hospital::Hospital() {
  his.SetObserver([this](const Command& command) {
    if (journaling) commands.push_back(command);
    if (const auto hook = on_command) hook(command);  // A copy, so that the hook may replace itself.
  });
  platform.SetObserver([this](const Exchange& exchange) {
    if (journaling) exchanges.push_back(exchange);
  });
}

Table Hospital::Rows(std::string_view query) {
  Table table;
  for (RecordSet rows = his.Query(query); !rows.AtEnd(); rows.MoveNext()) {
    Texts& row = table.emplace_back();
    for (size_t column = 0; column < rows.columns().size(); ++column) row.push_back(Show(rows.At(column)));
  }
  return table;
}

std::string Hospital::Scalar(std::string_view query) {
  const RecordSet rows = his.Query(query);
  return rows.AtEnd() ? "(no row)" : Show(rows.At(0));
}

Texts Hospital::ProceduresCalled() const {
  Texts names;
  for (const Command& command : commands) {
    if (const TextView name = ProcedureOf(command); !name.empty()) names.push_back(ToUtf8(name));
  }
  return names;
}

Table Hospital::CallsOf(std::string_view procedure) const {
  const Text name = FromUtf8(procedure);
  Table calls;
  for (const Command& command : commands) {
    if (!EqualsIgnoringCase(ProcedureOf(command), name)) continue;
    Texts& values = calls.emplace_back();
    for (const Parameter& parameter : command.parameters) values.push_back(Show(parameter.value));
  }
  return calls;
}

Texts Hospital::MessagesSent() const {
  Texts numbers;
  for (const Exchange& exchange : exchanges) numbers.push_back(exchange.infno);
  return numbers;
}

Json Hospital::LastRequest(std::string_view infno) const {
  for (auto exchange = exchanges.rbegin(); exchange != exchanges.rend(); ++exchange) {
    if (exchange->infno == infno) return Json::parse(exchange->request);
  }
  throw std::out_of_range("no message " + std::string(infno) + " was sent");
}

void Hospital::EditAnswers(std::string infno, std::function<void(Json&)> edit) {
  platform.SetRewriter([infno = std::move(infno), edit = std::move(edit)](Exchange& exchange) {
    if (exchange.infno != infno || !Json::accept(exchange.reply.answer)) return;
    Json answer = Json::parse(exchange.reply.answer);
    edit(answer);
    exchange.reply.answer = answer.dump();
  });
}

void Hospital::ClearJournals() {
  commands.clear();
  exchanges.clear();
}

// Each terminal has a seed of its own, as each real one has.
Terminal::Terminal(Hospital& shared_hospital)
    : hospital(shared_hospital), workstation(hospital.clock, ++hospital.terminal_count) {}

}  // namespace brellin::test
