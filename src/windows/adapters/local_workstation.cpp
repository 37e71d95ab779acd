#include "windows/adapters/local_workstation.h"

#include <winsock2.h>

#include <iphlpapi.h>
#include <ntsecapi.h>

#include <algorithm>

#include "windows/base/module_file.h"
#include "windows/base/object.h"
#include "windows/base/owned.h"
#include "windows/base/status.h"
#include "windows/base/wide.h"

namespace brellin::win {
namespace {

std::vector<Text> TextsOf(const Variant& property) {
  if (property.type() == VT_NULL || property.type() == VT_EMPTY) return {};
  if (!property.IsArray()) return {property.ToText()};
  std::vector<Text> texts;
  for (int32_t i = 0; i < property.Length(1); ++i) texts.push_back(property.Element({i}).ToText());
  return texts;
}

}  // namespace

DateTime LocalWorkstation::Now() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return DateTime::FromFields({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond}).value();
}

uint32_t LocalWorkstation::RandomSeed() {
  uint32_t seed = 0;
  if (!RtlGenRandom(&seed, sizeof seed)) throw SystemError(E_FAIL, u"RtlGenRandom");
  return seed;
}

std::string LocalWorkstation::ToAnsi(TextView text) { return EncodeAnsi(text); }

void LocalWorkstation::CreateFolder(TextView path) {
  const Text folder(path);
  if (!CreateDirectoryW(Wide(folder), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    throw LastError(path);
  }
}

// With append access alone each write lands whole at the end, however many kiosks have the file open.
void LocalWorkstation::AppendToFile(TextView path, std::string_view bytes) {
  const Text name(path);
  const HANDLE handle =
      CreateFileW(Wide(name), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw LastError(path);
  const Owned<HANDLE, CloseHandle> file(handle);
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), bytes.size(), &written, nullptr)) throw LastError(path);
}

Text LocalWorkstation::LibraryFile() { return ThisModuleFile(); }

Text LocalWorkstation::HostProgramFile() { return HostModuleFile(); }

void LocalWorkstation::ChangeCurrentFolder(TextView path) { SetCurrentDirectoryW(Wide(Text(path))); }

Text LocalWorkstation::ComputerName() {
  Text name(256, u'\0');
  DWORD length = name.size();
  if (!GetComputerNameW(WideBuffer(name), &length)) throw LastError();
  return name.substr(0, length);
}

std::vector<uint8_t> LocalWorkstation::ResolveByArp(TextView ip_address) {
  const IPAddr address = inet_addr(EncodeAnsi(ip_address).c_str());
  if (address == INADDR_ANY || address == INADDR_NONE) return {};

  constexpr ULONG kMacLength = 6;
  std::vector<uint8_t> mac(2 * sizeof(ULONG));  // SendARP asks for room for two ULONGs.
  ULONG length = kMacLength;
  if (SendARP(address, INADDR_ANY, mac.data(), &length) != NO_ERROR) return {};
  mac.resize(std::min(length, kMacLength));
  return mac;
}

std::vector<std::vector<Text>> LocalWorkstation::QueryWmi(TextView moniker, TextView query,
                                                          TextView property) {
  const Object service = Object::FromMoniker(moniker);
  std::vector<std::vector<Text>> values;
  for (const Object& found : Object(service.Call(u"ExecQuery", {query})).Items()) {
    values.push_back(TextsOf(found.Get(property)));
  }
  return values;
}

}  // namespace brellin::win
