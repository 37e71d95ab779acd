/*
 * Plays the self-service machine against the library: parameters become a request's XML, fRun
 * takes it with a transaction code, and the result and text come back as a parsed Answer. Each
 * transaction's answer keeps the parameters it was asked with. The payments are built from such an
 * answer, so a quote has to come first.
 */
#include "support/hospital.h"

namespace brellin::test {

Answer Kiosk::Run(std::string_view code, const Params& params) {
  Answer answer = RunXml(code, params.ToXml());
  answer.request = params;
  return answer;
}

// An answer obtained here directly has an empty request, so the payment builders would throw on
// it.
Answer Kiosk::RunXml(std::string_view code, std::string_view request) {
  Text answer;
  const int16_t result = library.fRun(FromUtf8(code), FromUtf8(request), answer);
  return Answer::Parse(result, ToUtf8(answer));
}

Answer Kiosk::QueryPatient(const Params& overrides) { return Run("BMZXX010", PatientQueryParams(overrides)); }

Answer Kiosk::QuoteRegistration(const Params& overrides) {
  return Run("BDRGH001", RegistrationQuoteParams(overrides));
}

Answer Kiosk::Register(const Answer& quote, const Params& overrides) {
  return Run("BDRGH002", RegistrationPaymentParams(quote, overrides));
}

Answer Kiosk::QuoteBills(const Params& overrides) { return Run("BMZJF001", BillQuoteParams(overrides)); }

Answer Kiosk::PayBills(const Answer& quote, const Params& overrides) {
  return Run("BMZJF002", BillPaymentParams(quote, overrides));
}

Answer Kiosk::ReadCard(const std::string& person) {
  hospital.platform.StandAtReader(person);
  return QueryPatient({{"cardtype", "2"}, {"cardno", ""}});
}

Answer Kiosk::ScanVoucher(const std::string& person) {
  hospital.platform.StandAtReader(person);
  return QueryPatient({{"cardtype", "9"}, {"cardno", ""}});
}

}  // namespace brellin::test
