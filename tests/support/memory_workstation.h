// A Chinese Windows machine whose disks are in memory. Its texts are UTF-8.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/clock.h"
#include "foundation/ports.h"

namespace brellin::test {

class MemoryWorkstation : public Workstation {
 public:
  MemoryWorkstation(standin::Clock shared_clock, uint32_t random_seed)
      : seed(random_seed), clock_(std::move(shared_clock)) {}

  DateTime Now() override { return clock_().PlusSeconds(clock_offset); }
  uint32_t RandomSeed() override { return seed; }
  std::string ToAnsi(TextView text) override;
  void CreateFolder(TextView path) override;
  void AppendToFile(TextView path, std::string_view bytes) override;
  Text LibraryFile() override;
  Text HostProgramFile() override;
  void ChangeCurrentFolder(TextView path) override;
  Text ComputerName() override;
  std::vector<uint8_t> ResolveByArp(TextView ip_address) override;
  std::vector<std::vector<Text>> QueryWmi(TextView moniker, TextView query, TextView property) override;

  // The files whose paths start so, one after the other and decoded from GBK. Empty when there is none.
  std::string ReadFiles(std::string_view path_start = "") const;

  int64_t clock_offset = 0;  // Seconds ahead of the database server.
  uint32_t seed;

  // Only a folder that is here takes files and further folders: erase "D:" for a machine without that drive.
  std::set<std::string> folders = {"C:", "C:\\Brellin", "C:\\Kiosk", "D:"};
  std::map<std::string, std::string> files;  // The bytes, by path.
  std::string library_file = "C:\\Brellin\\Brellin.dll";
  std::string host_program_file = "C:\\Kiosk\\kiosk.exe";
  std::string current_folder = "C:";

  std::string computer_name = "KIOSK-01";
  std::map<std::string, std::vector<uint8_t>> arp = {{"192.0.2.10", {0x00, 0x00, 0x5E, 0x00, 0x53, 0x0A}}};

  // The answers by property. A query for any other property raises.
  std::map<Text, std::vector<std::vector<Text>>> wmi = {{u"IPAddress", {{u"192.0.2.20"}}},
                                                        {u"MACAddress", {{u"00:00:5E:00:53:14"}}}};

 private:
  void RequireFolderOf(const std::string& path) const;

  standin::Clock clock_;
};

}  // namespace brellin::test
