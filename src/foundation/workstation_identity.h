// How the workstation names itself to the platform and the HIS. Addresses are asked anew on every call.
#pragma once

#include "foundation/his.h"
#include "foundation/ports.h"
#include "foundation/text.h"

namespace brellin {

// The address that the database server sees, or `fallback` when it sees none. Empty for 0.0.0.0, and when the
// query fails and the HIS's error dialog does not ask for another try.
Text GetClientIP(His& his, TextView fallback);

// Writes a text such as 00-1A-2B-3C-4D-5E to `mac`, or leaves it alone and returns false.
bool GetMacByArp(Workstation& workstation, TextView ip_address, Text& mac);

// The first address of the last IP-enabled adapter.
Text GetLocalIPByWmi(Workstation& workstation);

// The address of the first adapter that is not one of the system's virtual ones.
Text GetMacByWmi(Workstation& workstation);

Text GetComputerName(Workstation& workstation);

// The host program's folder, without a trailing backslash. It is looked up while `cache` is empty.
const Text& GetAppPath(Workstation& workstation, Text& cache);

TextView FolderOf(TextView file);

}  // namespace brellin
