// Serves the stand-ins to the Windows doubles. Prints its port, and runs until its standard input ends.
#include <csignal>
#include <iostream>

#include "common/utf8.h"
#include "foundation/error.h"
#include "server/line_server.h"
#include "server/session.h"

int main(int argc, char** argv) {
  using namespace brellin::standin;
  if (argc != 2) {
    std::cerr << "usage: standin_server DIR\n";
    return 2;
  }
  // Whoever started the server stops it, so that the platform's state is saved after a Ctrl-C too.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_IGN);
  try {
    Hospital hospital(argv[1]);
    LineServer server;
    std::cout << server.port() << std::endl;
    server.Serve([&] {
      return [session = Session(hospital)](const std::string& line) mutable { return session.Answer(line); };
    });
    hospital.SavePlatform();
  } catch (...) {
    std::cerr << "standin_server: " << ToUtf8(brellin::CurrentError().description) << '\n';
    return 1;
  }
}
