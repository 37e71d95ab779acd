// The province's health-code verification service. All texts are UTF-8.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace brellin::standin {

class HealthCodeService {
 public:
  static constexpr std::string_view kUrl = "http://health-code.invalid/service?wsdl";

  // Answers "1|" and an XML document that names the code's owner, or "0|" and a reason. Another URL than kUrl
  // raises the Error of a SOAP client that finds no service.
  std::string Handle(std::string_view url, std::string_view operation, std::string_view request) const;

  // "HC-EMPLOYEE" and "HC-RESIDENT" are there from the start.
  void AddCode(const std::string& code, const std::string& id_number) { owners_[code] = id_number; }

  // How the document of a reply is written. By default it is one line, in no namespace.
  struct DocumentForm {
    std::string indent{};             // Puts each element on a line of its own, its text too.
    std::string default_namespace{};  // Declared on the root.
  };
  void SetDocumentForm(DocumentForm form) { form_ = std::move(form); }

 private:
  std::map<std::string, std::string> owners_ = {{"HC-EMPLOYEE", "530000198005170011"},
                                                {"HC-RESIDENT", "530000199203080022"}};
  DocumentForm form_;
};

}  // namespace brellin::standin
