#include "server/hospital.h"

#include <iterator>
#include <string>

#include "server/wire.h"

namespace brellin::standin {
namespace {

std::ofstream OpenForWriting(const std::filesystem::path& file, std::ios::openmode mode) {
  std::ofstream stream(file, mode);
  // Set after the opening, so that a failed opening throws here at once, as does any later failed
  // write.
  stream.exceptions(std::ios::failbit | std::ios::badbit);
  return stream;
}

}  // namespace

Hospital::Hospital(const std::filesystem::path& folder)
    : his({.file = folder / "his.db"}),
      platform_state_(folder / "platform.state"),
      his_journal_(OpenForWriting(folder / "his.jsonl", std::ios::app)),
      platform_journal_(OpenForWriting(folder / "platform.jsonl", std::ios::app)) {
  // With no file yet, the platform keeps the state it was built with.
  if (std::ifstream saved{platform_state_}) {
    platform.Load(std::string(std::istreambuf_iterator<char>(saved), {}));
  }

  his.SetObserver(
      [this](const Command& command) { his_journal_ << ToLine(ToJournal(command)) << std::endl; });
  platform.SetObserver([this](const Exchange& exchange) {
    platform_journal_ << ToLine({{"request", exchange.request}, {"answer", exchange.reply.answer}})
                      << std::endl;
  });
}

void Hospital::SavePlatform() const {
  OpenForWriting(platform_state_, std::ios::trunc) << platform.Save() << std::endl;
}

}  // namespace brellin::standin
