// The exports of standins.dll. Registering it takes over ADO's ProgIDs: do that in a sandbox prefix only.
#include <olectl.h>

#include <iterator>

#include "windows/ado.h"
#include "windows/doubles.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace brellin::standin {
namespace {

// Lives as long as the DLL, which is never unloaded.
class Factory final : public IClassFactory {
 public:
  using Creator = ComPtr<AutomationObject> (*)();

  Factory(const wchar_t* prog_id, Creator create) : prog_id_(prog_id), create_(create) {}

  const wchar_t* prog_id() const { return prog_id_; }

  STDMETHODIMP QueryInterface(REFIID id, void** object) override {
    *object = id == IID_IUnknown || id == IID_IClassFactory ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override {
    return outer ? CLASS_E_NOAGGREGATION : create_()->QueryInterface(id, object);
  }

 private:
  const wchar_t* prog_id_;
  Creator create_;
};

template <typename T>
ComPtr<AutomationObject> New() {
  return Make<T>().Get();
}

Factory factories[] = {
    {L"ADODB.Connection", New<ado::Connection>},      {L"ADODB.Command", ado::NewCommand},
    {L"ADODB.Recordset", New<ado::Recordset>},        {L"MSSOAP.SoapClient30", NewSoapClient},
    {L"qv9Comlib.clsComlib", NewHisLibrary},          {L"qv9Comlib.clsCommfun", NewIdleComponent},
    {L"qv9Comlib.clsControl", NewIdleComponent},      {L"qv9Comlib.clsDatabase", NewIdleComponent},
    {L"qv9PrintMode.qvPrintMethod", NewHisPrintMode}, {L"qv9Report.clsReport", NewIdleComponent},
    {L"Sandbox.Control", NewSandboxControl},
};

CLSID ClassId(const Factory& factory) {
  const auto position = static_cast<unsigned char>(&factory - factories);
  return {0x3d6a90e4, 0x52c7, 0x4b19, {0x8f, 0x6e, 0x21, 0xb7, 0x4c, 0x05, 0xda, position}};
}

bool SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, value.c_str(),
                         (value.size() + 1) * sizeof(wchar_t)) == ERROR_SUCCESS;
}

bool Register(const Factory& factory, const std::wstring& file) {
  wchar_t id[40];
  StringFromGUID2(ClassId(factory), id, std::size(id));
  const std::wstring server = L"CLSID\\" + std::wstring(id) + L"\\InprocServer32";
  return SetValue(factory.prog_id() + std::wstring(L"\\CLSID"), nullptr, id) &&
         SetValue(server, nullptr, file) && SetValue(server, L"ThreadingModel", L"Both");
}

}  // namespace

STDAPI DllGetClassObject(REFCLSID class_id, REFIID id, void** object) {
  for (Factory& factory : factories) {
    if (ClassId(factory) == class_id) return factory.QueryInterface(id, object);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() { return S_FALSE; }

STDAPI DllRegisterServer() {
  wchar_t file[MAX_PATH];
  GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), file, std::size(file));
  for (const Factory& factory : factories) {
    if (!Register(factory, file)) return SELFREG_E_CLASS;
  }
  return S_OK;
}

}  // namespace brellin::standin
