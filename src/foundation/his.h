// What a thread knows of the hospital information system that it works for.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/ports.h"
#include "foundation/text.h"

namespace brellin {

// The member of staff who is bound to the database login. The kiosk has nobody else logged in.
struct Operator {
  int32_t ID = 0;
  int32_t 部门ID = 0;
  Text 编号;
  Text 姓名;
  Text 用户名;
  Text 部门名称;
};

struct His {
  explicit His(const Ports& outside) : ports(outside) {}

  // The thread's connection. When there is none, an unopened one is made, so that a statement fails with the
  // provider's own error. The caller's share keeps it alive should the host hand over another meanwhile.
  std::shared_ptr<DatabaseConnection> Connection() {
    if (!gcnOracle) gcnOracle = ports.database.NewConnection();
    return gcnOracle;
  }

  Ports ports;
  std::shared_ptr<DatabaseConnection> gcnOracle;
  Text gstrSQL;      // The last statement or procedure call, for the error log.
  Text gstrSysName;  // The title of most message boxes; empty on the kiosk.
  Operator UserInfo;
};

// Shows a system-modal box titled with the HIS's name.
inline void ShowSystemMessage(const His& his, TextView text) {
  his.ports.dialogs.Show(text, Dialogs::kSystemModal, his.gstrSysName);
}

// Lets the person at the screen decide, in the HIS's error dialog, whether a failed step is run again.
// Without that dialog the answer is no.
bool ErrCenterAsksToRetry(const His& his);

}  // namespace brellin
