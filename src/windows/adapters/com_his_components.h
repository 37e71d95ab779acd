#pragma once

#include "foundation/ports.h"
#include "windows/base/object.h"

namespace brellin::win {

class ComHisComponents final : public HisComponents {
 public:
  void Create() override;
  int32_t ErrCenter() override;
  void SQLTest(TextView product, TextView caption, TextView statement) override;
  void SQLTest() override;
  void IniPrintMode(DatabaseConnection& connection, TextView database_user) override;

 private:
  // The library calls two of them; the HIS expects all six to be alive.
  struct Components {
    Object gobjComlib;
    Object gobjCommfun;
    Object gobjControl;
    Object gobjDatabase;
    Object gobjPrintMode;
    Object gobjReport;
  };

  Components components_;
};

}  // namespace brellin::win
