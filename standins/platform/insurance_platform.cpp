/*
 * Takes a JSON request through a chain of checks to one transaction function and wraps the result
 * as an answer text. Handle parses the request, and Serve calls Run, which finds the transaction
 * in the table, checks the header and runs the function on the shared PlatformState. A Refusal
 * thrown on that way becomes an answer with infcode -1, not a library failure. A fault from the
 * plan diverts the call to ServeBadly, which may skip Serve or spoil its answer. Init must have
 * succeeded before Handle serves a request.
 */
#include "platform/insurance_platform.h"

#include "common/utf8.h"
#include "foundation/error.h"
#include "platform/message.h"

namespace brellin::standin {
namespace {

constexpr const char* kWrongCredentials = "机构编码或服务商授权信息不正确";
constexpr const char* kTimedOut = "连接医保中心超时";
constexpr const char* kGatewayPage = "<html><body><h1>502 Bad Gateway</h1></body></html>";

struct Transaction {
  // Each value includes the demands of the one before it. A row of the table that names none gets
  // the strictest.
  enum Needs { kNothing, kSignIn, kSignInAndArea };

  std::string_view infno;
  Output (*run)(const Message&);
  Needs needs = kSignInAndArea;
};

constexpr Transaction kTransactions[] = {
    {"9001", SignIn, Transaction::kNothing},
    {"9002", SignOut, Transaction::kNothing},
    {"1191", ReadCredential, Transaction::kSignIn},
    {"1101", QueryPerson, Transaction::kSignIn},
    {"1192", VerifyIdentity},
    {"5301", QueryChronicDiseases},
    {"2201", RegisterVisit},
    {"2202", CancelVisit},
    {"2203", DescribeVisit},
    {"2204", UploadDetails},
    {"2205", CancelDetails},
    {"2206", PreSettle},
    {"2207", Settle},
    {"2601", Correct},
};

void CheckHeader(const Members& header, Transaction::Needs needs, const PlatformState& state) {
  const std::string institution = SampleCredentials().institution;
  const std::string& msgid = header.Filled("msgid");
  Require(msgid.size() == 30 && msgid.starts_with(institution), "发送方报文ID格式不正确");
  header.RequireEqual("fixmedins_code", institution);
  header.RequireEqual("mdtrtarea_admvs", "530100");
  header.RequireEqual("infver", "V1.0");
  header.RequireFilled({"recer_sys_code", "signtype", "opter_type", "opter", "opter_name", "fixmedins_name"});
  header.RequireTime("inf_time");
  // These may be empty but must be there as strings, so TextOrEmpty is called just for its
  // refusal.
  for (const char* name : {"insuplc_admdvs", "dev_no", "dev_safe_info", "cainfo", "sign_no"}) {
    header.TextOrEmpty(name);
  }
  // 9001 has to pass here, as its caller has no sign_no yet. 9002 names the sign-in to end in its
  // own input.
  if (needs == Transaction::kNothing) return;

  const auto sign_in = state.sign_ins.find(header.TextOrEmpty("sign_no"));
  Require(sign_in != state.sign_ins.end() && sign_in->second == header.Filled("opter"),
          "操作员未签到或已签退");
  if (needs == Transaction::kSignInAndArea) header.Filled("insuplc_admdvs");
}

Output Run(const nlohmann::json& request, PlatformState& state, DateTime now) {
  const Members header(request);
  for (const Transaction& transaction : kTransactions) {
    if (transaction.infno != header.Filled("infno")) continue;
    CheckHeader(header, transaction.needs, state);
    return transaction.run({state, now, header, header.Object("input")});
  }
  throw Refusal("不支持的交易编号");
}

std::string AnswerText(int infcode, Output err_msg, Output output, DateTime now) {
  // The members keep this order in the text because Output is an ordered_json. CutShort relies on
  // output being last.
  return Output{{"infcode", infcode},
                {"err_msg", std::move(err_msg)},
                {"respond_time", ToUtf8(now.Format(u"yyyyMMddHHmmss"))},
                {"output", std::move(output)}}
      .dump();
}

std::string RefusalText(const std::string& reason, DateTime now) {
  return AnswerText(-1, reason, Output::object(), now);
}

std::string Serve(const nlohmann::json& request, PlatformState& state, DateTime now) {
  // A request that did not parse arrives as a discarded value. The constructor of Members refuses
  // it in Run, so it too is answered with infcode -1.
  try {
    return AnswerText(0, nullptr, Run(request, state, now), now);
  } catch (const Refusal& refusal) {
    return RefusalText(refusal.what(), now);
  }
}

// Up to the middle of the output, which is the answer's last member.
std::string CutShort(const std::string& answer) {
  constexpr std::string_view kOutputStart = "\"output\":{";
  // The cut lies halfway between the start of output's content and the two braces that end the
  // answer. If these are at 100 and 180, 140 bytes remain. For an empty output both places
  // coincide, and the text ends right after the opening brace.
  size_t end = (answer.find(kOutputStart) + kOutputStart.size() + answer.rfind("}}")) / 2;
  while ((answer[end] & 0xC0) == 0x80) --end;  // Not inside a character.
  return answer.substr(0, end);
}

// The first member of that name, in the order of the text.
const Output* FindMember(const Output& value, const std::string& name) {
  if (!value.is_structured()) return nullptr;
  for (auto item = value.begin(); item != value.end(); ++item) {
    // A match wins over anything nested in it. is_object is tested first because key() throws on
    // an array's iterator.
    if (value.is_object() && item.key() == name) return &*item;
    if (const Output* found = FindMember(*item, name)) return found;
  }
  return nullptr;
}

// Such an edit can write what no writer would, a number out of range or a repeated key.
std::string Edited(const std::string& answer, const FaultRule& fault) {
  const Output parsed = Output::parse(answer);
  const Output* found = FindMember(parsed, fault.member);
  if (!found) return answer;
  const std::string member = nlohmann::json(fault.member).dump() + ":";
  // The member is located by its text, key and value as dump writes them. With the member balc,
  // the value 1e400 and an answer holding "balc":500.0, the result holds "balc":1e400 and the rest
  // stays as it was.
  const std::string was = member + found->dump();
  const size_t at = answer.find(was);
  if (at == std::string::npos) return answer;
  return answer.substr(0, at) + member + fault.value + answer.substr(at + was.size());
}

std::string Altered(const std::string& answer, const std::string& patch) {
  Output altered = Output::parse(answer);
  altered.merge_patch(Output::parse(patch));
  return altered.dump();
}

PlatformReply LibraryFailure(const std::string& error) { return {.result = -1, .error = error}; }

std::string MessageOf(const FaultRule& fault) {
  if (!fault.message.empty()) return fault.message;
  return fault.failure == Failure::kRefusal ? "医保中心暂时无法受理该交易" : kTimedOut;
}

PlatformReply ServeBadly(const FaultRule& fault, const nlohmann::json& request, PlatformState& state,
                         DateTime now) {
  if (fault.failure == Failure::kRefusal) return {.answer = RefusalText(MessageOf(fault), now)};
  if (fault.failure == Failure::kScripted) return {.answer = fault.message};
  if (fault.failure == Failure::kLostRequest) return LibraryFailure(MessageOf(fault));

  // From here on the request is really carried out, and its changes stay whatever the caller is
  // told. After a lost answer the caller sees the same kind of failure as after a lost request,
  // though the state may have moved on.
  const std::string answer = Serve(request, state, now);
  if (fault.failure == Failure::kLostAnswer) return LibraryFailure(MessageOf(fault));
  if (fault.failure == Failure::kEdited) return {.answer = Edited(answer, fault)};
  if (fault.failure == Failure::kAltered) return {.answer = Altered(answer, fault.message)};
  return {.answer = fault.failure == Failure::kGarbage ? kGatewayPage : CutShort(answer)};
}

std::string InfnoOf(const nlohmann::json& request) {
  // find gives end() on anything but an object, so an unparsable request ends up with an empty
  // name.
  const auto infno = request.find("infno");
  return infno != request.end() && infno->is_string() ? infno->get<std::string>() : "";
}

}  // namespace

PlatformCredentials SampleCredentials() {
  return {"H53000000001", "SAMPLE-PROVIDER", "SAMPLE-AUTHORISATION"};
}

InsurancePlatform::InsurancePlatform(Clock clock) : clock_(std::move(clock)) {}

PlatformReply InsurancePlatform::Init(const PlatformCredentials& credentials) {
  // A failed Init leaves initialised_ as it was, so an earlier success still counts.
  if (const std::optional<FaultRule> fault = faults_.Next("Init")) return LibraryFailure(MessageOf(*fault));
  if (credentials != SampleCredentials()) return LibraryFailure(kWrongCredentials);
  initialised_ = true;
  return {};
}

PlatformReply InsurancePlatform::Handle(const PlatformCredentials& credentials, std::string_view request) {
  const auto parsed = nlohmann::json::parse(request, nullptr, /*allow_exceptions=*/false);
  Exchange exchange{InfnoOf(parsed), std::string(request), {}};
  // The fault plan is asked only after both checks, so a call that they turn away does not reach
  // it.
  if (!initialised_) {
    exchange.reply = LibraryFailure("动态库未初始化");
  } else if (credentials != SampleCredentials()) {
    exchange.reply = LibraryFailure(kWrongCredentials);
  } else if (const std::optional<FaultRule> fault = faults_.Next(exchange.infno)) {
    exchange.reply = ServeBadly(*fault, parsed, state_, clock_());
  } else {
    exchange.reply.answer = Serve(parsed, state_, clock_());
  }
  if (rewriter_) rewriter_(exchange);
  if (observer_) observer_(exchange);
  return std::move(exchange.reply);
}

void InsurancePlatform::StandAtReader(const std::string& key) {
  // Called for its exception, so that at_reader is not set to an unknown key.
  person(key);
  state_.at_reader = key;
}

Person& InsurancePlatform::person(const std::string& key) {
  const auto found = state_.persons.find(key);
  if (found == state_.persons.end()) throw Error(Fault::kInvalidArgument, FromUtf8(key));
  return found->second;
}

Cents InsurancePlatform::Balance(const std::string& key) {
  Cents sum = 0;
  for (const Insurance& insurance : person(key).insurances) sum += insurance.balance;
  return sum;
}

std::vector<Visit> InsurancePlatform::visits() const {
  std::vector<Visit> all;
  for (const auto& [mdtrt_id, visit] : state_.visits) all.push_back(visit);
  return all;
}

std::vector<Settlement> InsurancePlatform::StandingSettlements() const {
  // Works on a copy, so the corrected settlements stay in the state.
  std::vector<Settlement> standing = state_.settlements;
  std::erase_if(standing, [](const Settlement& settlement) { return settlement.corrected; });
  return standing;
}

}  // namespace brellin::standin
