// A doctor's schedule and its numbers.
#pragma once

#include <optional>

#include "foundation/date_time.h"
#include "foundation/text.h"
#include "gateway/gateway.h"
#include "registration/registration_state.h"

namespace brellin::registration {

// The numbers that a request may be given.
struct WantedNumbers {
  // Raises when the day or the period is malformed.
  explicit WantedNumbers(const RegPreIn& in);

  Text hm;
  DateTime day;
  std::optional<DateTime> not_ending_before;
};

// Refuses unless a number is free and the clinic has not ended. Returns the schedule's 号码.
Text CheckSchedule(Gateway& gateway, const WantedNumbers& wanted);

struct LockedNumber {
  bool operator==(const LockedNumber&) const = default;

  Text hx;
  Text jlid;
};

// Takes the lowest free number away from every other kiosk and desk, at once and outside any transaction.
LockedNumber LockNumber(Gateway& gateway, const WantedNumbers& wanted);

// When a number's slot begins. Raises for a number that does not exist.
DateTime NumberStartTime(His& his, TextView jlid, TextView hx, TextView caption);

// The workstation's name as the database knows it.
Text TerminalName(His& his);

}  // namespace brellin::registration
