#include "windows/link.h"

#include <winsock2.h>

#include <cstdlib>
#include <mutex>

#include "windows/com_error.h"

namespace brellin::standin {
namespace {

[[noreturn]] void RaiseUnreachable() {
  throw ComError(E_FAIL, "Sandbox", "The stand-in server does not answer. Run this under scripts/sandbox.");
}

SOCKET Connect() {
  const char* port = std::getenv("STANDIN_PORT");
  WSADATA winsock;
  if (!port || WSAStartup(MAKEWORD(2, 2), &winsock) != 0) RaiseUnreachable();

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(std::atoi(port));
  const SOCKET connection = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    closesocket(connection);
    RaiseUnreachable();
  }
  const BOOL on = TRUE;
  setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
  return connection;
}

}  // namespace

Link::Link() : socket_(Connect()) {}

Link::~Link() { closesocket(socket_); }

Json Link::Ask(const char* call, Json arguments) {
  arguments["call"] = call;
  Send(arguments.dump() + '\n');
  Json reply = Json::parse(ReceiveLine());
  if (reply.contains("error")) {
    const Json& error = reply["error"];
    const int number = error.at("number");
    throw ComError(number < 0 ? number : AutomationError(number), error.at("source"),
                   error.at("description"));
  }
  return std::move(reply.at("result"));
}

void Link::Send(const std::string& line) {
  if (send(socket_, line.data(), line.size(), 0) != static_cast<int>(line.size())) RaiseUnreachable();
}

std::string Link::ReceiveLine() {
  std::string line;
  while (!line.ends_with('\n')) {
    char buffer[16'384];
    const int count = recv(socket_, buffer, sizeof buffer, 0);
    if (count <= 0) RaiseUnreachable();
    line.append(buffer, count);
  }
  return line;
}

Json AskServer(const char* call, Json arguments) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  static Link link;
  return link.Ask(call, std::move(arguments));
}

}  // namespace brellin::standin
