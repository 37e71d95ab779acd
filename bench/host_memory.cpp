// Measures what a 32-bit host's memory grows by over 1,000 insured visits through Brellin.dll.
//
//   taskset -c 0 scripts/sandbox --fresh build/bench wine build/windows/bench/host_memory.exe
//
// The host, Wine's server and the stand-ins only ever take turns, which is several times faster on one core.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "host.h"

namespace brellin::test {
namespace {

constexpr int kWarmUpVisits = 50;
constexpr int kVisits = 1'000;
constexpr int64_t kAllowedGrowth = 1'000'000;

// What is allocated on all heaps. This shows a leak to the byte, long before the heaps have to grow.
int64_t HeapBytes() {
  HANDLE heaps[64];
  const DWORD count = GetProcessHeaps(std::size(heaps), heaps);
  if (count == 0 || count > std::size(heaps)) throw std::runtime_error("The heaps cannot be listed.");
  int64_t bytes = 0;
  for (DWORD i = 0; i < count; ++i) {
    HeapLock(heaps[i]);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heaps[i], &entry);) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return bytes;
}

// What the process has committed, on its heaps or otherwise.
int64_t CommittedBytes() {
  int64_t bytes = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* address = nullptr; VirtualQuery(address, &region, sizeof region);
       address += region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
  }
  return bytes;
}

const Answer& Succeeded(const Answer& answer) {
  if (!answer.ok()) throw std::runtime_error(answer.xml);
  return answer;
}

// The employee reads his card and pays a new copy of his first bill.
void Visit(const LateBound& sandbox, int number) {
  const std::string bill = "B" + std::to_string(1'000'000 + number);
  sandbox(L"RunHisScript", {"CREATE TEMP TABLE copy AS SELECT * FROM 门诊费用记录 WHERE NO = 'A0000001';"
                            "UPDATE copy SET NO = '" +
                            bill +
                            "', ID = (SELECT max(ID) FROM 门诊费用记录) + rowid;"
                            "INSERT INTO 门诊费用记录 SELECT * FROM copy;"
                            "DROP TABLE copy;"});
  const Kiosk kiosk;
  const std::string patid = Succeeded(kiosk.Identify("2"))["patid"];
  Succeeded(kiosk.SettleBills(patid, Succeeded(kiosk.PreSettleBills(patid, bill))));
}

bool Measure() {
  const Apartment apartment;
  const LateBound sandbox(L"Sandbox.Control");
  sandbox(L"StandAtReader", {"employee"});
  for (int i = 0; i < kWarmUpVisits; ++i) Visit(sandbox, i);

  const int objects_before = sandbox(L"LiveObjects").ToLong();
  const int64_t heap_before = HeapBytes();
  const int64_t committed_before = CommittedBytes();
  for (int i = 0; i < kVisits; ++i) Visit(sandbox, kWarmUpVisits + i);
  const int64_t heap = HeapBytes() - heap_before;
  const int64_t committed = CommittedBytes() - committed_before;
  const int objects = sandbox(L"LiveObjects").ToLong() - objects_before;

  if (sandbox(L"PlatformSettlements").ToLong() != kWarmUpVisits + kVisits) {
    throw std::runtime_error("Not every visit was settled with the platform.");
  }
  const bool met = heap < kAllowedGrowth && committed < kAllowedGrowth && objects == 0;
  std::printf(
      "Host memory over %d visits: heaps %+lld bytes, committed %+lld bytes, %d COM objects left over "
      "(target: under 1 MB, none)  %s\n",
      kVisits, heap, committed, objects, met ? "ok" : "MISSED");
  return met;
}

}  // namespace
}  // namespace brellin::test

int main() {
  try {
    return brellin::test::Measure() ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "host_memory: %s\n", error.what());
    return 2;
  }
}
