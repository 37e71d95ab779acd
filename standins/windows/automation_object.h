// The frame of every double: an IDispatch object whose members are a table of functions.
#pragma once

#include <windows.h>
#include <wrl/client.h>

#include <atomic>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>

#include "windows/com_error.h"
#include "windows/variant.h"

namespace brellin::standin {

using Microsoft::WRL::ComPtr;

// The arguments of one call, first to last.
class Arguments {
 public:
  explicit Arguments(const DISPPARAMS& parameters) : parameters_(parameters) {}

  size_t size() const { return parameters_.cArgs; }
  bool Has(size_t index) const;

  // Raises when the argument was left out.
  Variant operator[](size_t index) const;
  Variant Or(size_t index, const Variant& fallback) const { return Has(index) ? (*this)[index] : fallback; }

  // Stores the number in the argument, if that was passed by reference.
  void SetOutput(size_t index, int number) const;

 private:
  VARIANT& At(size_t index) const { return parameters_.rgvarg[size() - 1 - index]; }

  const DISPPARAMS& parameters_;
};

class AutomationObject : public IDispatch {
 public:
  // How many doubles exist in this process.
  static int LiveCount() { return live_count_; }

  // The double behind a value, or null when the value is anything but a T.
  template <typename T>
  static ComPtr<T> Unwrap(const Variant& value) {
    return dynamic_cast<T*>(Behind(value));
  }

  STDMETHODIMP QueryInterface(REFIID id, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                      EXCEPINFO* exception, UINT*) override;

 protected:
  using Call = std::function<Variant(const Arguments&)>;
  using Assign = std::function<void(const Arguments&)>;
  using Reader = std::function<Variant()>;
  using Writer = std::function<void(const Variant&)>;

  AutomationObject() { ++live_count_; }
  virtual ~AutomationObject() { --live_count_; }

  // `body` takes the Arguments, or nothing, and returns a value, or nothing.
  template <typename Body>
  void Method(const wchar_t* name, size_t most_arguments, Body body) {
    members_.push_back({.name = name, .most_arguments = most_arguments, .call = Uniform(body)});
  }
  template <typename Body>
  void Method(const wchar_t* name, Body body) {
    Method(name, 0, [body](const Arguments&) { return body(); });
  }

  // `assignment` tells whether the property takes a plain assignment or one by reference.
  void Property(const wchar_t* name, Reader read, Writer write = {}, WORD assignment = DISPATCH_PROPERTYPUT);
  void Property(const wchar_t* name, int* number);
  void Property(const wchar_t* name, std::string* text);

  // A property with one index. `write` gets the index, then the value.
  void IndexedProperty(const wchar_t* name, Call read, Assign write = {});

  // Makes the member that was added last the one that a script reaches without a name.
  void MakeDefault() { default_member_ = members_.size(); }

 private:
  struct Member {
    const wchar_t* name;
    size_t most_arguments = 0;
    WORD access = DISPATCH_METHOD;
    Call call{};
    Assign write{};
    WORD assignment = 0;
  };

  template <typename Body>
  static Call Uniform(Body body) {
    if constexpr (std::is_void_v<std::invoke_result_t<Body, const Arguments&>>) {
      return [body](const Arguments& arguments) {
        body(arguments);
        return Variant();
      };
    } else {
      return body;
    }
  }

  static AutomationObject* Behind(const Variant& value);
  static HRESULT Run(const Member& member, WORD flags, DISPPARAMS& parameters, Variant& result,
                     EXCEPINFO* exception);

  static inline std::atomic<int> live_count_ = 0;

  std::atomic<ULONG> references_ = 0;
  std::deque<Member> members_;  // Ids count from 1. A running member may add others, so none may move.
  DISPID default_member_ = DISPID_UNKNOWN;
};

template <typename T, typename... Parts>
ComPtr<T> Make(Parts&&... parts) {
  return new T(std::forward<Parts>(parts)...);
}

}  // namespace brellin::standin
