// The codes under which the platform knows the hospital's doctors and departments. Each lookup asks a HIS
// function first and the HIS's own table second; with neither it shows a message and gives nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/his.h"
#include "foundation/text.h"

namespace brellin {

struct Doctor {
  Text code;
  Text name;
};

struct Department {
  Text code;
  Text name;
  Text category;
};

std::optional<Doctor> GetDoctorCode(His& his, TextView name);
std::optional<Department> GetDeptCode(His& his, int32_t id);

}  // namespace brellin
