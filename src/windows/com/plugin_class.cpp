/*
 * Offers the core's Plugin to the HIS as a COM class. Members with work to do check and convert
 * their automation arguments, call the library of the current thread and convert the answer back;
 * others give a fixed answer. Run and Answer stop exceptions at this border and clear the result
 * before the work starts. Creating the object also creates the components, and its destruction
 * calls EndInsure.
 */
#include "foundation/product.h"
#include "windows/adapters/ado_database.h"
#include "windows/com/classes.h"
#include "windows/com/com_object.h"
#include "windows/com/member_call.h"

namespace brellin::win {
namespace {

// Looked up at each call, because every thread has a library of its own: state kept in one is not
// seen from another thread.
Plugin Core() { return ThisThreadsLibrary().plugin(); }

Plugin::Connection HandedOver(IDispatch** connection) {
  return BorrowConnection(Object(Required(connection)));
}

// CY counts ten-thousandths, and the raw number is passed on without rounding: 12.34 arrives as
// 123400.
Currency Amount(const CY* amount) { return {Required(amount).int64}; }

template <typename T>
T ZeroIfOmitted(const T* optional) {
  return optional ? *optional : T{};
}

template <typename Body>
HRESULT Run(Body body) {
  return Guard(PluginClassInfo().interface_id, body);
}

template <typename Result, typename Body>
HRESULT Run(Result* result, Body body) {
  return GuardResult(PluginClassInfo().interface_id, result, body);
}

HRESULT Answer(VARIANT_BOOL* result, bool answer) {
  return Run(result, [=] { return answer; });
}

// The type of `result` picks the overload, so a literal text cannot turn into a boolean answer.
// The view need only last for this call: the host gets a BSTR of its own.
HRESULT Answer(BSTR* result, TextView answer) {
  return Run(result, [=] { return answer; });
}

}  // namespace

// The HIS calls the virtual functions by slot: their order and types are those of PluginClassInfo, which also
// names the parameters that are ignored here.
class clsI_YNZHYB : public IDispatch {
 public:
  static const ClassInfo& Info() { return PluginClassInfo(); }

  virtual HRESULT __stdcall get_Version(BSTR* result) { return Answer(result, version_); }

  virtual HRESULT __stdcall put_Version(BSTR text) {
    // Copies the text, since the BSTR stays the host's. Only get_Version reads it back.
    return Run([&] { version_ = View(text); });
  }

  virtual HRESULT __stdcall CodeMan(LONG, LONG, IDispatch** cnMain, IDispatch**, BSTR strDbUser, SHORT) {
    return Run([&] { Core().CodeMan(HandedOver(cnMain), View(strDbUser)); });
  }

  virtual HRESULT __stdcall CheckItem(SHORT intInsure, SHORT, SHORT, IDispatch*, BSTR*,
                                      VARIANT_BOOL* result) {
    return Run(result, [&] { return Core().CheckItem(intInsure); });
  }

  virtual HRESULT __stdcall InitOracle(IDispatch** cnOracle) {
    return Run([&] { Core().InitOracle(HandedOver(cnOracle)); });
  }

  virtual HRESULT __stdcall InitInsure(IDispatch** cnOracle, SHORT* intInsure, VARIANT_BOOL* result) {
    return Run(result, [&] { return Core().InitInsure(HandedOver(cnOracle), Required(intInsure)); });
  }

  virtual HRESULT __stdcall EndInsure(VARIANT_BOOL* result) {
    return Run(result, [] { return Core().EndInsure(); });
  }

  // The other arguments are ignored and not even checked, so they may be null; only `result` is
  // required.
  virtual HRESULT __stdcall Identify2(BSTR*, BSTR*, BYTE*, LONG*, SHORT*, BSTR*, BSTR* result) {
    return Answer(result, u"");
  }

  virtual HRESULT __stdcall IdentifyCancel(BYTE, LONG lng病人ID, SHORT intInsure, BSTR*,
                                           VARIANT_BOOL* result) {
    return Run(result, [&] { return Core().IdentifyCancel(lng病人ID, intInsure); });
  }

  virtual HRESULT __stdcall Identify(BYTE*, LONG*, SHORT*, BSTR*, BSTR* result) {
    return Run(result, [] { return Core().Identify(); });
  }

  virtual HRESULT __stdcall SelfBalance(LONG* 病人id, BSTR*, BYTE*, CY*, SHORT* intInsure, BSTR*,
                                        CY* result) {
    // A null intInsure counts as 0, while a null 病人id raises E_POINTER.
    return Run(result, [&] { return Core().SelfBalance(Required(病人id), ZeroIfOmitted(intInsure)); });
  }

  virtual HRESULT __stdcall ClinicPreSwap(IDispatch** rsDetail, BSTR* str结算方式, SHORT intInsure, BSTR*,
                                          VARIANT_BOOL* result) {
    return Run(result, [&] {
      // The core works on a copy of the text. If it raises, the host's BSTR stays as it was; if it
      // returns false, the text is replaced all the same.
      Text summary(View(Required(str结算方式)));
      RecordSet fees = CopyRecordSet(Object(Required(rsDetail)));
      const bool done = Core().ClinicPreSwap(fees, summary, intInsure);
      Assign(*str结算方式, summary);
      return done;
    });
  }

  virtual HRESULT __stdcall ClinicSwap(LONG* lng结帐ID, CY* cur个帐支付, CY*, CY*, CY*, SHORT intInsure,
                                       BSTR* strAdvance, VARIANT_BOOL* result) {
    return Run(result, [&] {
      Text advance(View(ZeroIfOmitted(strAdvance)));
      const bool done = Core().ClinicSwap(Required(lng结帐ID), Amount(cur个帐支付), intInsure, advance);
      // The variable is optional: without one the core still gets a text to write to, and what it
      // writes is dropped.
      if (strAdvance) Assign(*strAdvance, advance);
      return done;
    });
  }

  virtual HRESULT __stdcall TransferSwap(LONG*, CY*, SHORT, BSTR*, VARIANT_BOOL* result) {
    // The status is still S_OK, so the host can read the false from the result alone.
    return Answer(result, false);
  }

  virtual HRESULT __stdcall TransferDelSwap(LONG*, CY*, SHORT, BSTR*, VARIANT_BOOL* result) {
    return Answer(result, false);
  }

  virtual HRESULT __stdcall WipeoffMoney(IDispatch**, LONG*, BSTR*, BSTR*, SHORT, BSTR*, BSTR* result) {
    return Answer(result, u"");
  }

  virtual HRESULT __stdcall SettleSwap(LONG*, SHORT, BSTR*, VARIANT_BOOL* result) {
    return Answer(result, false);
  }

  virtual HRESULT __stdcall SettleDelSwap(LONG*, SHORT, BSTR*, VARIANT_BOOL* result) {
    return Answer(result, false);
  }

  virtual HRESULT __stdcall ComeInSwap(LONG*, LONG*, BSTR*, SHORT, BSTR*, VARIANT_BOOL* result) {
    return Answer(result, false);
  }

  virtual HRESULT __stdcall LeaveSwap(LONG*, LONG*, SHORT, BSTR*, VARIANT_BOOL* result) {
    return Answer(result, true);
  }

  virtual HRESULT __stdcall GetCapability(SHORT cap参数, LONG, SHORT, BSTR*, VARIANT_BOOL* result) {
    return Run(result, [&] { return Core().GetCapability(cap参数); });
  }

  virtual HRESULT __stdcall TranChargeDetail(SHORT, BSTR, SHORT, SHORT, BSTR*, LONG, SHORT, BSTR*,
                                             VARIANT_BOOL* result) {
    return Answer(result, true);
  }

  virtual HRESULT __stdcall LeaveDelSwap(LONG*, LONG*, SHORT, BSTR*, VARIANT_BOOL* result) {
    return Answer(result, true);
  }

  virtual HRESULT __stdcall RegistSwap(LONG* lng结帐ID, CY*, SHORT intInsure, BSTR*, VARIANT_BOOL* result) {
    return Run(result, [&] { return Core().RegistSwap(Required(lng结帐ID), intInsure); });
  }

  virtual HRESULT __stdcall TranElecDossier(BYTE, LONG, LONG, SHORT, BSTR, VARIANT_BOOL* result) {
    return Answer(result, true);
  }

  virtual HRESULT __stdcall GetItemInfo(SHORT, LONG, LONG, BSTR str摘要, SHORT*, BSTR, BSTR*, BSTR* result) {
    return Answer(result, View(str摘要));
  }

  virtual HRESULT __stdcall GetItemInsure(LONG*, LONG* 收费细目ID, CY* 金额, VARIANT_BOOL bln门诊,
                                          SHORT intInsure, BSTR*, BSTR* result) {
    return Run(result, [&] {
      // VARIANT_TRUE is -1, but a host may send 1; comparing with VARIANT_FALSE takes both as
      // true.
      return Core().GetItemInsure(Required(收费细目ID), Amount(金额), bln门诊 != VARIANT_FALSE, intInsure);
    });
  }

  virtual HRESULT __stdcall BusinessAffirm(SHORT, VARIANT_BOOL, SHORT, BSTR, BSTR* result) {
    return Answer(result, u"");
  }

  // Does nothing, but must keep its slot: without it the functions below would each move up by
  // one, and the HIS would call the wrong ones.
  virtual HRESULT __stdcall RePrintBill(SHORT, LONG, BSTR, BSTR*) { return S_OK; }

  // The library has no windows of its own, so none is ever left open.
  virtual HRESULT __stdcall CloseWindows(VARIANT_BOOL* result) { return Answer(result, true); }

  virtual HRESULT __stdcall I_RegInfo(BSTR* result) { return Run(result, Plugin::I_RegInfo); }

  virtual HRESULT __stdcall I_Support(SHORT int属性, BSTR* result) {
    return Run(result, [&] { return Plugin::I_Support(int属性); });
  }

  virtual HRESULT __stdcall I_LOAD() { return S_OK; }

  virtual HRESULT __stdcall I_UNLOAD() { return S_OK; }

 protected:
  // An exception here leaves the constructor. The unfinished object is freed, and the Guard in
  // ClassFactory::CreateInstance turns the exception into an HRESULT.
  clsI_YNZHYB() { Core().CreateComponents(); }

  // Not virtual: that would take slots.
  ~clsI_YNZHYB() {
    // Run keeps an exception from leaving the destructor; its HRESULT has nowhere to go. The call
    // reaches the library of the thread that drops the last reference, so that must be the thread
    // that used the object.
    Run([] { Core().EndInsure(); });
  }

 private:
  Text version_{kProductVersion};
};

ComPtr<IDispatch> CreatePluginObject() { return ComObject<clsI_YNZHYB>::Create(); }

}  // namespace brellin::win
