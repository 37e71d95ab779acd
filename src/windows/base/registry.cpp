#include "windows/base/registry.h"

#include <shlwapi.h>

#include <cstring>

#include "windows/base/owned.h"
#include "windows/base/status.h"
#include "windows/base/wide.h"

namespace brellin::win {
namespace {

using OpenKey = Owned<HKEY, RegCloseKey>;

// False when the key or the value does not exist. Raises for any other failure.
bool Found(LSTATUS status, const RegistryKey& key) {
  if (status == ERROR_FILE_NOT_FOUND) return false;
  Check(HRESULT_FROM_WIN32(status), key.path);
  return true;
}

std::optional<std::string> Read(const RegistryKey& key, const Text& name, DWORD wanted_type) {
  HKEY handle = nullptr;
  if (!Found(RegOpenKeyExW(key.root, Wide(key.path), 0, KEY_QUERY_VALUE, &handle), key)) return std::nullopt;
  const OpenKey open(handle);

  DWORD type = REG_NONE;
  DWORD size = 0;
  const auto query = [&](char* out) {
    return Found(RegQueryValueExW(handle, Wide(name), nullptr, &type, reinterpret_cast<BYTE*>(out), &size),
                 key);
  };
  if (!query(nullptr)) return std::nullopt;
  std::string bytes(size, '\0');
  if (!query(bytes.data()) || type != wanted_type) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

void Write(const RegistryKey& key, const Text& name, DWORD type, const void* data, size_t size) {
  HKEY handle = nullptr;
  const LSTATUS created =
      RegCreateKeyExW(key.root, Wide(key.path), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr);
  Check(HRESULT_FROM_WIN32(created), key.path);
  const OpenKey open(handle);
  const LSTATUS written = RegSetValueExW(handle, Wide(name), 0, type, static_cast<const BYTE*>(data), size);
  Check(HRESULT_FROM_WIN32(written), key.path);
}

}  // namespace

std::optional<Text> RegistryKey::ReadText(TextView name) const {
  const std::optional<std::string> bytes = Read(*this, Text(name), REG_SZ);
  if (!bytes) return std::nullopt;
  Text text(bytes->size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), bytes->data(), text.size() * sizeof(char16_t));
  return Text(TruncAtNul(text));
}

std::optional<std::string> RegistryKey::ReadBytes(TextView name) const {
  return Read(*this, Text(name), REG_BINARY);
}

void RegistryKey::WriteText(TextView name, TextView text) const {
  Write(*this, Text(name), REG_SZ, Text(text).c_str(), (text.size() + 1) * sizeof(char16_t));
}

void RegistryKey::WriteBytes(TextView name, std::string_view bytes) const {
  Write(*this, Text(name), REG_BINARY, bytes.data(), bytes.size());
}

void RegistryKey::Remove() const { Found(SHDeleteKeyW(root, Wide(path)), *this); }

}  // namespace brellin::win
