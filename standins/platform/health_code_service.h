// The province's health-code verification service. All texts are UTF-8.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace brellin::standin {

class HealthCodeService {
 public:
  static constexpr std::string_view kUrl = "http://health-code.invalid/service?wsdl";

  // Answers "1|" and an XML document that names the code's owner, or "0|" and a reason. Another URL than kUrl
  // raises the Error of a SOAP client that finds no service.
  std::string Handle(std::string_view url, std::string_view operation, std::string_view request) const;

  // "HC-EMPLOYEE" and "HC-RESIDENT" are there from the start.
  void AddCode(const std::string& code, const std::string& id_number) { owners_[code] = id_number; }

 private:
  std::map<std::string, std::string> owners_ = {{"HC-EMPLOYEE", "530000198005170011"},
                                                {"HC-RESIDENT", "530000199203080022"}};
};

}  // namespace brellin::standin
