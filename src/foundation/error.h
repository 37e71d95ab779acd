// The one error type. It carries what a COM error carries.
#pragma once

#include <cstdint>
#include <exception>

#include "foundation/product.h"
#include "foundation/text.h"

namespace brellin {

// Run-time failures take the numbers that automation hosts know them by.
enum class Fault : int32_t {
  kInvalidArgument = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
  kInternal = 51,
  kObjectNotSet = 91,
  kInvalidUseOfNull = 94,
  kDuplicateKey = 457,
  kNoCurrentRow = 3021,
  kNoSuchColumn = 3265,
};

// A refusal whose description is meant for the person at the screen.
inline constexpr int32_t kBusinessError = 9999;

struct Error : std::exception {
  Error(int32_t error_number, TextView error_description, TextView error_source = kProductName);

  // The fault's standard description, followed by `detail` when there is one.
  explicit Error(Fault fault, TextView detail = {});

  const char* what() const noexcept override { return "brellin::Error"; }

  int32_t number;
  Text source;
  Text description;
};

// Raises the business error with the parts as its message.
template <typename... Parts>
[[noreturn]] void Refuse(const Parts&... parts) {
  throw Error(kBusinessError, Concat(parts...));
}

// The exception in flight, whatever its type. Call it inside a catch block only.
Error CurrentError();

}  // namespace brellin
