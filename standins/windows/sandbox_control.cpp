// "Sandbox.Control":
//
//   Print line                     writes to standard output in UTF-8
//   ConnectionString               the HIS login that the sandbox has given to Brellin
//   StandAtReader person           "employee", "resident", "cadre", "lapsed", "newcomer" or "chronic"
//   FailHis failure, text          fails the next statement that holds the text
//   FailPlatform failure, infno    fails the next such message; a failure is "refusal", "lost request",
//                                  "lost answer", "garbage" or "cut short"
//   EditPlatformAnswer infno,      the next such message is served, and the first member of that name in
//     member, value                its answer holds the text value as it stands, as JSON text (1e99, null)
//   AlterPlatform infno, patch     changes the next answer to such a message by the JSON merge patch, which
//                                  removes a member that it sets to null
//   AnswerPlatform infno, answer   the next such message is not served, and its answer is the text as it
//                                  stands
//   ClearFaults
//   HealthCodeForm indent, namespace
//                                  indents the health-code service's replies by the text, and declares the
//                                  namespace as their default; empty texts leave either out
//   DropConnections                the database goes away for the connections that are open
//   HisValue(query)                the first column of the first committed row, or Null
//   RunHisScript script            SQLite statements, committed at once
//   PlatformSettlements            how many settlements the platform holds, corrected ones left out
//   LiveObjects                    how many doubles exist in this process, this one included
#include <cstdlib>

#include "windows/doubles.h"
#include "windows/encoding.h"
#include "windows/server_value.h"

namespace brellin::standin {
namespace {

void Print(std::string line) {
  std::erase(line, '\r');
  line += '\n';
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const std::wstring wide = ToWide(line);
  DWORD written;
  if (!WriteConsoleW(output, wide.data(), wide.size(), &written, nullptr)) {
    WriteFile(output, line.data(), line.size(), &written, nullptr);
  }
}

class SandboxControl : public AutomationObject {
 public:
  SandboxControl() {
    Method(L"Print", 1, [](const Arguments& arguments) { Print(arguments[0].ToText()); });
    Property(L"ConnectionString", [] {
      const char* text = std::getenv("STANDIN_CONNECTION_STRING");
      return text ? text : "";
    });
    Forward(L"StandAtReader", "stand_at_reader", {"person"});
    Forward(L"FailHis", "fail_his", {"failure", "matching"});
    Forward(L"FailPlatform", "fail_platform", {"failure", "matching"});
    Forward(L"EditPlatformAnswer", "edit_platform_answer", {"matching", "member", "value"});
    Forward(L"AlterPlatform", "alter_platform", {"matching", "patch"});
    Forward(L"AnswerPlatform", "answer_platform", {"matching", "answer"});
    Forward(L"ClearFaults", "clear_faults", {});
    Forward(L"HealthCodeForm", "health_code_form", {"indent", "namespace"});
    Forward(L"DropConnections", "drop_connections", {});
    Forward(L"HisValue", "his_value", {"query"});
    Forward(L"RunHisScript", "his_script", {"script"});
    Property(L"PlatformSettlements", [] { return AskServer("settlements").get<int>(); });
    Property(L"LiveObjects", LiveCount);
  }

 private:
  void Forward(const wchar_t* method, const char* call, const std::vector<const char*>& parameters) {
    Method(method, parameters.size(), [call, parameters](const Arguments& arguments) {
      Json texts = Json::object();
      for (size_t i = 0; i < parameters.size(); ++i) texts[parameters[i]] = arguments[i].ToText();
      return FromServer(AskServer(call, texts));
    });
  }
};

}  // namespace

ComPtr<AutomationObject> NewSandboxControl() { return Make<SandboxControl>().Get(); }

}  // namespace brellin::standin
