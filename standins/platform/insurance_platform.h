// The provincial insurance platform, as its client library shows it. All texts are UTF-8.
//
// It knows 9001, 9002, 1191, 1101, 1192, 5301, 2201 to 2207 and 2601. A refused message changes nothing, and
// is answered with result 0, infcode -1 and an err_msg. A visit goes 2201, 2203 (optional), 2204, 2206, 2207;
// 2207 also needs a 1192 first, unless the credential type is "02".
//
// The fund rule, in whole cents: the pooled fund pays 50% of the total for insurance type 310 and 40% for
// 390, rounded down. The personal account pays half of the rest, rounded down, and at most its balance. The
// patient pays what remains. 2206 answers the balance as it stands, 2207 the lowered one; 2601 restores it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.h"
#include "common/fault_plan.h"
#include "platform/records.h"

namespace brellin::standin {

struct PlatformCredentials {
  std::string institution;
  std::string provider;
  std::string authorisation;

  bool operator==(const PlatformCredentials&) const = default;
};

// The only ones that the platform accepts.
PlatformCredentials SampleCredentials();

struct PlatformReply {
  int32_t result = 0;
  std::string answer{};
  std::string error{};
};

struct Exchange {
  std::string infno;  // Empty when the request names none.
  std::string request;
  PlatformReply reply;
};

// Not for use by several threads at a time.
class InsurancePlatform {
 public:
  using Rewriter = std::function<void(Exchange&)>;
  using Observer = std::function<void(const Exchange&)>;

  explicit InsurancePlatform(Clock clock = SystemTime);

  // Wrong credentials, and Handle before any Init, give a nonzero result and an error text.
  PlatformReply Init(const PlatformCredentials& credentials);
  PlatformReply Handle(const PlatformCredentials& credentials, std::string_view request);

  // A call is named by its infno, or "Init". A lost call has a nonzero result, no answer and an error text.
  FaultPlan& faults() { return faults_; }

  // Both are called at the end of every Handle, failed ones included: first the one that may change the
  // reply.
  void SetRewriter(Rewriter rewriter) { rewriter_ = std::move(rewriter); }
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  // An unknown key raises "invalid argument".
  void StandAtReader(const std::string& key);
  Person& person(const std::string& key);

  // The sum over the person's insurances.
  Cents Balance(const std::string& key);

  // Both in order of arrival, cancelled and corrected ones included.
  std::vector<Visit> visits() const;
  const std::vector<Settlement>& settlements() const { return state_.settlements; }

  // The settlements that are not corrected.
  std::vector<Settlement> StandingSettlements() const;

  // All records as a JSON text; faults, hooks and a past Init are not among them. Load raises on any other
  // text, and then changes nothing.
  std::string Save() const;
  void Load(std::string_view saved);

 private:
  Clock clock_;
  PlatformState state_ = SampleState();
  bool initialised_ = false;
  FaultPlan faults_;
  Rewriter rewriter_;
  Observer observer_;
};

}  // namespace brellin::standin
