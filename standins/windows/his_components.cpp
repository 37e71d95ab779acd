#include "windows/ado.h"
#include "windows/doubles.h"

namespace brellin::standin {
namespace {

class HisLibrary : public AutomationObject {
 public:
  HisLibrary() {
    Method(L"ErrCenter", [] { return 0; });  // Nobody is there to ask for a retry.
    Method(L"SQLTest", 3, [](const Arguments&) {});
  }
};

class HisPrintMode : public AutomationObject {
 public:
  HisPrintMode() {
    Method(L"IniPrintMode", 2, [](const Arguments& arguments) {
      if (!Unwrap<ado::Connection>(arguments[0]).Get() || arguments[1].vt != VT_BSTR) {
        throw ComError(DISP_E_TYPEMISMATCH, "qv9PrintMode",
                       "IniPrintMode takes a connection and a user name.");
      }
    });
  }
};

class IdleComponent : public AutomationObject {};

}  // namespace

ComPtr<AutomationObject> NewHisLibrary() { return Make<HisLibrary>().Get(); }
ComPtr<AutomationObject> NewHisPrintMode() { return Make<HisPrintMode>().Get(); }
ComPtr<AutomationObject> NewIdleComponent() { return Make<IdleComponent>().Get(); }

}  // namespace brellin::standin
