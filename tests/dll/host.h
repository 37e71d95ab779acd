// What a Windows program needs to drive the registered DLL inside scripts/sandbox. Texts are UTF-8.
#pragma once

#include <windows.h>
#include <wrl/client.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "windows/com_error.h"
#include "windows/variant.h"

namespace brellin::test {

using Microsoft::WRL::ComPtr;
using standin::Check;
using standin::ComError;
using standin::Variant;

// Makes its thread a single-threaded apartment, as the kiosk's and the HIS's are.
struct Apartment {
  Apartment() { Check(CoInitialize(nullptr), "CoInitialize"); }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
  ~Apartment() { CoUninitialize(); }
};

GUID Guid(const wchar_t* text);

class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(const std::string& text) : text_(standin::NewBstr(text)) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(text_); }

  BSTR get() const { return text_; }
  BSTR* address() { return &text_; }
  std::string text() const;

 private:
  BSTR text_ = nullptr;
};

// An automation object, called by name as a script would. Failures are raised as ComError.
class LateBound {
 public:
  explicit LateBound(const wchar_t* prog_id);
  explicit LateBound(IDispatch* object) : object_(object) {}

  IDispatch* get() const { return object_.Get(); }

  // Calls a method or reads a property.
  Variant operator()(const wchar_t* member, std::vector<Variant> arguments = {}) const;

 private:
  ComPtr<IDispatch> object_;
};

// The argument that a script passes for a variable.
Variant ByRef(Variant& variable);

using Params = std::map<std::string, std::string>;

std::string Request(const Params& params);

struct Answer {
  // Raises when the answer has no such element.
  std::string operator[](const std::string& tag) const;
  bool ok() const { return result == 1 && (*this)["resultCode"] == "0"; }

  short result = -1;
  std::string xml;
};

struct KioskInterface : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE fRun(BSTR TranCode, BSTR InXml, BSTR* OutXml, short* result) = 0;
};

// A clsBrellin object, called through its vtable.
class Kiosk {
 public:
  Kiosk();

  KioskInterface* operator->() const { return object_.Get(); }

  Answer Send(const std::string& code, const std::string& xml) const;
  Answer Identify(const std::string& cardtype, const std::string& cardno = "") const;
  Answer PreSettleBills(const std::string& patid, const std::string& bills) const;
  Answer SettleBills(const std::string& patid, const Answer& pre_settlement) const;

 private:
  ComPtr<KioskInterface> object_;
};

// While it lives, every message box of Brellin.dll calls `on_box` with its text and its style instead of
// waiting for a click, as a person at the screen would see it appear. The box is answered OK. The DLL must be
// loaded.
class BoxWatch {
 public:
  explicit BoxWatch(std::function<void(const std::string& text, UINT style)> on_box);
  BoxWatch(const BoxWatch&) = delete;
  BoxWatch& operator=(const BoxWatch&) = delete;
  ~BoxWatch();

 private:
  void** slot_;
  void* original_;
};

}  // namespace brellin::test
