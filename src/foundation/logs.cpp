/*
 * Writes trace, error and debug texts to log files, or shows debug text in a box. The file output
 * of all three methods goes through AppendLines, which applies the tokens and converts to ANSI.
 * Failures in tracing and debugging are reported in a message box, while ErrLog swallows its own.
 */
#include "foundation/logs.h"

#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/number_text.h"
#include "foundation/product.h"
#include "foundation/workstation_identity.h"

namespace brellin {
namespace {

constexpr TextView kTraceFolder = u"C:\\云南智慧医保调用日志";
constexpr TextView kErrorParentFolder = u"D:\\一卡通";
constexpr TextView kErrorFolder = u"D:\\一卡通\\错误日志";

// A caption ends in exactly one full-width colon.
Text CaptionPart(TextView caption) { return Replace(Replace(caption, u":", u"：") + u"：", u"：：", u"："); }

}  // namespace

void Logs::WriteTraceLog(TextView caption, TextView text, bool separator, bool server_clock) {
  try {
    Workstation& workstation = his_.ports.workstation;
    workstation.CreateFolder(kTraceFolder);
    const DateTime local_time = workstation.Now();
    const Text file = Concat(kTraceFolder, u"\\TstLog_", local_time.Format(u"yyyyMMdd"), u".LOG");
    // Only the stamp can follow the server; the file name keeps the local date, so the two may
    // differ around midnight.
    const DateTime stamp = server_clock ? GetServerDate(his_) : local_time;

    // The flag is set after the append, so a version line that failed to be written is tried again
    // on the next call.
    if (!gblnLogVerWritten) AppendLines(file, {Concat(u"医保部件版本号:", kProductVersion)});
    gblnLogVerWritten = true;
    // CaptionPart turns 入参, 入参: and 入参： alike into 入参：.
    AppendLines(file, {Concat(u"[", stamp.ToText(), u"]", CaptionPart(caption), text)});
    if (separator) AppendLines(file, {Text(50, u'-')});
  } catch (...) {
    ShowSystemMessage(his_, CurrentError().description);
  }
}

void Logs::ErrLog(TextView 出错对象, TextView 事件对象, TextView 错误号, TextView 错误描述) {
  try {
    Workstation& workstation = his_.ports.workstation;
    workstation.CreateFolder(kErrorParentFolder);
    workstation.CreateFolder(kErrorFolder);
    // Refusals, numbered 9999, go to the day's .txt file and other errors to its .Log file.
    const TextView extension = 错误号 == IntegerText(kBusinessError) ? u".txt" : u".Log";
    AppendLines(Concat(kErrorFolder, u"\\ErrLog", workstation.Now().Format(u"yyyyMMdd"), extension),
                {
                    Concat(u"出错对象：", 出错对象),
                    Concat(u"事件对象：", 事件对象),
                    Concat(u"错误号：", 错误号),
                    Concat(u"错误描述：", 错误描述),
                });
  } catch (...) {
    // Logging an error must not disturb the path that is handling it.
  }
}

void Logs::DebugInfo(TextView text, int16_t mode) {
  try {
    // The setting replaces only this marker value; an explicit mode stands. Modes other than 1 and
    // 2 then do nothing.
    if (mode == kDebugModeFromSettings) {
      mode = ToInteger(LeadingNumber(his_.ports.settings.Read(u"医保", u"调试")));
    }
    if (mode == 1) his_.ports.dialogs.Show(tokens_.Apply(text), Dialogs::kSystemModal, u"调试信息输出");
    if (mode == 2) {
      AppendLines(Concat(FolderOf(his_.ports.workstation.LibraryFile()), u"\\调试信息.Log"), {text});
    }
  } catch (...) {
    ShowSystemMessage(his_, CurrentError().description);
  }
}

void Logs::AppendLines(TextView file, std::initializer_list<TextView> lines) {
  Workstation& workstation = his_.ports.workstation;
  // The closing line end makes the next call start on a fresh line.
  workstation.AppendToFile(file, workstation.ToAnsi(tokens_.Apply(Join(lines, kCrLf)).append(kCrLf)));
}

}  // namespace brellin
