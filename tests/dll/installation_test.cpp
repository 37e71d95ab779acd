// The DLL as a file, its registration and its settings.
#include <process.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "sandbox_test.h"
#include "windows/encoding.h"

namespace brellin::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

using Installation = SandboxTest;

// Examines the DLL as installed: its import and export tables, its version, its registry entries
// and how it keeps the connection string. Image reads the tables from the mapped module, while
// FindOwnKeys walks HKEY_CLASSES_ROOT so that the entries before unregistering and after
// registering again can be compared. Objects are created through that registration, so the test
// that removes it has to restore it before it can use a Kiosk again.
constexpr wchar_t kSettingsKey[] = L"Software\\VB and VBA Program Settings\\TARVEX\\Brellin";

// The loaded DLL's own tables.
class Image {
 public:
  template <typename T>
  const T* At(DWORD offset) const {
    // Offsets in a mapped image count from its base, so no translation through the section table
    // is needed.
    return reinterpret_cast<const T*>(base_ + offset);
  }
  // The 32-bit header layout is assumed. The DOS header at offset 0 tells where the NT headers
  // begin.
  const IMAGE_NT_HEADERS32& Headers() const {
    return *At<IMAGE_NT_HEADERS32>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
  }
  template <typename T>
  const T* Directory(int entry) const {
    return At<T>(Headers().OptionalHeader.DataDirectory[entry].VirtualAddress);
  }

 private:
  // A module handle is the address at which the DLL is mapped, so it serves as the base.
  const char* base_ = reinterpret_cast<const char*>(LoadLibraryW(kInstalledDll));
};

// Collects the keys whose path or default value names the library, or one of its classes or interfaces.
void FindOwnKeys(const std::wstring& path, std::vector<std::string>& found) {
  wchar_t value[512] = L"";
  DWORD size = sizeof value;
  // The result is not checked: a key without a default string leaves the text empty, and its path
  // is still searched.
  RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size);
  std::wstring entry = path + L" = " + value;
  // The marks below are in upper case, so this makes the search ignore case.
  CharUpperW(entry.data());
  for (const wchar_t* mark :
       {L"BRELLIN", L"FC8C996E-", L"5B0E6C1A-", L"9E2F4A77-", L"69029406-", L"C76EB6F3-"}) {
    // An entry with two marks is added twice. Both lists are built the same way, so they still
    // compare equal.
    if (entry.find(mark) != std::wstring::npos) found.push_back(standin::FromWide(entry));
  }

  HKEY key;
  // A failed assertion leaves this call only. The caller goes on with the next key, but the test
  // counts as failed.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  wchar_t name[256];
  for (DWORD i = 0; RegEnumKeyW(key, i, name, std::size(name)) == ERROR_SUCCESS; ++i) {
    FindOwnKeys(path.empty() ? name : path + L"\\" + name, found);
  }
  RegCloseKey(key);
}

std::vector<std::string> OwnKeys() {
  std::vector<std::string> found;
  FindOwnKeys(L"", found);
  return found;
}

std::string ThreadingModel(const std::wstring& class_id) {
  wchar_t model[32] = L"";
  DWORD size = sizeof model;
  RegGetValueW(HKEY_CLASSES_ROOT, (L"CLSID\\" + class_id + L"\\InprocServer32").c_str(), L"ThreadingModel",
               RRF_RT_REG_SZ, nullptr, model, &size);
  return standin::FromWide(model);
}

TEST_F(Installation, NeedsOnlyWindowsAndExportsOnlyCom) {
  const Image image;
  wchar_t system_folder[MAX_PATH];
  GetSystemDirectoryW(system_folder, std::size(system_folder));
  // A descriptor whose Name is 0 ends the import table.
  for (auto* import = image.Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); import->Name;
       ++import) {
    const char* name = image.At<char>(import->Name);
    EXPECT_TRUE(exists(std::filesystem::path(system_folder) / name)) << name;
  }

  const auto* directory = image.Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
  std::vector<std::string> exports;
  // AddressOfNames leads to an array of offsets, and each of those leads to a name, hence the two
  // lookups.
  for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
    exports.push_back(image.At<char>(image.At<DWORD>(directory->AddressOfNames)[i]));
  }
  EXPECT_THAT(exports, UnorderedElementsAre("DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                            "DllUnregisterServer"));
}

TEST_F(Installation, FileAndPluginTellTheSameVersion) {
  std::vector<char> resource(GetFileVersionInfoSizeW(kInstalledDll, nullptr));
  ASSERT_TRUE(GetFileVersionInfoW(kInstalledDll, 0, resource.size(), resource.data()));
  VS_FIXEDFILEINFO* info = nullptr;
  UINT size = 0;
  ASSERT_TRUE(VerQueryValueW(resource.data(), L"\\", reinterpret_cast<void**>(&info), &size));

  // The fourth part of the file version is left out: 0x00010002 and 0x00030000 give "1.2.3".
  EXPECT_EQ(std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
                std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
                std::to_string(HIWORD(info->dwFileVersionLS)),
            BRELLIN_VERSION);
  EXPECT_EQ(LateBound(L"Brellin.clsI_YNZHYB")(L"Version").ToText(), BRELLIN_VERSION);
}

TEST_F(Installation, UnregisteringRemovesEveryKeyAndRegisteringRestoresThem) {
  const std::vector<std::string> registered = OwnKeys();
  EXPECT_EQ(ThreadingModel(L"{5B0E6C1A-7D43-4F0B-9A57-3C1D82E4B6A1}"), "Apartment");
  EXPECT_EQ(ThreadingModel(L"{69029406-BFF0-4BAD-A888-BF2F0ABDE663}"), "Apartment");

  // With _P_WAIT the call returns the exit code of regsvr32, and /s keeps it from showing a box.
  ASSERT_EQ(_wspawnlp(_P_WAIT, L"regsvr32", L"regsvr32", L"/s", L"/u", kInstalledDll, nullptr), 0);
  EXPECT_THAT(OwnKeys(), IsEmpty());
  EXPECT_THROW(LateBound(L"Brellin.clsBrellin"), ComError);

  ASSERT_EQ(_wspawnlp(_P_WAIT, L"regsvr32", L"regsvr32", L"/s", kInstalledDll, nullptr), 0);
  EXPECT_EQ(OwnKeys(), registered);
  EXPECT_TRUE(Kiosk().Identify("1", "880001").ok());
}

TEST_F(Installation, ConnectionStringIsNeitherStoredNorLoggedInTheClear) {
  const std::string password = "sample-password";
  // Without the password in the string, the checks for its absence below would prove nothing.
  ASSERT_THAT(sandbox(L"ConnectionString").ToText(), HasSubstr(password));

  std::string stored(8'192, '\0');
  DWORD size = stored.size();
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"ConnectionString", RRF_RT_ANY, nullptr,
                         stored.data(), &size),
            ERROR_SUCCESS);
  std::erase(stored, '\0');  // Whether it was written in ANSI or in UTF-16.
  EXPECT_THAT(stored, Not(HasSubstr(password)));

  // The refusal is spent on the first request, which gives the logs a connection failure to
  // report. The second request succeeds.
  sandbox(L"FailHis", {"refusal", "OPEN"});
  EXPECT_EQ(Kiosk().Identify("1", "880001").result, 0);
  EXPECT_TRUE(Kiosk().Identify("1", "880001").ok());
  EXPECT_THAT(ReadLogs(kTraceFolder) + ReadLogs(kErrorFolder), Not(HasSubstr(password)));
}

TEST_F(Installation, MissingConnectionStringIsNamedInTheAnswer) {
  ASSERT_EQ(RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"ConnectionString"), ERROR_SUCCESS);
  const Answer answer = Kiosk().Identify("1", "880001");
  // The failure is told inside a normal answer, not raised as a COM error.
  EXPECT_EQ(answer.result, 0);
  EXPECT_EQ(answer["resultCode"], "1");
  EXPECT_THAT(answer["resultMessage"], HasSubstr("ConnectionString"));
}

}  // namespace
}  // namespace brellin::test
