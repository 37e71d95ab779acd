#include "windows/adapters/registry_settings.h"

#include <windows.h>

#include <wincrypt.h>

#include "windows/base/owned.h"
#include "windows/base/registry.h"
#include "windows/base/status.h"

namespace brellin::win {
namespace {

using LocalBytes = Owned<BYTE*, LocalFree>;

RegistryKey KeyOf(TextView section) {
  return RegistryKey{HKEY_CURRENT_USER, u"Software\\VB and VBA Program Settings\\TARVEX"}.Child(section);
}

template <typename Char>
DATA_BLOB BlobOf(std::basic_string<Char>& data) {
  return {data.size() * sizeof(Char), reinterpret_cast<BYTE*>(data.data())};
}

}  // namespace

Text RegistrySettings::Read(TextView section, TextView key) {
  return KeyOf(section).ReadText(key).value_or(u"");
}

Text RegistrySettings::ReadProtected(TextView section, TextView key) {
  std::optional<std::string> stored = KeyOf(section).ReadBytes(key);
  if (!stored) return {};

  DATA_BLOB encrypted = BlobOf(*stored);
  DATA_BLOB plain{};
  if (!CryptUnprotectData(&encrypted, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &plain)) {
    throw LastError(key);
  }
  const LocalBytes bytes(plain.pbData);
  return Text(reinterpret_cast<const char16_t*>(bytes.get()), plain.cbData / sizeof(char16_t));
}

void RegistrySettings::Write(TextView section, TextView key, TextView value) {
  KeyOf(section).WriteText(key, value);
}

void RegistrySettings::WriteProtected(TextView section, TextView key, TextView value) {
  Text secret(value);
  DATA_BLOB plain = BlobOf(secret);
  DATA_BLOB encrypted{};
  if (!CryptProtectData(&plain, L"", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &encrypted)) {
    throw LastError(key);
  }
  const LocalBytes bytes(encrypted.pbData);
  KeyOf(section).WriteBytes(key, {reinterpret_cast<const char*>(bytes.get()), encrypted.cbData});
}

}  // namespace brellin::win
