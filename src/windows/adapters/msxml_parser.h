#pragma once

#include "foundation/ports.h"

namespace brellin::win {

class MsxmlParser final : public XmlParser {
 public:
  std::unique_ptr<XmlDocument> Parse(TextView xml) override;
};

}  // namespace brellin::win
