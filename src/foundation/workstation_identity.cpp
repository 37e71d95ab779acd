#include "foundation/workstation_identity.h"

#include <algorithm>
#include <vector>

#include "foundation/database.h"

namespace brellin {

Text GetClientIP(His& his, TextView fallback) {
  do {
    try {
      const RecordSet client = OpenSQLRecord(
          his, u"Select Sys_Context('USERENV', 'IP_ADDRESS') As Ip_Address From Dual", u"获取IP地址");
      Text address = RecordIsEmpty(client) ? Text() : Nvl(client[u"Ip_Address"]);
      if (address.empty()) address = fallback;
      return Without(address, u" ") == u"0.0.0.0" ? Text() : address;
    } catch (...) {
      // The error dialog decides.
    }
  } while (ErrCenterAsksToRetry(his));
  return {};
}

bool GetMacByArp(Workstation& workstation, TextView ip_address, Text& mac) {
  if (ip_address.empty()) return false;
  const std::vector<uint8_t> bytes = workstation.ResolveByArp(ip_address);
  const auto first_four = bytes.begin() + std::min<ptrdiff_t>(std::ssize(bytes), 4);
  if (std::all_of(bytes.begin(), first_four, [](uint8_t byte) { return byte == 0; })) return false;

  constexpr TextView kHexDigits = u"0123456789ABCDEF";
  mac.clear();
  for (const uint8_t byte : bytes) mac += {kHexDigits[byte / 16], kHexDigits[byte % 16], u'-'};
  mac.pop_back();
  return true;
}

Text GetLocalIPByWmi(Workstation& workstation) {
  Text address;
  for (const std::vector<Text>& addresses : workstation.QueryWmi(
           u"winmgmts://./root/cimv2",
           u"Select * from Win32_NetworkAdapterConfiguration where IPEnabled=TRUE", u"IPAddress")) {
    if (!addresses.empty()) address = addresses.front();
  }
  return address;
}

Text GetMacByWmi(Workstation& workstation) {
  const std::vector<std::vector<Text>> adapters =
      workstation.QueryWmi(u"winmgmts:",
                           u"SELECT MACAddress FROM Win32_NetworkAdapter WHERE ((MACAddress Is Not NULL) "
                           u"AND (Manufacturer  <>  'Microsoft'))",
                           u"MACAddress");
  if (adapters.empty() || adapters.front().empty()) return {};
  return Replace(adapters.front().front(), u":", u"-");
}

Text GetComputerName(Workstation& workstation) { return Without(workstation.ComputerName(), kNul); }

const Text& GetAppPath(Workstation& workstation, Text& cache) {
  if (cache.empty()) cache = FolderOf(Trim(Without(workstation.HostProgramFile(), kNul)));
  return cache;
}

TextView FolderOf(TextView file) {
  const size_t last = file.rfind(u'\\');
  return file.substr(0, last == TextView::npos ? 0 : last);
}

}  // namespace brellin
