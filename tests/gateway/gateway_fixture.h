#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/operator.h"
#include "gateway/gateway.h"
#include "gateway/sign_in.h"
#include "support/hospital.h"
#include "support/raises.h"

namespace brellin::test {

using Boxes = std::vector<Box>;

// A thread that has not been used yet.
class NewGateway : public testing::Test {
 protected:
  // The trace's entries since the last Forget, without their time stamps.
  Texts TraceEntries() const {
    constexpr size_t kStampLength = std::string_view("[2025-03-24 09:05:07]").size();
    const std::string trace = terminal.Trace();
    Texts entries;
    for (size_t at = trace.find("[2025-"); at != std::string::npos;) {
      const size_t start = at + kStampLength;
      at = trace.find("[2025-", start);
      entries.push_back(trace.substr(start, std::min(at, trace.size()) - start - kCrLf.size()));
    }
    return entries;
  }

  // Empties the journals, the log files and the screen.
  void Forget() {
    hospital.ClearJournals();
    terminal.workstation.files.clear();
    terminal.components.calls.clear();
    boxes.clear();
  }

  Hospital hospital;
  Terminal terminal{hospital};
  Gateway gateway{terminal.ports};
  Boxes& boxes = terminal.dialogs.boxes;
};

class ConnectedGateway : public NewGateway {
 protected:
  ConnectedGateway() {
    terminal.components.Create();
    gateway.his.Connection()->Open(u"Data Source=HIS");
    GetUserInfo(gateway.his, gateway.logs);
    Forget();
  }
};

class SignedInGateway : public ConnectedGateway {
 protected:
  SignedInGateway() {
    InitInsureSignIn(gateway, kInsuranceType);
    Forget();
  }

  // Whatever the platform makes of the next messages, this is what comes back.
  void AnswerWith(standin::PlatformReply reply) {
    hospital.platform.SetRewriter([reply = std::move(reply)](Exchange& exchange) { exchange.reply = reply; });
  }
};

}  // namespace brellin::test
