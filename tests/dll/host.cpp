#include "host.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "windows/encoding.h"

namespace brellin::test {

GUID Guid(const wchar_t* text) {
  GUID id;
  Check(IIDFromString(text, &id), "Reading an id");
  return id;
}

std::string Bstr::text() const { return standin::FromWide({text_, SysStringLen(text_)}); }

LateBound::LateBound(const wchar_t* prog_id) {
  const std::string action = "Creating " + standin::FromWide(prog_id);
  CLSID class_id;
  Check(CLSIDFromProgID(prog_id, &class_id), action);
  Check(CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                         reinterpret_cast<void**>(object_.GetAddressOf())),
        action);
}

Variant LateBound::operator()(const wchar_t* member, std::vector<Variant> arguments) const {
  const std::string action = "Calling " + standin::FromWide(member);
  DISPID id;
  Check(object_->GetIDsOfNames(IID_NULL, const_cast<wchar_t**>(&member), 1, LOCALE_USER_DEFAULT, &id),
        action);

  std::ranges::reverse(arguments);
  DISPPARAMS parameters{arguments.data(), nullptr, arguments.size(), 0};
  Variant result;
  EXCEPINFO exception{};
  const HRESULT outcome =
      object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &parameters,
                      &result, &exception, nullptr);
  if (outcome == DISP_E_EXCEPTION) {
    Bstr source, description;
    *source.address() = exception.bstrSource;
    *description.address() = exception.bstrDescription;
    throw ComError(exception.scode, source.text(), description.text());
  }
  Check(outcome, action);
  return result;
}

Variant ByRef(Variant& variable) {
  Variant reference;
  reference.vt = VT_BYREF | VT_VARIANT;
  reference.pvarVal = &variable;
  return reference;
}

std::string Request(const Params& params) {
  std::string xml = "<request><timestamp>20250324101502</timestamp><requestid>1</requestid><params>";
  for (const auto& [tag, value] : params) xml += "<" + tag + ">" + value + "</" + tag + ">";
  return xml + "</params></request>";
}

std::string Answer::operator[](const std::string& tag) const {
  const size_t opening = xml.find("<" + tag + ">");
  if (opening == std::string::npos) throw std::runtime_error("No " + tag + " in " + xml);
  const size_t start = opening + tag.size() + 2;
  return xml.substr(start, xml.find("</" + tag + ">", start) - start);
}

Kiosk::Kiosk() {
  Check(CoCreateInstance(Guid(L"{5B0E6C1A-7D43-4F0B-9A57-3C1D82E4B6A1}"), nullptr, CLSCTX_INPROC_SERVER,
                         Guid(L"{9E2F4A77-1C68-4B3D-8E05-6A7B90D3C5F2}"),
                         reinterpret_cast<void**>(object_.GetAddressOf())),
        "Creating clsBrellin");
}

Answer Kiosk::Send(const std::string& code, const std::string& xml) const {
  Bstr out;
  short result = -1;
  Check(object_->fRun(Bstr(code).get(), Bstr(xml).get(), out.address(), &result), "fRun");
  return {result, out.text()};
}

Answer Kiosk::Identify(const std::string& cardtype, const std::string& cardno) const {
  return Send(
      "BMZXX010",
      Request({{"cardno", cardno}, {"cardtype", cardtype}, {"sfzh", ""}, {"hzxm", ""}, {"phone", ""}}));
}

Answer Kiosk::PreSettleBills(const std::string& patid, const std::string& bills) const {
  return Send(
      "BMZJF001",
      Request({{"patid", patid}, {"cfxhhj", bills}, {"czksfbz", "0"}, {"zfjsbz", "0"}, {"ybrc", ""}}));
}

Answer Kiosk::SettleBills(const std::string& patid, const Answer& pre_settlement) const {
  return Send("BMZJF002", Request({{"patid", patid},
                                   {"sjh", pre_settlement["sjh"]},
                                   {"zje", pre_settlement["zje"]},
                                   {"ybzf", pre_settlement["ybzf"]},
                                   {"ysje", pre_settlement["ysje"]},
                                   {"paymoney", pre_settlement["ysje"]},
                                   {"paytype", "蔚珂微信"},
                                   {"paylsh", "PAY" + pre_settlement["sjh"]},
                                   {"paytime", ""},
                                   {"czksfbz", "0"},
                                   {"zfjsbz", "0"},
                                   {"ybrc", ""},
                                   {"jysm", "门诊缴费"}}));
}

namespace {

std::function<void(const std::string& text, UINT style)> box_watcher;

int WINAPI WatchedBox(HWND, const wchar_t* text, const wchar_t*, UINT style) {
  box_watcher(standin::FromWide(text), style);
  return IDOK;
}

// The DLL's entry for a function that it imports from user32.
void** ImportSlot(const char* function) {
  const auto base = reinterpret_cast<BYTE*>(GetModuleHandleW(L"Brellin.dll"));
  if (!base) throw std::runtime_error("Brellin.dll is not loaded");
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       library->Name; ++library) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + library->Name), "user32.dll") != 0) continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (lstrcmpA(reinterpret_cast<const char*>(name->Name), function) == 0) {
        return reinterpret_cast<void**>(&slots->u1.Function);
      }
    }
  }
  throw std::runtime_error(std::string("Brellin.dll does not import ") + function);
}

void Patch(void** slot, void* function) {
  DWORD protection;
  VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &protection);
  *slot = function;
  VirtualProtect(slot, sizeof(void*), protection, &protection);
}

}  // namespace

BoxWatch::BoxWatch(std::function<void(const std::string& text, UINT style)> on_box)
    : slot_(ImportSlot("MessageBoxW")), original_(*slot_) {
  box_watcher = std::move(on_box);
  Patch(slot_, reinterpret_cast<void*>(&WatchedBox));
}

BoxWatch::~BoxWatch() {
  Patch(slot_, original_);
  box_watcher = nullptr;
}

}  // namespace brellin::test
