#include "common/fault_plan.h"

namespace brellin::standin {

std::optional<FaultRule> FaultPlan::Next(std::string_view call) {
  std::optional<FaultRule> due;
  for (Counted& counted : rules_) {
    const FaultRule& rule = counted.rule;
    if (call.find(rule.matching) == std::string_view::npos) continue;
    const int since_first = ++counted.seen - rule.first;
    if (!due && since_first >= 0 && since_first < rule.count) due = rule;
  }
  if (due) failed_calls_.emplace_back(call);
  return due;
}

}  // namespace brellin::standin
