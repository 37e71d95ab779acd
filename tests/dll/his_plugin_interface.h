// The plugin interface as the HIS knows it. It shares nothing with the DLL's own declaration, so that a slot
// or a passing mode that differs there shows up here.
#pragma once

#include <windows.h>

namespace brellin::test {

inline constexpr wchar_t kPluginClassId[] = L"{69029406-BFF0-4BAD-A888-BF2F0ABDE663}";
inline constexpr wchar_t kPluginInterfaceId[] = L"{C76EB6F3-B98F-4005-A705-DF5CB7DB447F}";

struct HisPlugin : IDispatch {
  using Bool = VARIANT_BOOL;

  virtual HRESULT __stdcall get_Version(BSTR* result) = 0;
  virtual HRESULT __stdcall put_Version(BSTR text) = 0;
  virtual HRESULT __stdcall CodeMan(LONG system, LONG module, IDispatch** connection, IDispatch** form,
                                    BSTR user, short insure) = 0;
  virtual HRESULT __stdcall CheckItem(short insure, short type, short mode, IDispatch* rows, BSTR* advance,
                                      Bool* result) = 0;
  virtual HRESULT __stdcall InitOracle(IDispatch** connection) = 0;
  virtual HRESULT __stdcall InitInsure(IDispatch** connection, short* insure, Bool* result) = 0;
  virtual HRESULT __stdcall EndInsure(Bool* result) = 0;
  virtual HRESULT __stdcall Identify2(BSTR* card, BSTR* password, BYTE* type, LONG* patient, short* insure,
                                      BSTR* advance, BSTR* result) = 0;
  virtual HRESULT __stdcall IdentifyCancel(BYTE type, LONG patient, short insure, BSTR* advance,
                                           Bool* result) = 0;
  virtual HRESULT __stdcall Identify(BYTE* type, LONG* patient, short* insure, BSTR* advance,
                                     BSTR* result) = 0;
  virtual HRESULT __stdcall SelfBalance(LONG* patient, BSTR* number, BYTE* flag, CY* overdraft, short* insure,
                                        BSTR* advance, CY* result) = 0;
  virtual HRESULT __stdcall ClinicPreSwap(IDispatch** rows, BSTR* ways, short insure, BSTR* advance,
                                          Bool* result) = 0;
  virtual HRESULT __stdcall ClinicSwap(LONG* settlement, CY* account, CY* fund, CY* own, CY* own_first,
                                       short insure, BSTR* advance, Bool* result) = 0;
  virtual HRESULT __stdcall TransferSwap(LONG* deposit, CY* money, short insure, BSTR* advance,
                                         Bool* result) = 0;
  virtual HRESULT __stdcall TransferDelSwap(LONG* deposit, CY* money, short insure, BSTR* advance,
                                            Bool* result) = 0;
  virtual HRESULT __stdcall WipeoffMoney(IDispatch** rows, LONG* patient, BSTR* number, BSTR* password,
                                         short insure, BSTR* advance, BSTR* result) = 0;
  virtual HRESULT __stdcall SettleSwap(LONG* settlement, short insure, BSTR* advance, Bool* result) = 0;
  virtual HRESULT __stdcall SettleDelSwap(LONG* settlement, short insure, BSTR* advance, Bool* result) = 0;
  virtual HRESULT __stdcall ComeInSwap(LONG* patient, LONG* page, BSTR* number, short insure, BSTR* advance,
                                       Bool* result) = 0;
  virtual HRESULT __stdcall LeaveSwap(LONG* patient, LONG* page, short insure, BSTR* advance,
                                      Bool* result) = 0;
  virtual HRESULT __stdcall GetCapability(short capability, LONG patient, short insure, BSTR* advance,
                                          Bool* result) = 0;
  virtual HRESULT __stdcall TranChargeDetail(short kind, BSTR bill, short nature, short state, BSTR* message,
                                             LONG patient, short insure, BSTR* advance, Bool* result) = 0;
  virtual HRESULT __stdcall LeaveDelSwap(LONG* patient, LONG* page, short insure, BSTR* advance,
                                         Bool* result) = 0;
  virtual HRESULT __stdcall RegistSwap(LONG* settlement, CY* amount, short insure, BSTR* advance,
                                       Bool* result) = 0;
  virtual HRESULT __stdcall TranElecDossier(BYTE type, LONG patient, LONG visit, short insure, BSTR advance,
                                            Bool* result) = 0;
  virtual HRESULT __stdcall GetItemInfo(short insure, LONG patient, LONG item, BSTR summary, short* type,
                                        BSTR remark, BSTR* advance, BSTR* result) = 0;
  virtual HRESULT __stdcall GetItemInsure(LONG* patient, LONG* item, CY* amount, Bool outpatient,
                                          short insure, BSTR* advance, BSTR* result) = 0;
  virtual HRESULT __stdcall BusinessAffirm(short business, Bool outcome, short insure, BSTR advance,
                                           BSTR* result) = 0;
  virtual HRESULT __stdcall RePrintBill(short insure, LONG settlement, BSTR receipt, BSTR* advance) = 0;
  virtual HRESULT __stdcall CloseWindows(Bool* result) = 0;
  virtual HRESULT __stdcall I_RegInfo(BSTR* result) = 0;
  virtual HRESULT __stdcall I_Support(short property, BSTR* result) = 0;
  virtual HRESULT __stdcall I_LOAD() = 0;
  virtual HRESULT __stdcall I_UNLOAD() = 0;
};

}  // namespace brellin::test
