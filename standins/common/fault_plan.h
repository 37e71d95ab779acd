// Tells a stand-in which of its calls are to fail, and how.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brellin::standin {

enum class Failure {
  kRefusal,      // Nothing is done, and the answer says so.
  kLostRequest,  // Nothing is done, and no answer comes.
  kLostAnswer,   // The work is done, and no answer comes.
  kGarbage,      // The work is done, and the answer is no JSON. Platform only.
  kCutShort,     // The work is done, and the answer breaks off. Platform only.
  kEdited,       // The work is done, and a member of the answer holds another text. Platform only.
  kAltered,      // The work is done, and the answer is changed by the JSON merge patch in `message`, which
                 // removes a member that it sets to null. Platform only.
  kScripted,     // Nothing is done, and the answer is the text in `message` as it stands, which need be no
                 // JSON that a writer would write. Platform only.
};

struct FaultRule {
  static constexpr int kForever = INT_MAX;

  Failure failure = Failure::kRefusal;
  std::string matching{};  // Part of a statement's text, or a transaction number. Empty matches every call.
  int first = 1;           // The first matching call that fails, counted from 1.
  int count = 1;           // How many matching calls fail from there on.
  std::string message{};   // The text of a refusal, where the default will not do, a patch, or an answer.
  std::string member{};    // Of an edited answer: the first member of this name, in the order of the text,
  std::string value{};     // holds this text as it stands, where the JSON text of its value stood.
};

class FaultPlan {
 public:
  void Add(FaultRule rule) { rules_.push_back({std::move(rule)}); }
  void Clear() { *this = {}; }

  // Counts one call, and returns the rule that fails it, if any.
  std::optional<FaultRule> Next(std::string_view call);

  // The calls that were failed since the last Clear.
  const std::vector<std::string>& failed_calls() const { return failed_calls_; }

 private:
  struct Counted {
    FaultRule rule;
    int seen = 0;
  };

  std::vector<Counted> rules_;
  std::vector<std::string> failed_calls_;
};

}  // namespace brellin::standin
