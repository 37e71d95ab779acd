// The four functions by which COM and regsvr32 use the DLL.
#include <ole2.h>
#include <olectl.h>

#include "windows/com/boundary.h"
#include "windows/com/classes.h"
#include "windows/com/module_state.h"
#include "windows/com/registration.h"
#include "windows/com/type_library.h"

namespace brellin::win {

// Lives as long as the DLL, so a reference to it is a lock on the DLL.
class ClassFactory final : public IClassFactory {
 public:
  using Create = ComPtr<IDispatch> (*)();

  explicit constexpr ClassFactory(Create create) : create_(create) {}

  STDMETHODIMP QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    *object = id == IID_IUnknown || id == IID_IClassFactory ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  STDMETHODIMP_(ULONG) AddRef() override {
    LockModule();
    // A fixed number, since the factory itself is not counted: the module's lock count stands in
    // for it.
    return 2;
  }

  STDMETHODIMP_(ULONG) Release() override {
    UnlockModule();
    return 1;
  }

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override {
    return Guard(IID_IClassFactory, [&] {
      Required(object) = nullptr;
      if (outer) throw SystemError(CLASS_E_NOAGGREGATION);
      // The temporary ComPtr holds the new object until the statement ends. A failed query thus
      // destroys it, and after a successful one the host's reference keeps it alive.
      Check(create_()->QueryInterface(id, object));
    });
  }

  STDMETHODIMP LockServer(BOOL lock) override {
    lock ? LockModule() : UnlockModule();
    return S_OK;
  }

 private:
  Create create_;
};

namespace {

// Raises for an unknown class, so it must be called inside a Guard.
ClassFactory& FactoryOf(const CLSID& class_id) {
  static ClassFactory kiosk(CreateKioskObject);
  static ClassFactory plugin(CreatePluginObject);
  if (class_id == KioskClassInfo().class_id) return kiosk;
  if (class_id == PluginClassInfo().class_id) return plugin;
  throw SystemError(CLASS_E_CLASSNOTAVAILABLE);
}

}  // namespace

// The factory's AddRef locks the DLL, which stays loaded until the host releases what it got here.
STDAPI DllGetClassObject(REFCLSID class_id, REFIID id, void** factory) {
  return Guard(IID_NULL, [&] {
    Required(factory) = nullptr;
    Check(FactoryOf(class_id).QueryInterface(id, factory));
  });
}

// Objects, factory references and LockServer calls all hold locks. So does the state of each
// thread that has used the library, and that lock is never given back, after which the answer
// stays S_FALSE.
STDAPI DllCanUnloadNow() { return IsModuleLocked() ? S_FALSE : S_OK; }

STDAPI DllRegisterServer() { return Guard(IID_NULL, RegisterServer); }

STDAPI DllUnregisterServer() { return Guard(IID_NULL, UnregisterServer); }

}  // namespace brellin::win
