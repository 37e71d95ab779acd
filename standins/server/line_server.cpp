/*
 * Waits in one thread with poll on standard input, the listening socket and every client, and
 * handles whatever is ready in turn. A client collects bytes until its line is complete, gives the
 * line to its own responder and sends the answer before anyone else is served. Closing a
 * connection destroys its client, and with it the socket and the responder.
 */
#include "server/line_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <list>
#include <system_error>
#include <utility>
#include <vector>

namespace brellin::standin {
namespace {

int Checked(int result) {
  if (result < 0) throw std::system_error(errno, std::generic_category());
  return result;
}

class Client {
 public:
  Client(int descriptor, LineServer::Responder responder)
      : socket_(descriptor), responder_(std::move(responder)) {
    const int on = 1;
    // Sends short answers at once, and does not hold them back to fill a packet.
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }

  int descriptor() const { return socket_.descriptor(); }

  // Takes what has arrived. A client sends a line only after it has read the last answer. False when it has
  // left.
  bool Attend() {
    char buffer[65'536];
    const ssize_t count = recv(descriptor(), buffer, sizeof buffer, 0);
    // 0 means that the other side has closed, and less is an error. Both end the client.
    if (count <= 0) return false;
    received_.append(buffer, count);
    // A long line may come in pieces, which are kept until the line break arrives.
    if (!received_.ends_with('\n')) return true;

    // The exchange empties the buffer for the next line. The line still has its line break when
    // the responder gets it.
    const std::string answer = responder_(std::exchange(received_, {})) + '\n';
    // MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would end the
    // whole server. An answer sent only in part counts as a client that has left.
    return send(descriptor(), answer.data(), answer.size(), MSG_NOSIGNAL) == std::ssize(answer);
  }

 private:
  Socket socket_;
  LineServer::Responder responder_;
  std::string received_;
};

// What is typed is read and dropped, as otherwise poll would report it again and again.
bool InputEnded() {
  char ignored[256];
  return read(STDIN_FILENO, ignored, sizeof ignored) <= 0;
}

}  // namespace

// A bad descriptor throws before the object exists, so the destructor never closes one.
Socket::Socket(int descriptor) : descriptor_(Checked(descriptor)) {}

Socket::~Socket() { close(descriptor_); }

// The port is left at 0, which lets the system choose. port() then asks the socket which one it
// got.
LineServer::LineServer() : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Checked(bind(listener_.descriptor(), reinterpret_cast<sockaddr*>(&address), sizeof address));
  Checked(listen(listener_.descriptor(), SOMAXCONN));
}

int LineServer::port() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  Checked(getsockname(listener_.descriptor(), reinterpret_cast<sockaddr*>(&address), &size));
  return ntohs(address.sin_port);
}

void LineServer::Serve(const std::function<Responder()>& new_responder) {
  std::list<Client> clients;
  for (;;) {
    // Places 0 and 1 are fixed, and the clients follow from 2 in the order of the list.
    std::vector<pollfd> watched = {{STDIN_FILENO, POLLIN, 0}, {listener_.descriptor(), POLLIN, 0}};
    for (const Client& client : clients) watched.push_back({client.descriptor(), POLLIN, 0});
    Checked(poll(watched.data(), watched.size(), -1));

    if (watched[0].revents && InputEnded()) return;
    // The iterator moves in step with `i`, also past an erased client, so that each result meets
    // its own client.
    auto client = clients.begin();
    for (size_t i = 2; i < watched.size(); ++i) {
      const bool left = watched[i].revents && !client->Attend();
      client = left ? clients.erase(client) : std::next(client);
    }
    // Comes after the loop, because a client added earlier would have no place in `watched`.
    if (watched[1].revents) {
      clients.emplace_back(accept(listener_.descriptor(), nullptr, nullptr), new_responder());
    }
  }
}

}  // namespace brellin::standin
