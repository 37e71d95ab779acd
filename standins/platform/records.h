// What the insurance platform keeps. Texts are UTF-8, and fields have the names of the messages' members.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace brellin::standin {

using Cents = int64_t;

struct Insurance {
  std::string insutype;
  std::string psn_insu_stas = "1";  // "1" is in force.
  Cents balance = 0;
  std::string emp_name{};
  std::string insuplc_admdvs = "530102";
  std::string psn_type = "11";
  std::string cvlserv_flag = "0";
  std::string psn_insu_date = "2020-01-01";
  std::string paus_insu_date{};  // Empty is answered as null.
};

struct Identity {
  std::string psn_idet_type;
  std::string psn_type_lv{};
  std::string memo{};
  std::string begntime{};
  std::string endtime{};
};

struct ChronicRegistration {
  std::string opsp_dise_code;
  std::string opsp_dise_name{};
  std::string begndate{};
  std::string enddate{};  // Empty is answered as null.
};

// A person's credential is the `ectoken` for type "01", the `certno` for "02" and the `cardno` for "03".
struct Person {
  std::string psn_no;
  std::string psn_name{};
  std::string certno{};
  std::string gend{};
  std::string brdy{};
  std::string cardno{};
  std::string card_sn{};
  std::string cardtoken{};
  std::string ectoken{};
  std::string insuplc_admdvs = "530102";
  std::vector<Insurance> insurances{};  // Of several in force with one type, the last one pays.
  std::vector<Identity> identities{};
  std::vector<ChronicRegistration> chronic_registrations{};
};

struct Visit {
  // A correction takes a settled visit back to kPreSettled, and 2205 any unsettled one to kRegistered.
  enum class Stage { kRegistered, kUploaded, kPreSettled, kSettled, kCancelled };

  std::string mdtrt_id;
  std::string psn_no;
  std::string insutype;
  std::string ipt_otp_no;
  Stage stage = Stage::kRegistered;
  std::map<std::string, Cents> details{};  // The amounts, by feedetl_sn.
};

struct Shares {
  Cents total = 0;
  Cents pooled_fund = 0;
  Cents account = 0;
  Cents cash = 0;
};

struct Settlement {
  std::string msgid;
  std::string setl_id;
  std::string mdtrt_id;
  std::string psn_no;
  std::string invono;
  Shares shares;
  bool corrected = false;
};

struct PlatformState {
  std::map<std::string, Person> persons;          // By key.
  std::string at_reader;                          // A key.
  std::map<std::string, std::string> sign_ins{};  // The operators, by sign_no.
  std::set<std::string> verified{};               // The psn_no of each 1192 that no settlement has used yet.
  std::map<std::string, Visit> visits{};          // By mdtrt_id, which is the order of their registration.
  std::vector<Settlement> settlements{};
  int64_t last_serial = 0;
};

// The sample cast, with the employee at the card reader. The keys are "employee", "resident", "cadre",
// "lapsed", "newcomer" and "chronic".
PlatformState SampleState();

}  // namespace brellin::standin
