// The trace file, the error log and the debug output. They are ANSI texts with CR LF line ends, opened,
// appended to and closed for each entry. No token reaches them, and writing never raises.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/his.h"
#include "foundation/text.h"
#include "foundation/token_mask.h"

namespace brellin {

class Logs {
 public:
  static constexpr int16_t kDebugModeFromSettings = -1;

  explicit Logs(His& his) : his_(his) {}

  TokenMask& tokens() { return tokens_; }

  // Stamps the line with the database server's clock, at the cost of one database call. An entry that cannot
  // be written is lost, and a message box says why.
  void WriteTraceLog(TextView caption, TextView text, bool separator = false, bool server_clock = true);

  // For the moments when the database may be out of reach.
  void WriteTraceLogLocal(TextView caption, TextView text, bool separator = false) {
    WriteTraceLog(caption, text, separator, false);
  }

  // Business errors and all others go to separate files. A failure is silent.
  void ErrLog(TextView 出错对象, TextView 事件对象, TextView 错误号, TextView 错误描述);

  // Mode 1 shows the text, mode 2 appends it to a file beside the library, any other drops it.
  void DebugInfo(TextView text, int16_t mode);

 private:
  void AppendLines(TextView file, std::initializer_list<TextView> lines);

  His& his_;
  TokenMask tokens_;
  bool gblnLogVerWritten = false;
};

}  // namespace brellin
