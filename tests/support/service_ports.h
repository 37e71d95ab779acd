// The ports onto the platform, the health-code service and the XML parser.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ports.h"
#include "platform/health_code_service.h"
#include "platform/insurance_platform.h"

namespace brellin::test {

class InProcessPlatform : public PlatformLibrary {
 public:
  explicit InProcessPlatform(standin::InsurancePlatform& platform) : platform_(platform) {}

  Reply Init(const Credentials& credentials) override;
  Reply BusinessHandle(const Credentials& credentials, TextView request) override;

  // Runs before both calls. What it raises plays a library that cannot be loaded.
  std::function<void()> before_call;

 private:
  standin::InsurancePlatform& platform_;
};

class InProcessHealthCode : public HealthCodeService {
 public:
  explicit InProcessHealthCode(standin::HealthCodeService& service) : service_(service) {}

  Text BusinessHandle(TextView url, TextView operation, TextView request) override;

  std::vector<std::string> requests;
  std::optional<std::string> reply;  // In place of the service's.

 private:
  standin::HealthCodeService& service_;
};

class PugiXmlParser : public XmlParser {
 public:
  std::unique_ptr<XmlDocument> Parse(TextView xml) override;
};

}  // namespace brellin::test
