// 1101: who is the insured person behind a credential, and how is the person covered?
#pragma once

#include "foundation/json.h"
#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

inline constexpr TextView kEmployeesInsurance = u"310";
inline constexpr TextView kResidentsInsurance = u"390";

struct InsuredPerson {
  // Whether any item of the insurance type is in force.
  bool IsCoveredBy(TextView insutype) const;

  Json baseinfo;
  Json insuinfo;
};

// Asks for the credential in `gtypCardIdentity`, and stores the person's insurance items and identities in
// the HIS and in `person_rows`. Refuses retired cadres and persons without cover. Every failure has been
// shown in a message box when it is raised as the business error.
InsuredPerson GetPersonInsureInfo(Gateway& gateway);

}  // namespace brellin
