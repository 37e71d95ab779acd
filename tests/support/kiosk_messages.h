// The kiosk's requests and answers. All texts are UTF-8.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brellin::test {

// The children of a request's <params>. Naming one that is not there throws std::out_of_range.
class Params {
 public:
  using Param = std::pair<std::string, std::string>;

  Params() = default;
  Params(std::initializer_list<Param> params) : params_(params) {}

  const std::string& operator[](std::string_view name) const { return params_[IndexOf(name)].second; }
  Params With(const Params& overrides) const;
  Params Without(std::string_view name) const;

  // The whole request, with the timestamp "20250324090507", the id "REQ-1" and the values escaped.
  std::string ToXml() const;

 private:
  size_t IndexOf(std::string_view name) const;

  std::vector<Param> params_;
};

struct Answer {
  static Answer Parse(int16_t result, std::string text);

  bool ok() const { return code == "0"; }

  // The value of a tag within <result>, or "(missing)".
  std::string operator[](std::string_view tag) const;

  int16_t result = 0;  // fRun's.
  std::string text{};
  bool well_formed = false;  // Strict XML, with a <response> that has a code and a message.
  std::string code{};
  std::string message{};
  std::vector<std::string> tags{};  // The innermost elements of <result>, in order.
  std::vector<std::string> values{};
  Params request{};
};

// Each transaction's complete parameters. The defaults are patient 1001's, insured and without the advance.

// BMZXX010: the medical card "880001".
Params PatientQueryParams(const Params& overrides = {});

// BDRGH001: schedule "101" on 2025-03-24, at the price of 12.
Params RegistrationQuoteParams(const Params& overrides = {});

// BMZJF001: the bills A0000001 and A0000002.
Params BillQuoteParams(const Params& overrides = {});

// BDRGH002 and BMZJF002: what the quote asks for, paid through WeChat unless it is nothing.
Params RegistrationPaymentParams(const Answer& quote, const Params& overrides = {});
Params BillPaymentParams(const Answer& quote, const Params& overrides = {});

}  // namespace brellin::test
