// Ports that add up the time spent inside them, so that what is left is the library's own.
#pragma once

#include <chrono>
#include <memory>
#include <utility>

#include "foundation/ports.h"
#include "support/hospital.h"

namespace brellin::bench {

using Seconds = std::chrono::duration<double>;

// Adds its lifetime to a total.
class Stopwatch {
 public:
  // Keeps a reference, so the total must outlive the stopwatch.
  explicit Stopwatch(Seconds& total) : total_(total) {}
  // Runs on an exception too, so a failing call's time is still added. The steady clock does not
  // jump when the system time is set.
  ~Stopwatch() { total_ += std::chrono::steady_clock::now() - start_; }

 private:
  Seconds& total_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The result is computed before the stopwatch is destroyed, so the work is fully covered. It works
// for void as well, and returns by value even where the work yields a reference.
template <typename Work>
auto Timed(Seconds& total, const Work& work) {
  const Stopwatch stopwatch(total);
  return work();
}

// The few ports that are not timed cost next to nothing, and count against the library.
class TimedPorts : DatabaseDriver, PlatformLibrary, XmlParser, test::MemoryWorkstation {
 public:
  explicit TimedPorts(test::Terminal& terminal)
      : MemoryWorkstation(terminal.hospital.clock, 1), inner_(terminal.ports) {}

  // This object stands in for the database, the platform, the XML parser and the workstation, and
  // passes the other ports through. The library must not outlive it.
  Ports ports() {
    return {*this, *this, inner_.dialogs,     inner_.settings,
            *this, *this, inner_.health_code, inner_.components};
  }

  // Starts from nothing.
  Seconds TakeTime() {
    // The files written so far go too, so they do not pile up from one measurement to the next.
    files.clear();
    return std::exchange(spent_, {});
  }

 private:
  // Forwards each call to the real connection. IsOpen, Open and Rollback are not timed, so their
  // cost stays with the library.
  struct Connection : DatabaseConnection {
    Connection(Seconds& total, std::shared_ptr<DatabaseConnection> real)
        : spent(total), inner(std::move(real)) {}

    bool IsOpen() override { return inner->IsOpen(); }
    void Open(TextView connection_string) override { inner->Open(connection_string); }
    RecordSet Query(const Command& command) override {
      return Timed(spent, [&] { return inner->Query(command); });
    }
    RecordSet QueryCursor(const Command& command) override {
      return Timed(spent, [&] { return inner->QueryCursor(command); });
    }
    int32_t Execute(const Command& command) override {
      return Timed(spent, [&] { return inner->Execute(command); });
    }
    void Begin() override {
      Timed(spent, [&] { inner->Begin(); });
    }
    void Commit() override {
      Timed(spent, [&] { inner->Commit(); });
    }
    void Rollback() override { inner->Rollback(); }

    // Refers to the total in TimedPorts, which must therefore outlive its connections.
    Seconds& spent;
    std::shared_ptr<DatabaseConnection> inner;
  };

  // Looking up a path is timed as well as parsing, since the real document does the work in both.
  struct Document : XmlDocument {
    Document(Seconds& total, std::unique_ptr<XmlDocument> real) : spent(total), inner(std::move(real)) {}

    std::optional<Text> SelectText(TextView path) override {
      return Timed(spent, [&] { return inner->SelectText(path); });
    }

    Seconds& spent;
    std::unique_ptr<XmlDocument> inner;
  };

  std::shared_ptr<DatabaseConnection> NewConnection() override {
    return std::make_shared<Connection>(spent_, inner_.database.NewConnection());
  }

  // Not timed, so signing in counts against the library when it falls inside a measured call.
  Reply Init(const Credentials& credentials) override { return inner_.platform.Init(credentials); }
  Reply BusinessHandle(const Credentials& credentials, TextView request) override {
    return Timed(spent_, [&] { return inner_.platform.BusinessHandle(credentials, request); });
  }

  std::unique_ptr<XmlDocument> Parse(TextView xml) override {
    // Only the real parse is timed. Making the wrapper around it is not.
    return std::make_unique<Document>(spent_, Timed(spent_, [&] { return inner_.xml.Parse(xml); }));
  }

  std::string ToAnsi(TextView text) override {
    // The qualified name calls the base class directly. A plain call would come back to this
    // override without end.
    return Timed(spent_, [&] { return MemoryWorkstation::ToAnsi(text); });
  }
  void CreateFolder(TextView path) override {
    Timed(spent_, [&] { MemoryWorkstation::CreateFolder(path); });
  }
  void AppendToFile(TextView path, std::string_view bytes) override {
    Timed(spent_, [&] { MemoryWorkstation::AppendToFile(path, bytes); });
  }

  Ports inner_;
  Seconds spent_{};
};

}  // namespace brellin::bench
