// A TCP server on the loopback interface that answers each line with a line.
#pragma once

#include <functional>
#include <string>

namespace brellin::standin {

class Socket {
 public:
  // Raises the system's last error when `descriptor` is not a valid one.
  explicit Socket(int descriptor);
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket();

  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// Serves any number of clients, one line at a time, so that the stand-ins need no locks.
class LineServer {
 public:
  // Answers one client's lines, and is destroyed when that client leaves.
  using Responder = std::function<std::string(const std::string& line)>;

  // Listens on a free port.
  LineServer();

  int port() const;

  // Returns when standard input ends.
  void Serve(const std::function<Responder()>& new_responder);

 private:
  Socket listener_;
};

}  // namespace brellin::standin
