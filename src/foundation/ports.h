// Everything outside the library, as the core sees it. A port holds no business rule, and reports a failure
// by raising Error.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/date_time.h"
#include "foundation/record_set.h"
#include "foundation/text.h"
#include "foundation/value.h"

namespace brellin {

class Port {
 public:
  Port() = default;
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;
  virtual ~Port() = default;
};

// The values are ADO's type codes.
enum class ParameterType { kTimeStamp = 135, kNumeric = 139, kText = 200, kLongText = 201 };

// An input parameter; its value is a null, a number, a text or a date-time.
struct Parameter {
  Text name;
  ParameterType type;
  int32_t size;
  Value value;
};

// A statement with one "?" for each parameter, or the name of a procedure that returns a ref cursor.
struct Command {
  Text text;
  std::vector<Parameter> parameters;
};

// A connection to the HIS's Oracle database. Outside a transaction every statement commits by itself.
// Destroying a connection that the library opened closes it and discards its open transaction.
class DatabaseConnection : public Port {
 public:
  virtual bool IsOpen() = 0;
  virtual void Open(TextView connection_string) = 0;

  // Fetches all rows of a query.
  virtual RecordSet Query(const Command& command) = 0;

  // Fetches all rows of a stored procedure's ref cursor.
  virtual RecordSet QueryCursor(const Command& command) = 0;

  // Runs a statement and fetches nothing. Returns the number of rows that an insert or update changed.
  virtual int32_t Execute(const Command& command) = 0;

  // Commit and Rollback raise when no transaction is open, Begin when one is.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
};

class DatabaseDriver : public Port {
 public:
  // A connection that is not open yet.
  virtual std::shared_ptr<DatabaseConnection> NewConnection() = 0;
};

// The insurance platform's client library, CHSInterfaceYn.dll.
class PlatformLibrary : public Port {
 public:
  struct Credentials {
    TextView institution;
    TextView provider;
    TextView authorisation;
  };

  // The texts are the output buffers up to their first NUL, or whole when they hold none.
  struct Reply {
    int32_t result = 0;
    Text answer;
    Text error;
  };

  // The buffers are filled with blanks before each call.
  static constexpr size_t kInitErrorBuffer = 1'024;
  static constexpr size_t kAnswerBuffer = 1'000'000;
  static constexpr size_t kErrorBuffer = 1'000;

  virtual Reply Init(const Credentials& credentials) = 0;
  virtual Reply BusinessHandle(const Credentials& credentials, TextView request) = 0;
};

// The host's screen. Nothing here raises.
class Dialogs : public Port {
 public:
  // Styles and answers are those of a Windows message box.
  static constexpr int32_t kPlain = 0;
  static constexpr int32_t kCritical = 16;
  static constexpr int32_t kInformation = 64;
  static constexpr int32_t kWarningYesOrDefaultNo = 308;
  static constexpr int32_t kSystemModal = 4096;
  static constexpr int32_t kYes = 6;

  // Blocks until the box is closed, except while a settlement holds the thread's boxes: then it answers OK at
  // once, and the box appears later. So a box that may be held offers OK alone. The host may handle window
  // messages meanwhile.
  virtual int32_t Show(TextView text, int32_t style, TextView title) = 0;
  virtual void SetBusyPointer(bool busy) = 0;
  virtual void PumpMessages() = 0;
};

// The per-user settings of the application "TARVEX". A missing setting reads as the empty text.
class Settings : public Port {
 public:
  static constexpr TextView kOwnSection = u"Brellin";
  static constexpr TextView kConnectionString = u"ConnectionString";
  static constexpr TextView kDefaultDoctorName = u"DefaultDoctorName";

  virtual Text Read(TextView section, TextView key) = 0;

  // A setting that is stored encrypted for the current user.
  virtual Text ReadProtected(TextView section, TextView key) = 0;
};

// The machine and the process that the library runs in.
class Workstation : public Port {
 public:
  virtual DateTime Now() = 0;
  virtual uint32_t RandomSeed() = 0;

  // The text in the system's ANSI code page, which is GBK wherever the library is installed.
  virtual std::string ToAnsi(TextView text) = 0;

  // Creates one level, unless it exists.
  virtual void CreateFolder(TextView path) = 0;

  // Opens or creates the file, appends and closes it.
  virtual void AppendToFile(TextView path, std::string_view bytes) = 0;

  // Full paths of Brellin.dll and of the host's executable; empty when the system does not tell.
  virtual Text LibraryFile() = 0;
  virtual Text HostProgramFile() = 0;

  // A failure is ignored.
  virtual void ChangeCurrentFolder(TextView path) = 0;

  virtual Text ComputerName() = 0;

  // The hardware address that ARP gives for a dotted IP address; empty when it gives none.
  virtual std::vector<uint8_t> ResolveByArp(TextView ip_address) = 0;

  // One entry for each object that the query returns: the property's text, the texts of an array, or none
  // for a null.
  virtual std::vector<std::vector<Text>> QueryWmi(TextView moniker, TextView query, TextView property) = 0;
};

class XmlDocument : public Port {
 public:
  // The text, blanks included, of the first node that an XPath selects from the document node.
  virtual std::optional<Text> SelectText(TextView path) = 0;
};

class XmlParser : public Port {
 public:
  // Null for a text that is not well-formed or has a DOCTYPE. Nothing external is ever resolved.
  virtual std::unique_ptr<XmlDocument> Parse(TextView xml) = 0;
};

// The province's health-code web service; `url` is both its WSDL and its end point.
class HealthCodeService : public Port {
 public:
  virtual Text BusinessHandle(TextView url, TextView operation, TextView request) = 0;
};

// The six COM components of the HIS. The calls raise "object not set" until Create has succeeded.
class HisComponents : public Port {
 public:
  // Creates all six or none; does nothing once they exist.
  virtual void Create() = 0;

  // The HIS's error dialog. An answer of 1 asks for the failed step to be run again.
  virtual int32_t ErrCenter() = 0;

  // The HIS's statement trace: before a statement with its arguments, after it without.
  virtual void SQLTest(TextView product, TextView caption, TextView statement) = 0;
  virtual void SQLTest() = 0;

  virtual void IniPrintMode(DatabaseConnection& connection, TextView database_user) = 0;
};

struct Ports {
  DatabaseDriver& database;
  PlatformLibrary& platform;
  Dialogs& dialogs;
  Settings& settings;
  Workstation& workstation;
  XmlParser& xml;
  HealthCodeService& health_code;
  HisComponents& components;
};

}  // namespace brellin
