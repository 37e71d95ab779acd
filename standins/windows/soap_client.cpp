#include "windows/doubles.h"
#include "windows/link.h"

namespace brellin::standin {
namespace {

class SoapClient : public AutomationObject {
 public:
  SoapClient() {
    Method(L"MSSoapInit", 4, [this](const Arguments& arguments) { Initialise(arguments[0].ToText()); });
    IndexedProperty(
        L"ConnectorProperty", [this](const Arguments& arguments) { return Connector(arguments[0]); },
        [this](const Arguments& arguments) { Connector(arguments[0]) = arguments[1].ToText(); });
  }

 private:
  // The client learns the service's operations from its WSDL, and has none before.
  void Initialise(const std::string& wsdl) {
    end_point_ = wsdl;
    Method(L"BusinessHandle", 2, [this](const Arguments& arguments) {
      const Json call = {
          {"url", end_point_}, {"operation", arguments[0].ToText()}, {"request", arguments[1].ToText()}};
      return AskServer("health_code", call).get<std::string>();
    });
  }

  std::string& Connector(const Variant& property) {
    if (end_point_.empty()) throw ComError(E_FAIL, "Client", "Client:Soap client is not initialized.");
    if (property.ToText() != "EndPointURL") {
      throw ComError(E_INVALIDARG, "Connector", "Connector:Unknown property.");
    }
    return end_point_;
  }

  std::string end_point_;
};

}  // namespace

ComPtr<AutomationObject> NewSoapClient() { return Make<SoapClient>().Get(); }

}  // namespace brellin::standin
