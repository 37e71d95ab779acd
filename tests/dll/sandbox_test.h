/*
 * Gives the DLL tests a fixture whose sandbox object reports what the HIS and the platform hold,
 * with helpers that gather log bytes and load the registered type library.
 */
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host.h"

namespace brellin::test {

inline constexpr wchar_t kInstalledDll[] = L"C:\\Brellin\\Brellin.dll";
inline constexpr wchar_t kTraceFolder[] = L"C:\\云南智慧医保调用日志";
inline constexpr wchar_t kErrorFolder[] = L"D:\\一卡通\\错误日志";

// CTest gives each test a process and a fresh sandbox of its own.
class SandboxTest : public testing::Test {
 protected:
  std::string HisValue(const std::string& query) const { return sandbox(L"HisValue", {query}).ToText(); }
  int PlatformSettlements() const { return sandbox(L"PlatformSettlements").ToLong(); }

  // Declared before sandbox, so it is constructed first and destroyed last: creating and releasing
  // a COM object needs an initialised apartment.
  Apartment apartment;
  LateBound sandbox{L"Sandbox.Control"};
};

// The bytes of all files in a folder.
inline std::string ReadLogs(const wchar_t* folder) {
  std::string bytes;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream file(entry.path(), std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(file), {});
  }
  return bytes;
}

inline ComPtr<ITypeLib> LoadTypeLibrary() {
  ComPtr<ITypeLib> library;
  // Looks version 1.0 up in the registry, so it throws unless the library has been registered.
  Check(LoadRegTypeLib(Guid(L"{FC8C996E-1474-4891-B3F4-0F035700AF4A}"), 1, 0, LOCALE_NEUTRAL,
                       library.GetAddressOf()),
        "Loading the type library");
  return library;
}

}  // namespace brellin::test
