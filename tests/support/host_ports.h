// The ports onto the host's screen, the settings and the HIS's components. All texts are UTF-8.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/ports.h"

namespace brellin::test {

struct Box {
  static constexpr int32_t kButtons = 0xF;  // The bits of a style that choose its buttons.

  std::string text;
  int32_t style = 0;
  std::string title{};

  bool operator==(const Box&) const = default;

  // OK alone. Only such a box may wait for a settlement, which answers it with OK as a person would.
  bool OffersOnlyOk() const { return (style & kButtons) == 0; }
};

class RecordingDialogs : public Dialogs {
 public:
  static constexpr int32_t kOk = 1;
  static constexpr int32_t kNo = 7;

  int32_t Show(TextView text, int32_t style, TextView title) override;
  void SetBusyPointer(bool now_busy) override { busy = now_busy; }
  void PumpMessages() override;

  std::vector<std::string> Texts() const;

  std::vector<Box> boxes;
  std::deque<int32_t> answers;  // For the next yes-or-no questions; after them the answer is no.
  bool busy = false;
  int pumps = 0;

  // Called where the host would handle its window messages. A hook may replace itself.
  std::function<void()> on_show;
  std::function<void()> on_pump;
};

// Starts with a connection string and the default doctor "示例医生". Names have no case, as in the registry.
class MemorySettings : public Settings {
 public:
  MemorySettings();

  Text Read(TextView section, TextView key) override;
  Text ReadProtected(TextView section, TextView key) override;

  void Set(std::string_view section, std::string_view key, std::string_view value);
  void SetConnectionString(std::string_view value);

 private:
  std::map<Text, Text> plain_;
  std::map<Text, Text> protected_;
};

class RecordingComponents : public HisComponents {
 public:
  void Create() override;
  int32_t ErrCenter() override;
  void SQLTest(TextView product, TextView caption, TextView statement) override;
  void SQLTest() override;
  void IniPrintMode(DatabaseConnection& connection, TextView database_user) override;

  // Such as "Create()" and "SQLTest(product,caption,statement)". Calls that raised are left out.
  std::vector<std::string> calls;
  bool recording = true;

  bool creation_fails = false;
  bool created = false;
  std::deque<int32_t> err_center_answers;  // After them the answer is 0.

 private:
  void Record(TextView method, std::initializer_list<TextView> arguments = {});
};

}  // namespace brellin::test
