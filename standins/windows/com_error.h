#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace brellin::standin {

// A failure as an automation client sees it; what() is its description.
struct ComError : std::runtime_error {
  ComError(HRESULT error_code, std::string error_source, const std::string& description)
      : runtime_error(description), code(error_code), source(std::move(error_source)) {}

  HRESULT code;
  std::string source;
};

inline void Check(HRESULT result, const std::string& action) {
  if (FAILED(result)) throw ComError(result, "COM", action + " failed with " + std::to_string(result));
}

// The HRESULT that carries one of the error numbers that scripts and ADO use.
constexpr HRESULT AutomationError(int number) {
  return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number);
}

}  // namespace brellin::standin
