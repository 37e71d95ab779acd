// Each line of the input is one step at a kiosk: a letter for the request, a letter for the place to spoil,
// and the text to put there. A capital for the request spoils one of its elements, a small letter one of the
// platform's answers.

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

#include "fuzzing.h"
#include "support/hospital.h"

namespace brellin::test {
namespace {

// Replaces what lies between the n-th `opening` and the next of the `closing` characters, if there are so
// many.
std::string Spoil(std::string text, std::string_view opening, const char* closing, int n,
                  const std::string& with) {
  size_t at = text.find(opening);
  while (n-- > 0 && at != std::string::npos) at = text.find(opening, at + 1);
  if (at == std::string::npos) return text;
  at += opening.size();
  return text.replace(at, text.find_first_of(closing, at) - at, with);
}

class Visit {
 public:
  Visit() { hospital_.journaling = false; }

  void Step(char request, int place, const std::string& text) {
    const bool spoil_answer = std::islower(static_cast<unsigned char>(request)) != 0;
    int messages = 0;
    hospital_.platform.SetRewriter([&](Exchange& exchange) {
      if (spoil_answer && messages++ == place % 5) {
        exchange.reply.answer = Spoil(exchange.reply.answer, "\":", ",}", place / 5, text);
        lied_to_ |= exchange.reply.answer.find("\"infcode\":0,") == std::string::npos;
      }
    });
    const auto run = [&](const std::string& code, const Params& params) {
      Answer answer =
          Run(code, spoil_answer ? params.ToXml() : Spoil(params.ToXml(), ">", "<", place % 48, text));
      answer.request = params;
      return answer;
    };

    switch (std::toupper(static_cast<unsigned char>(request))) {
      case 'C':
        run("BMZXX010", PatientQueryParams({{"cardtype", "2"}}));
        break;
      case 'B':
        bills_ = run("BMZJF001", BillQuoteParams());
        break;
      case 'P':
        if (bills_.ok()) run("BMZJF002", BillPaymentParams(bills_));
        break;
      case 'Q':
        registration_ = run("BDRGH001", RegistrationQuoteParams());
        break;
      case 'R':
        if (registration_.ok()) run("BDRGH002", RegistrationPaymentParams(registration_));
        break;
      default:
        Run(text.substr(0, 8), text.substr(std::min<size_t>(8, text.size())));
    }
  }

 private:
  Answer Run(const std::string& code, const std::string& request) {
    Answer answer = kiosk_.RunXml(code, request);
    Expect(answer.well_formed, "every answer is well-formed");
    Expect(!hospital_.his.HasOpenTransaction(), "no transaction stays open");
    const std::string held = std::to_string(hospital_.platform.StandingSettlements().size());
    Expect(lied_to_ || hospital_.Scalar("select count(*) from 保险结算记录") == held,
           "the HIS and the platform hold the same settlements");
    return answer;
  }

  Hospital hospital_;
  Kiosk kiosk_{hospital_};
  Answer bills_;
  Answer registration_;
  bool lied_to_ = false;  // About a verdict, against which there is no defence.
};

}  // namespace
}  // namespace brellin::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kMostSteps = 5;
  brellin::test::Visit visit;
  std::istringstream lines(std::string(data, data + size));
  std::string line;
  for (int step = 0; step < kMostSteps && std::getline(lines, line) && line.size() >= 2; ++step) {
    visit.Step(line[0], static_cast<unsigned char>(line[1]), line.substr(2));
  }
  return 0;
}
