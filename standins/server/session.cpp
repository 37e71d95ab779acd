/*
 * Carries out one client's calls, each a JSON line with its name in "call". Answer parses the
 * line, Dispatch chooses the action, and the outcome goes back as a "result" or an "error". The
 * session has its own database connection, while the databases, the platform and their faults
 * belong to the shared hospital. A fault added by one client can therefore strike another.
 */
#include "server/session.h"

#include <map>

#include "common/utf8.h"
#include "foundation/error.h"

namespace brellin::standin {
namespace {

bool IsQuery(TextView statement) {
  // The first 40 characters are enough to find the keyword. Upper case and the dropped blanks and
  // brackets let "(select" count as a query too.
  const Text start = ToUpper(Without(statement.substr(0, 40), u" \t\r\n("));
  return start.starts_with(u"SELECT") || start.starts_with(u"WITH");
}

FaultRule FaultRuleOf(const Json& message) {
  static const std::map<std::string, Failure> failures = {{"refusal", Failure::kRefusal},
                                                          {"lost request", Failure::kLostRequest},
                                                          {"lost answer", Failure::kLostAnswer},
                                                          {"garbage", Failure::kGarbage},
                                                          {"cut short", Failure::kCutShort}};
  const auto failure = failures.find(message.at("failure").get<std::string>());
  // An unknown name is an error, so that a misspelt fault does not leave a test running without
  // one.
  if (failure == failures.end()) throw Error(Fault::kInvalidArgument, TextOf(message.at("failure")));
  return {.failure = failure->second, .matching = message.at("matching").get<std::string>()};
}

PlatformCredentials CredentialsOf(const Json& message) {
  // The values are matched by position, so their order must be that of the fields in
  // PlatformCredentials.
  return {message.at("institution"), message.at("provider"), message.at("authorisation")};
}

Json ReplyOf(const PlatformReply& reply) {
  return {{"result", reply.result}, {"answer", reply.answer}, {"error", reply.error}};
}

// A query without rows gives null, which the client cannot tell from a null in the first row.
Json FirstValue(const RecordSet& rows) { return rows.AtEnd() ? nullptr : ToWire(rows.At(0)); }

}  // namespace

std::string Session::Answer(const std::string& line) {
  Json answer;
  try {
    // The assignment happens only if Dispatch returns, so an answer never has both a "result" and
    // an "error".
    answer = {{"result", Dispatch(Json::parse(line))}};
  } catch (...) {
    const Error error = CurrentError();
    answer["error"] = {{"number", error.number},
                       {"source", ToUtf8(error.source)},
                       {"description", ToUtf8(error.description)}};
  }
  return ToLine(answer);
}

Json Session::Dispatch(const Json& message) {
  // at() throws when the member is absent, so a call that lacks one is answered with an error.
  const auto text = [&](const char* name) { return message.at(name).get<std::string>(); };
  const std::string call = text("call");
  HisDatabase& his = hospital_.his;
  InsurancePlatform& platform = hospital_.platform;

  // The calls down to "settlements" return a value of their own. Those below act and then share
  // the null at the end.
  if (call == "run") return Run(CommandOf(message));
  if (call == "cursor") return ToWire(connection_->QueryCursor(CommandOf(message)));
  if (call == "init") return ReplyOf(platform.Init(CredentialsOf(message)));
  if (call == "business") return ReplyOf(platform.Handle(CredentialsOf(message), text("request")));
  if (call == "health_code") {
    return hospital_.health_code.Handle(text("url"), text("operation"), text("request"));
  }
  if (call == "his_value") return FirstValue(his.Query(text("query")));
  if (call == "settlements") return platform.StandingSettlements().size();

  if (call == "open") {
    connection_->Open(TextOf(message.at("connection_string")));
  } else if (call == "close") {
    // The old connection is replaced by a new one, so the session can "open" again.
    connection_ = his.NewConnection();
  } else if (call == "begin") {
    connection_->Begin();
  } else if (call == "commit") {
    connection_->Commit();
  } else if (call == "rollback") {
    connection_->Rollback();
  } else if (call == "his_script") {
    his.RunScript(text("script"));
  } else if (call == "drop_connections") {
    his.DropConnections();
  } else if (call == "fail_his") {
    his.faults().Add(FaultRuleOf(message));
  } else if (call == "fail_platform") {
    platform.faults().Add(FaultRuleOf(message));
  } else if (call == "edit_platform_answer") {
    // The three calls from here differ in the kind of failure and in what they carry: a member
    // with its new value, a patch, or a whole answer.
    platform.faults().Add({.failure = Failure::kEdited,
                           .matching = text("matching"),
                           .member = text("member"),
                           .value = text("value")});
  } else if (call == "alter_platform") {
    platform.faults().Add(
        {.failure = Failure::kAltered, .matching = text("matching"), .message = text("patch")});
  } else if (call == "answer_platform") {
    platform.faults().Add(
        {.failure = Failure::kScripted, .matching = text("matching"), .message = text("answer")});
  } else if (call == "clear_faults") {
    // Clears the faults of both sides, including those that other sessions have added.
    his.faults().Clear();
    platform.faults().Clear();
  } else if (call == "stand_at_reader") {
    platform.StandAtReader(text("person"));
  } else if (call == "health_code_form") {
    hospital_.health_code.SetDocumentForm({.indent = text("indent"), .default_namespace = text("namespace")});
  } else {
    // A new call needs a branch above, as a name that matches none ends here.
    throw Error(Fault::kInvalidArgument, FromUtf8(call));
  }
  return nullptr;
}

// A query is answered with its rows, and anything else with an object that holds only "affected".
Json Session::Run(const Command& command) {
  if (IsQuery(command.text)) return ToWire(connection_->Query(command));
  return {{"affected", connection_->Execute(command)}};
}

}  // namespace brellin::standin
