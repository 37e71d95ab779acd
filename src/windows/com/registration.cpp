/*
 * Writes and removes the registry keys by which COM finds the DLL: those of the type library, and
 * for each class its CLSID and ProgID keys. The type library is embedded in the DLL, so loading
 * and registering it both start from the path of this module. What raises here becomes an HRESULT
 * in the exported functions that regsvr32 calls.
 */
#include "windows/com/registration.h"

#include "foundation/number_text.h"
#include "windows/base/module_file.h"
#include "windows/base/registry.h"
#include "windows/base/status.h"
#include "windows/base/wide.h"
#include "windows/com/type_library.h"

namespace brellin::win {
namespace {

Text GuidText(const GUID& id) {
  // The braced text of a GUID has 38 characters and a NUL, so 40 is enough; the surplus is cut off
  // below.
  Text text(40, u'\0');
  StringFromGUID2(id, WideBuffer(text), std::ssize(text));
  return Text(TruncAtNul(text));
}

RegistryKey ClassesKey(TextView path) { return {HKEY_CLASSES_ROOT, Text(path)}; }
RegistryKey ClassesKey(TextView kind, const GUID& id) { return ClassesKey(kind).Child(GuidText(id)); }

void RegisterComClass(const ClassInfo& info) {
  const RegistryKey key = ClassesKey(u"CLSID", info.class_id);
  key.WriteText(u"", info.ProgId());
  key.Child(u"InprocServer32").WriteText(u"", ThisModuleFile());
  // COM then calls an object on the thread that created it, so that ThisThreadsLibrary finds the
  // same state at each call.
  key.Child(u"InprocServer32").WriteText(u"ThreadingModel", u"Apartment");
  key.Child(u"ProgID").WriteText(u"", info.ProgId());
  key.Child(u"Programmable").WriteText(u"", u"");
  key.Child(u"TypeLib").WriteText(u"", GuidText(kTypeLibraryId));
  key.Child(u"Version")
      .WriteText(u"", Concat(IntegerText(kTypeLibraryMajor), u".", IntegerText(kTypeLibraryMinor)));

  // The way back: a host that knows only the ProgID finds the CLSID through it.
  const RegistryKey prog_id = ClassesKey(info.ProgId());
  prog_id.WriteText(u"", info.ProgId());
  prog_id.Child(u"CLSID").WriteText(u"", GuidText(info.class_id));
}

}  // namespace

ComPtr<ITypeLib> LoadEmbeddedTypeLibrary() {
  const Text file = ThisModuleFile();
  ComPtr<ITypeLib> library;
  // REGKIND_NONE loads the library without registering it.
  Check(LoadTypeLibEx(Wide(file), REGKIND_NONE, library.GetAddressOf()), file);
  return library;
}

void RegisterServer() {
  Text file = ThisModuleFile();
  Check(RegisterTypeLib(LoadEmbeddedTypeLibrary().Get(), WideBuffer(file), nullptr), file);
  for (const ClassInfo* info : AllClasses()) RegisterComClass(*info);
}

void UnregisterServer() {
  // This also reaches the 64-bit view of the registry, but fails when the library is not registered or its
  // file has moved. The removals below take what it leaves, and raise when they are not allowed to.
  UnRegisterTypeLib(kTypeLibraryId, kTypeLibraryMajor, kTypeLibraryMinor, LOCALE_NEUTRAL, SYS_WIN32);
  ClassesKey(u"TypeLib", kTypeLibraryId).Remove();
  for (const ClassInfo* info : AllClasses()) {
    // These keys come from RegisterTypeLib, not from RegisterComClass.
    ClassesKey(u"Interface", info->interface_id).Remove();
    ClassesKey(u"CLSID", info->class_id).Remove();
    ClassesKey(info->ProgId()).Remove();
  }
}

}  // namespace brellin::win
