#pragma once

#include <gmock/gmock.h>

#include <string>

#include "foundation/his.h"
#include "support/hospital.h"
#include "support/raises.h"

namespace brellin::test {

// A thread with an open connection to the sample hospital.
class ConnectedHis : public testing::Test {
 protected:
  ConnectedHis() { his.Connection()->Open(u"Data Source=HIS"); }

  Hospital hospital;
  Terminal terminal{hospital};
  His his{terminal.ports};
};

// Each parameter as "name type size value", the type being ADO's code.
inline Texts ParametersOf(const Command& command) {
  Texts described;
  for (const Parameter& p : command.parameters) {
    described.push_back(ToUtf8(p.name) + " " + std::to_string(static_cast<int>(p.type)) + " " +
                        std::to_string(p.size) + " " +
                        (p.value.IsNull() ? "NULL" : ToUtf8(p.value.ToText())));
  }
  return described;
}

}  // namespace brellin::test
