#pragma once

#include "foundation/ports.h"

namespace brellin::win {

// The settings lie where the HIS's own programs keep theirs:
// HKCU\Software\VB and VBA Program Settings\TARVEX\<section>. A protected one is a binary DPAPI value.
class RegistrySettings final : public Settings {
 public:
  Text Read(TextView section, TextView key) override;
  Text ReadProtected(TextView section, TextView key) override;

  static void Write(TextView section, TextView key, TextView value);
  static void WriteProtected(TextView section, TextView key, TextView value);
};

}  // namespace brellin::win
