/*
 * Turns the exception in flight into the thread's COM error object, and hands that object on to
 * callers of IDispatch::Invoke. GetErrorInfo takes the object off the thread, so it can be read
 * only once.
 */
#include "windows/com/boundary.h"

#include "windows/base/object.h"
#include "windows/base/wide.h"

namespace brellin::win {
namespace {

ComPtr<IErrorInfo> Describe(Error& error, const IID& interface_id) {
  ComPtr<ICreateErrorInfo> draft;
  Check(CreateErrorInfo(draft.GetAddressOf()));
  Check(draft->SetGUID(interface_id));
  Check(draft->SetSource(WideBuffer(error.source)));
  Check(draft->SetDescription(WideBuffer(error.description)));
  ComPtr<IErrorInfo> info;
  Check(draft->QueryInterface(IID_PPV_ARGS(info.GetAddressOf())));
  return info;
}

}  // namespace

HRESULT ReportCurrentError(const IID& interface_id) noexcept {
  try {
    Error error = CurrentError();
    SetErrorInfo(0, Describe(error, interface_id).Get());
    return ToHresult(error.number);
  } catch (...) {
    // Describing the error can itself throw. An error object left from an earlier call could then
    // be read as this one's, so it is cleared.
    SetErrorInfo(0, nullptr);
    return E_OUTOFMEMORY;
  }
}

void FillExceptionInfo(HRESULT status, EXCEPINFO& exception) noexcept {
  exception = {};
  exception.scode = status;
  ComPtr<IErrorInfo> info;
  // Without an error object only scode is set, and the texts stay null.
  if (GetErrorInfo(0, info.GetAddressOf()) != S_OK) return;
  info->GetSource(&exception.bstrSource);
  info->GetDescription(&exception.bstrDescription);
}

}  // namespace brellin::win
