// Everything that COM asks of a class beyond its own members.
#pragma once

#include <ole2.h>

#include <atomic>

#include "windows/base/object.h"
#include "windows/com/boundary.h"
#include "windows/com/late_binding.h"
#include "windows/com/module_state.h"
#include "windows/com/registration.h"

namespace brellin::win {

// Completes a `Class` that derives from IDispatch alone, declares the members of its `Info()` as its only
// virtual functions, in slot order, and so has the vtable of its dual interface.
template <typename Class>
class ComObject final : private ModuleLock, public Class, public ISupportErrorInfo {
 public:
  // The count starts at 0, so the object lives from its first AddRef to the Release that brings
  // the count back to 0.
  static ComPtr<IDispatch> Create() { return ComPtr<IDispatch>(static_cast<IDispatch*>(new ComObject)); }

  STDMETHODIMP QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // COM tells objects apart by their IUnknown pointer, so IID_IUnknown must get the same pointer
    // at each request. ISupportErrorInfo carries a second IUnknown, hence the choice of the
    // IDispatch base here. The dual interface shares that pointer, as its slots follow those of
    // IDispatch.
    if (id == IID_IUnknown || id == IID_IDispatch || id == Class::Info().interface_id) {
      *object = static_cast<IDispatch*>(this);
    } else if (id == IID_ISupportErrorInfo) {
      *object = static_cast<ISupportErrorInfo*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }

  STDMETHODIMP_(ULONG) Release() override {
    // The count is read once, from the decrement itself: after it another thread may already have
    // deleted the object.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    return Guard(IID_IDispatch, [&] { Required(count) = 1; });
  }

  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** type) override {
    return Guard(IID_IDispatch, [&] {
      // Clears the caller's pointer first, so that a bad index leaves a null there.
      Required(type) = nullptr;
      if (index != 0) throw SystemError(DISP_E_BADINDEX);
      Check(LoadEmbeddedTypeLibrary()->GetTypeInfoOfGuid(Class::Info().interface_id, type));
    });
  }

  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return names ? FindIds(Class::Info(), {names, count}, ids) : E_INVALIDARG;
  }

  STDMETHODIMP Invoke(DISPID id, REFIID, LCID locale, WORD kinds, DISPPARAMS* arguments, VARIANT* result,
                      EXCEPINFO* exception, UINT* bad_argument) override {
    return InvokeMember(*this, Class::Info(),
                        {id, locale, kinds, arguments, result, exception, bad_argument});
  }

  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID id) override {
    return id == Class::Info().interface_id ? S_OK : S_FALSE;
  }

 private:
  ComObject() = default;
  // Private, so that only Release deletes the object. ModuleLock is the first base and is
  // destroyed last, which keeps the DLL locked while the destructor of `Class` runs.
  ~ComObject() = default;

  std::atomic<ULONG> references_ = 0;
};

}  // namespace brellin::win
