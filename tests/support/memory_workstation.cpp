/*
 * Keeps the machine's folders and files in a set and a map, so that a test can arrange them
 * beforehand and read them afterwards. Creating a folder and appending to a file both require the
 * folder above to exist, and raise error 76 otherwise.
 */
#include "support/memory_workstation.h"

#include "common/utf8.h"
#include "foundation/error.h"
#include "support/gbk.h"

namespace brellin::test {

using standin::FromUtf8;
using standin::ToUtf8;

std::string MemoryWorkstation::ToAnsi(TextView text) { return ToGbk(text); }

void MemoryWorkstation::CreateFolder(TextView path) {
  const std::string folder = ToUtf8(path);
  RequireFolderOf(folder);
  folders.insert(folder);
}

void MemoryWorkstation::AppendToFile(TextView path, std::string_view bytes) {
  const std::string file = ToUtf8(path);
  RequireFolderOf(file);
  files[file] += bytes;
}

Text MemoryWorkstation::LibraryFile() { return FromUtf8(library_file); }
Text MemoryWorkstation::HostProgramFile() { return FromUtf8(host_program_file); }
Text MemoryWorkstation::ComputerName() { return FromUtf8(computer_name); }

void MemoryWorkstation::ChangeCurrentFolder(TextView path) {
  // An unknown folder raises nothing and leaves the current one as it was.
  if (folders.contains(ToUtf8(path))) current_folder = ToUtf8(path);
}

std::vector<uint8_t> MemoryWorkstation::ResolveByArp(TextView ip_address) {
  const auto entry = arp.find(ToUtf8(ip_address));
  return entry == arp.end() ? std::vector<uint8_t>() : entry->second;
}

std::vector<std::vector<Text>> MemoryWorkstation::QueryWmi(TextView, TextView, TextView property) {
  // The property alone picks the answer; the moniker and the query are ignored.
  const auto answer = wmi.find(Text(property));
  if (answer == wmi.end()) throw Error(-2'147'217'385, u"无效查询", u"SWbemServicesEx");
  return answer->second;
}

std::string MemoryWorkstation::ReadFiles(std::string_view path_start) const {
  std::string text;
  for (const auto& [path, bytes] : files) {
    if (path.starts_with(path_start)) text += ToUtf8(FromGbk(bytes));
  }
  return text;
}

void MemoryWorkstation::RequireFolderOf(const std::string& path) const {
  // "C:\Kiosk\a.log" needs "C:\Kiosk". A path without a backslash is its own folder, so
  // CreateFolder cannot bring back an erased drive.
  if (!folders.contains(path.substr(0, path.rfind('\\')))) throw Error(76, u"路径未找到");
}

}  // namespace brellin::test
