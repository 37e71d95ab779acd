#pragma once

#include <filesystem>
#include <fstream>

#include "his/his_database.h"
#include "platform/health_code_service.h"
#include "platform/insurance_platform.h"

namespace brellin::standin {

// The stand-ins, with their files in one folder: his.db, platform.state, and the journals his.jsonl and
// platform.jsonl. It goes on from what the folder holds.
class Hospital {
 public:
  explicit Hospital(const std::filesystem::path& folder);

  // The other files are always up to date.
  void SavePlatform() const;

  HisDatabase his;
  InsurancePlatform platform;
  HealthCodeService health_code;

 private:
  std::filesystem::path platform_state_;
  std::ofstream his_journal_;
  std::ofstream platform_journal_;
};

}  // namespace brellin::standin
