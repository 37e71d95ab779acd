// The sample hospital and its kiosks, in one process. All texts are UTF-8.
//
//   Hospital hospital;
//   Kiosk kiosk(hospital);
//   kiosk.ReadCard("employee");
//   const Answer quote = kiosk.QuoteBills({{"czksfbz", "1"}});
//   const Answer paid = kiosk.PayBills(quote);
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf8.h"
#include "his/his_database.h"
#include "library/library.h"
#include "support/host_ports.h"
#include "support/kiosk_messages.h"
#include "support/memory_workstation.h"
#include "support/service_ports.h"

namespace brellin::test {

using standin::Exchange;
using standin::Failure;
using standin::FaultRule;
using standin::FromUtf8;
using standin::ToUtf8;

using Json = nlohmann::ordered_json;

// Values as texts: a null is "NULL", a date "yyyy-MM-dd HH:mm:ss".
using Texts = std::vector<std::string>;
using Table = std::vector<Texts>;

// What all kiosks share. The journals take the observers of `his` and `platform`.
class Hospital {
 public:
  Hospital();
  Hospital(const Hospital&) = delete;
  Hospital& operator=(const Hospital&) = delete;

  // The committed data, through Oracle's SQL. Scalar gives the first value, or "(no row)".
  Table Rows(std::string_view query);
  std::string Scalar(std::string_view query);

  // The procedures in the journal, in order, and the bound values of each call of one. Names have no case.
  Texts ProceduresCalled() const;
  Table CallsOf(std::string_view procedure) const;

  // The transaction numbers in the journal, in order. LastRequest throws when there is no such message.
  Texts MessagesSent() const;
  Json LastRequest(std::string_view infno) const;

  // From now on the answers to `infno` are changed so. Replaces the platform's rewriter.
  void EditAnswers(std::string infno, std::function<void(Json& answer)> edit);

  void ClearJournals();

  DateTime now = ToDateTime(u"2025-03-24 09:05:07");  // It stands still.
  const standin::Clock clock = [this] { return now; };

  standin::HisDatabase his{{.clock = clock}};
  standin::InsurancePlatform platform{clock};
  standin::HealthCodeService health_code;

  // Failed calls are in the journals too.
  bool journaling = true;
  std::vector<Command> commands;
  std::vector<Exchange> exchanges;

  // Called before each command runs.
  std::function<void(const Command&)> on_command;

  uint32_t terminal_count = 0;
};

// One workstation's ports, for a test that builds its own state on them.
class Terminal {
 public:
  explicit Terminal(Hospital& shared_hospital);

  // All days' files; the lines end in CR LF.
  std::string Trace() const { return workstation.ReadFiles("C:\\云南智慧医保调用日志\\TstLog_"); }
  std::string ErrorLog() const { return workstation.ReadFiles("D:\\一卡通\\错误日志\\ErrLog"); }
  std::string DebugLog() const { return workstation.ReadFiles("C:\\Brellin\\调试信息.Log"); }

  Hospital& hospital;
  InProcessPlatform platform_library{hospital.platform};
  RecordingDialogs dialogs;
  MemorySettings settings;
  MemoryWorkstation workstation;
  PugiXmlParser xml;
  InProcessHealthCode health_code{hospital.health_code};
  RecordingComponents components;
  const Ports ports{hospital.his, platform_library, dialogs,   settings, workstation,
                    xml,          health_code,      components};
};

// A terminal with the library loaded, on one thread.
class Kiosk : public Terminal {
 public:
  using Terminal::Terminal;

  Answer Run(std::string_view code, const Params& params);
  Answer RunXml(std::string_view code, std::string_view request);

  // The five transactions, with the defaults of kiosk_messages.h.
  Answer QueryPatient(const Params& overrides = {});
  Answer QuoteRegistration(const Params& overrides = {});
  Answer Register(const Answer& quote, const Params& overrides = {});
  Answer QuoteBills(const Params& overrides = {});
  Answer PayBills(const Answer& quote, const Params& overrides = {});

  // A person of the cast presents the social-security card, or the electronic voucher.
  Answer ReadCard(const std::string& person = "employee");
  Answer ScanVoucher(const std::string& person = "employee");

  Library library{ports};
};

}  // namespace brellin::test
