#include "support/host_ports.h"

#include "common/utf8.h"
#include "foundation/error.h"

namespace brellin::test {
namespace {

using standin::FromUtf8;
using standin::ToUtf8;

int32_t TakeNext(std::deque<int32_t>& answers, int32_t otherwise) {
  if (answers.empty()) return otherwise;
  const int32_t answer = answers.front();
  answers.pop_front();
  return answer;
}

// By value, so that the hook outlives its own replacement.
void RunHook(std::function<void()> hook) {
  if (hook) hook();
}

Text SettingName(TextView section, TextView key) { return ToUpper(Concat(section, u"\\", key)); }

}  // namespace

int32_t RecordingDialogs::Show(TextView text, int32_t style, TextView title) {
  constexpr int32_t kYesAndNo = 4;
  boxes.push_back({ToUtf8(text), style, ToUtf8(title)});
  RunHook(on_show);
  return (style & Box::kButtons) == kYesAndNo ? TakeNext(answers, kNo) : kOk;
}

void RecordingDialogs::PumpMessages() {
  ++pumps;
  RunHook(on_pump);
}

std::vector<std::string> RecordingDialogs::Texts() const {
  std::vector<std::string> texts;
  for (const Box& box : boxes) texts.push_back(box.text);
  return texts;
}

MemorySettings::MemorySettings() {
  SetConnectionString("Provider=OraOLEDB.Oracle;User ID=KIOSK;Password=sample-password;Data Source=HIS");
  plain_[SettingName(kOwnSection, kDefaultDoctorName)] = u"示例医生";
}

Text MemorySettings::Read(TextView section, TextView key) { return plain_[SettingName(section, key)]; }

Text MemorySettings::ReadProtected(TextView section, TextView key) {
  return protected_[SettingName(section, key)];
}

void MemorySettings::Set(std::string_view section, std::string_view key, std::string_view value) {
  plain_[SettingName(FromUtf8(section), FromUtf8(key))] = FromUtf8(value);
}

void MemorySettings::SetConnectionString(std::string_view value) {
  protected_[SettingName(kOwnSection, kConnectionString)] = FromUtf8(value);
}

void RecordingComponents::Create() {
  if (created) return;
  if (creation_fails) throw Error(429, u"ActiveX 部件不能创建对象");
  created = true;
  Record(u"Create");
}

int32_t RecordingComponents::ErrCenter() {
  Record(u"ErrCenter");
  return TakeNext(err_center_answers, 0);
}

void RecordingComponents::SQLTest(TextView product, TextView caption, TextView statement) {
  Record(u"SQLTest", {product, caption, statement});
}

void RecordingComponents::SQLTest() { Record(u"SQLTest"); }

void RecordingComponents::IniPrintMode(DatabaseConnection& connection, TextView database_user) {
  Record(u"IniPrintMode", {connection.IsOpen() ? u"open" : u"closed", database_user});
}

void RecordingComponents::Record(TextView method, std::initializer_list<TextView> arguments) {
  if (!created) throw Error(Fault::kObjectNotSet);
  if (recording) calls.push_back(ToUtf8(Concat(method, u"(", Join(arguments, u","), u")")));
}

}  // namespace brellin::test
