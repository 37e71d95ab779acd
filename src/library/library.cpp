#include "library/library.h"

#include <array>

#include "charges/charge_state.h"
#include "charges/pre_settle_bills.h"
#include "charges/settle_bills.h"
#include "gateway/gateway.h"
#include "gateway/kiosk_entry.h"
#include "identify/patient_query.h"
#include "registration/pre_settle_registration.h"
#include "registration/registration_state.h"
#include "registration/settle_registration.h"

namespace brellin {

struct Library::State {
  explicit State(const Ports& ports) : gateway(ports) {}

  Gateway gateway;
  RegistrationState registrations;
  ChargeState bills;

  const std::array<KioskTransaction, 5> transactions = {{
      {u"BMZXX010", [this](Text& out) { return qvOneCard_BMZXX01(gateway, out); }},
      {u"BDRGH001",
       [this](Text& out) { return registration::qvOneCard_BDRGH001(gateway, registrations, out); }},
      {u"BDRGH002",
       [this](Text& out) { return registration::qvOneCard_BDRGH002(gateway, registrations, out); }},
      {u"BMZJF001", [this](Text& out) { return charges::qvOneCard_BMZJF001(gateway, bills, out); }},
      {u"BMZJF002", [this](Text& out) { return charges::qvOneCard_BMZJF002(gateway, bills, out); }},
  }};
};

Library::Library(const Ports& ports) : state_(std::make_unique<State>(ports)) {}

Library::~Library() = default;

int16_t Library::fRun(TextView TranCode, TextView InXml, Text& OutXml) {
  return qvfRun(state_->gateway, state_->transactions, TranCode, InXml, OutXml);
}

Plugin Library::plugin() { return {state_->gateway, state_->bills}; }

}  // namespace brellin
