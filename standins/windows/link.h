// The way to the stand-in server. standins/server/session.h describes the messages.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace brellin::standin {

using Json = nlohmann::json;

// One TCP connection to the port that the environment variable STANDIN_PORT names.
class Link {
 public:
  Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  ~Link();

  // Returns the call's result. A stand-in's error, and a broken link, are raised as ComError.
  Json Ask(const char* call, Json arguments = Json::object());

 private:
  void Send(const std::string& line);
  std::string ReceiveLine();

  uintptr_t socket_;
};

// Asks over a link that all threads share; for the calls that need no database connection.
Json AskServer(const char* call, Json arguments = Json::object());

}  // namespace brellin::standin
