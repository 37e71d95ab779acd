#include "windows/base/module_file.h"

#include "windows/base/wide.h"

// The linker puts this symbol at the start of the module, and that address is the module's handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace brellin::win {
namespace {

Text FileOf(HMODULE module) {
  Text path(UNICODE_STRING_MAX_CHARS, u'\0');
  return path.substr(0, GetModuleFileNameW(module, WideBuffer(path), path.size()));
}

}  // namespace

Text ThisModuleFile() { return FileOf(reinterpret_cast<HMODULE>(&__ImageBase)); }
Text HostModuleFile() { return FileOf(nullptr); }

}  // namespace brellin::win
