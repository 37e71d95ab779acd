#include "windows/adapters/platform_dll.h"

#include <string>

#include "windows/base/module_file.h"
#include "windows/base/status.h"
#include "windows/base/wide.h"

namespace brellin::win {
namespace {

constexpr TextView kFileName = u"CHSInterfaceYn.dll";

HMODULE Load() {
  const Text host = HostModuleFile();
  const Text beside_host = Concat(host.substr(0, host.rfind(u'\\') + 1), kFileName);
  const bool is_beside_host = GetFileAttributesW(Wide(beside_host)) != INVALID_FILE_ATTRIBUTES;
  const Text file = is_beside_host ? beside_host : Text(kFileName);
  const HMODULE module = LoadLibraryW(Wide(file));
  if (!module) throw LastError(file);
  return module;
}

std::string Blanks(size_t count) { return std::string(count, ' '); }

Text UpToNul(std::string_view buffer) { return Decode(buffer.substr(0, buffer.find('\0')), CP_ACP); }

}  // namespace

// Every function takes the three credentials first, and may write to any text that it is given.
template <typename... Buffers>
int32_t PlatformDll::Call(const char* function, const Credentials& credentials, Buffers... buffers) {
  if (!module_) module_.reset(Load());
  const Text subject = Concat(kFileName, u": ", FromAscii(function));
  const auto address = reinterpret_cast<void*>(GetProcAddress(module_.get(), function));
  if (!address) throw LastError(subject);

  using Function = int32_t __stdcall(char*, char*, char*, Buffers...);
  return reinterpret_cast<Function*>(address)(EncodeAnsi(credentials.institution).data(),
                                              EncodeAnsi(credentials.provider).data(),
                                              EncodeAnsi(credentials.authorisation).data(), buffers...);
}

PlatformLibrary::Reply PlatformDll::Init(const Credentials& credentials) {
  std::string empty;
  std::string error = Blanks(kInitErrorBuffer);
  const int32_t result = Call("Init", credentials, empty.data(), error.data());
  return {.result = result, .answer = {}, .error = UpToNul(error)};
}

PlatformLibrary::Reply PlatformDll::BusinessHandle(const Credentials& credentials, TextView request) {
  std::string answer = Blanks(kAnswerBuffer);
  std::string error = Blanks(kErrorBuffer);
  const int32_t result =
      Call("BusinessHandle", credentials, EncodeAnsi(request).data(), answer.data(), error.data());
  return {.result = result, .answer = UpToNul(answer), .error = UpToNul(error)};
}

}  // namespace brellin::win
