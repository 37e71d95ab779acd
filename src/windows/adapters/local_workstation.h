#pragma once

#include "foundation/ports.h"

namespace brellin::win {

class LocalWorkstation final : public Workstation {
 public:
  DateTime Now() override;
  uint32_t RandomSeed() override;
  std::string ToAnsi(TextView text) override;
  void CreateFolder(TextView path) override;
  void AppendToFile(TextView path, std::string_view bytes) override;
  Text LibraryFile() override;
  Text HostProgramFile() override;
  void ChangeCurrentFolder(TextView path) override;
  Text ComputerName() override;
  std::vector<uint8_t> ResolveByArp(TextView ip_address) override;
  std::vector<std::vector<Text>> QueryWmi(TextView moniker, TextView query, TextView property) override;
};

}  // namespace brellin::win
