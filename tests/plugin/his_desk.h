#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "foundation/error.h"
#include "support/hospital.h"

namespace brellin::test {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The plugin's report of an error in `routine`.
inline auto IsReport(const std::string& routine, const std::string& description_part = "") {
  using ::testing::AllOf;
  using ::testing::Field;
  return AllOf(Field("text", &Box::text,
                     AllOf(::testing::StartsWith("错误模块：" + routine + "\r\n错误号："),
                           HasSubstr(description_part))),
               Field("style", &Box::style, 4096));
}

// A cashier's workstation: the HIS has created the plugin, and holds a connection of its own.
class HisDesk : public ::testing::Test {
 protected:
  HisDesk() {
    desk.settings.Set("注册信息", "gstrSysName", "示例HIS");
    connection->Open(u"sample");
    plugin.CreateComponents();
  }

  bool InitAsVersion(const std::string& version) {
    hospital.his.RunScript("UPDATE qvSystems SET 版本号 = '" + version + "'");
    return plugin.InitInsure(connection, 450);
  }

  Hospital hospital;
  Kiosk desk{hospital};
  std::vector<Box>& boxes = desk.dialogs.boxes;
  const Plugin::Connection connection = hospital.his.NewConnection();
  Plugin plugin = desk.library.plugin();
};

}  // namespace brellin::test
