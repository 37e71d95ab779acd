#include "windows/adapters/soap_health_code_service.h"

#include "windows/base/object.h"

namespace brellin::win {

Text SoapHealthCodeService::BusinessHandle(TextView url, TextView operation, TextView request) {
  const Object client = Object::Create(u"MSSOAP.SoapClient30");
  client.Call(u"MSSoapInit", {url, /*service*/ u"", /*port*/ u"", /*WSML file*/ u""});
  client.Put(u"ConnectorProperty", {u"EndPointURL", url});
  return client.Call(u"BusinessHandle", {operation, request}).ToText();
}

}  // namespace brellin::win
