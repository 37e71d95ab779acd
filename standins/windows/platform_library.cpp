// CHSInterfaceYn.dll: the platform's client library, connected to the platform stand-in.
#include "windows/encoding.h"
#include "windows/link.h"

namespace brellin::standin {
namespace {

// The caller passes no size: the blanks that it filled the buffer with are all the room there is. A text
// that takes all of them gets no NUL.
void Fill(char* buffer, const std::string& text) {
  const std::string bytes = ToAnsi(text);
  for (size_t i = 0; i <= bytes.size() && buffer[i] == ' '; ++i) buffer[i] = bytes[i];
}

Json Credentials(const char* institution, const char* provider, const char* authorisation) {
  return {{"institution", FromAnsi(institution)},
          {"provider", FromAnsi(provider)},
          {"authorisation", FromAnsi(authorisation)}};
}

int Forward(const char* call, const Json& arguments, char* answer, char* error) {
  try {
    const Json reply = AskServer(call, arguments);
    if (answer) Fill(answer, reply.at("answer"));
    Fill(error, reply.at("error"));
    return reply.at("result");
  } catch (const std::exception& failure) {
    Fill(error, failure.what());
    return -1;
  }
}

}  // namespace

extern "C" __declspec(dllexport) int __stdcall Init(const char* institution, const char* provider,
                                                    const char* authorisation, const char*, char* error) {
  return Forward("init", Credentials(institution, provider, authorisation), nullptr, error);
}

extern "C" __declspec(dllexport) int __stdcall BusinessHandle(const char* institution, const char* provider,
                                                              const char* authorisation, const char* request,
                                                              char* answer, char* error) {
  Json arguments = Credentials(institution, provider, authorisation);
  arguments["request"] = FromAnsi(request);
  return Forward("business", arguments, answer, error);
}

}  // namespace brellin::standin
