#include "windows/com/classes.h"
#include "windows/com/com_object.h"
#include "windows/com/member_call.h"

namespace brellin::win {

// Not in an unnamed namespace: the compiler must assume that code it cannot see calls the slots.
class clsBrellin : public IDispatch {
 public:
  static const ClassInfo& Info() { return KioskClassInfo(); }

  virtual HRESULT __stdcall fRun(BSTR TranCode, BSTR InXml, BSTR* OutXml, SHORT* result) {
    return GuardResult(Info().interface_id, result, [&] {
      BSTR& variable = Required(OutXml);
      Text answer;
      const int16_t handled = ThisThreadsLibrary().fRun(View(TranCode), View(InXml), answer);
      Assign(variable, answer);
      return handled;
    });
  }
};

ComPtr<IDispatch> CreateKioskObject() { return ComObject<clsBrellin>::Create(); }

}  // namespace brellin::win
