// The working members of the HIS insurance plugin, clsI_YNZHYB, without the arguments that they ignore.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/decimal.h"
#include "foundation/ports.h"
#include "foundation/record_set.h"
#include "foundation/text.h"

namespace brellin {

struct ChargeState;
struct Gateway;

// Holds nothing of its own: all plugin objects of a thread share that thread's state. An Error that leaves a
// member is meant to reach the HIS as a COM error.
class Plugin {
 public:
  // Null when the HIS hands over no connection.
  using Connection = std::shared_ptr<DatabaseConnection>;

  Plugin(Gateway& gateway, ChargeState& charges) : gateway_(gateway), charges_(charges) {}

  // Run when a plugin object is created, which fails if this raises. Its destruction runs EndInsure.
  void CreateComponents();

  void CodeMan(Connection cnMain, TextView strDbUser);
  void InitOracle(Connection cnOracle);
  bool InitInsure(Connection cnOracle, int16_t intInsure);
  bool CheckItem(int16_t intInsure);
  bool EndInsure();

  Text Identify();
  bool IdentifyCancel(int32_t lng病人ID, int16_t intInsure);
  Currency SelfBalance(int32_t 病人id, int16_t intInsure);

  // `rsDetail` stands on its first row. `str结算方式` returns the fund summary, or nothing after a failure.
  bool ClinicPreSwap(RecordSet& rsDetail, Text& str结算方式, int16_t intInsure);
  bool ClinicSwap(int32_t lng结帐ID, Currency cur个帐支付, int16_t intInsure, Text& strAdvance);
  bool RegistSwap(int32_t lng结帐ID, int16_t intInsure);

  bool GetCapability(int16_t cap参数) const;
  Text GetItemInsure(int32_t 收费细目ID, Currency 金额, bool bln门诊, int16_t intInsure);

  static Text I_RegInfo();
  static Text I_Support(int16_t int属性);

 private:
  Gateway& gateway_;
  ChargeState& charges_;
};

}  // namespace brellin
