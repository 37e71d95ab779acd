// brellin-settings.exe. The connection string holds a password, so it comes from standard input and not from
// the command line, which other users and the shell's history can see.
#include <cstdio>
#include <string>

#include "windows/adapters/registry_settings.h"
#include "windows/base/status.h"
#include "windows/base/wide.h"

namespace brellin::win {
namespace {

constexpr int kMisuse = 2;
constexpr char kUsage[] =
    "Usage: brellin-settings \"<DefaultDoctorName>\"\n"
    "\n"
    "Reads the HIS database's connection string from standard input (one line), and stores both settings\n"
    "for the current Windows user. The connection string is stored encrypted.\n";

class HiddenTyping {
 public:
  HiddenTyping(HANDLE console, DWORD mode) : console_(console), mode_(mode) {
    if (!SetConsoleMode(console, (mode | ENABLE_LINE_INPUT) & ~ENABLE_ECHO_INPUT)) throw LastError();
  }
  HiddenTyping(const HiddenTyping&) = delete;
  HiddenTyping& operator=(const HiddenTyping&) = delete;
  ~HiddenTyping() { SetConsoleMode(console_, mode_); }

 private:
  HANDLE console_;
  DWORD mode_;
};

Text ReadTypedLine(HANDLE console, DWORD mode) {
  const HiddenTyping hidden(console, mode);
  std::fputs("Connection string (not shown): ", stderr);
  Text line;
  wchar_t character = 0;
  DWORD count = 0;
  while (ReadConsoleW(console, &character, 1, &count, nullptr) && count == 1 && character != L'\n')
    line += character;
  std::fputs("\n", stderr);
  return line;
}

Text ReadPipedLine() {
  std::string line;
  for (int byte = std::getchar(); byte != EOF && byte != '\n'; byte = std::getchar()) {
    line += static_cast<char>(byte);
  }
  // As PowerShell's ">" writes it. Stored, it would be cut after its first character.
  if (line.find('\0') != std::string::npos) Refuse(u"The input must be UTF-8 or ANSI, not UTF-16.");
  return Decode(line, IsValidIn(line, CP_UTF8) ? CP_UTF8 : CP_ACP);
}

Text ReadConnectionString() {
  constexpr TextView kByteOrderMarkAndReturn = u"\uFEFF\r";
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  const Text line = GetConsoleMode(input, &mode) ? ReadTypedLine(input, mode) : ReadPipedLine();
  return Text(Trim(Without(line, kByteOrderMarkAndReturn)));
}

void StoreSettings(TextView doctor_name) {
  const Text connection_string = ReadConnectionString();
  if (connection_string.empty()) Refuse(u"The connection string is empty. Nothing was stored.");
  RegistrySettings::WriteProtected(Settings::kOwnSection, Settings::kConnectionString, connection_string);
  RegistrySettings::Write(Settings::kOwnSection, Settings::kDefaultDoctorName, doctor_name);
}

// An option such as /? or --help must not be stored as a doctor.
bool IsName(TextView argument) { return !argument.empty() && argument[0] != u'/' && argument[0] != u'-'; }

}  // namespace
}  // namespace brellin::win

int wmain(int count, wchar_t** arguments) {
  using namespace brellin;
  const TextView doctor_name = count == 2 ? Trim(reinterpret_cast<const char16_t*>(arguments[1])) : u"";
  if (!win::IsName(doctor_name)) {
    std::fputs(win::kUsage, stderr);
    return win::kMisuse;
  }
  try {
    win::StoreSettings(doctor_name);
    std::puts("The settings are stored.");
    return EXIT_SUCCESS;
  } catch (const Error& error) {
    std::fprintf(stderr, "brellin-settings: %s\n\n%s", win::EncodeAnsi(error.description).c_str(),
                 win::kUsage);
    return EXIT_FAILURE;
  }
}
