// What the library itself costs. Every figure is a ratio within this one run, so the machine's speed drops
// out.

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/json_reader.h"
#include "support/hospital.h"
#include "timed_ports.h"

namespace brellin::bench {
namespace {

using test::Answer;
using test::FromUtf8;
using test::Hospital;
using test::Kiosk;
using test::Params;
using test::ToUtf8;

// Takes its values by copy, so sorting leaves the caller's order alone. For an even count it
// returns the upper of the two middle values. The benchmarks pass odd counts, so 101 values give
// index 50, the exact middle. There must be at least one value.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Turns a failed answer into an exception that carries its text. It hands the answer back, so a
// call can be checked and used in one expression.
Answer Require(Answer answer) {
  if (!answer.ok()) throw std::runtime_error(answer.text);
  return answer;
}

// A bill of the employee's that repeats the drug, herbal and material rows of A0000001.
void WriteBill(Hospital& hospital, const std::string& number, int rows) {
  // The same list names the columns to fill and the columns to read, so the two sides of the
  // INSERT cannot get out of step. NO and 序号 stay out of it because the copy gets its own.
  const std::string columns =
      "记录性质, 记录状态, 病人ID, 挂号ID, 姓名, 收费类别, 收费细目ID, 付数, 数次, 实收金额, 开单部门ID, 开单人, 执行部门ID, 登记时间";
  // The recursion counts n from 1 to rows, and n % 4 + 1 picks the source row: n = 1 copies row 2,
  // n = 3 copies row 4 and n = 4 starts again at row 1. A thousand rows therefore have the same
  // mix as a hundred.
  hospital.his.RunScript("WITH RECURSIVE 行(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM 行 WHERE n < " +
                         std::to_string(rows) + ") INSERT INTO 门诊费用记录 (NO, 序号, " + columns +
                         ") SELECT '" + number + "', n, " + columns +
                         " FROM 行, 门诊费用记录 WHERE NO = 'A0000001' AND 序号 = n % 4 + 1");
}

// Both are in seconds. The own part is the whole less the time spent inside the timed ports.
struct Cost {
  double own = 0;
  double whole = 0;
};

// Pre-settles and settles insured bills, one after the other on one thread.
class BillPayer {
 public:
  // Both recorders go off before the first call, so the warm-up bill runs under the same
  // conditions as the measured ones. Its cost is thrown away.
  BillPayer() {
    hospital_.journaling = false;
    kiosk_.components.recording = false;
    Require(kiosk_.ReadCard());
    Pay(10);  // Connects and signs in.
  }

  // Writes a new bill under the next number, B1, B2 and so on, then quotes and pays it. Writing
  // the rows happens before the clock starts.
  Cost Pay(int rows) {
    const std::string number = "B" + std::to_string(++bills_);
    WriteBill(hospital_, number, rows);
    hospital_.now = hospital_.now.PlusSeconds(1);

    // Drops what the ports have gathered so far. The second TakeTime then returns the port time of
    // just the two calls below, the same span that whole covers, and the subtraction holds.
    ports_.TakeTime();
    Seconds whole{};
    const Answer quote = Run(u"BMZJF001", test::BillQuoteParams({{"cfxhhj", number}}), whole);
    Run(u"BMZJF002", test::BillPaymentParams(quote), whole);
    return {(whole - ports_.TakeTime()).count(), whole.count()};
  }

 private:
  Answer Run(TextView code, const Params& params, Seconds& spent) {
    // Building the request and parsing the answer stay outside Timed, since they are the
    // benchmark's work and not the library's.
    const Text request = FromUtf8(params.ToXml());
    Text text;
    const int16_t result = Timed(spent, [&] { return library_.fRun(code, request, text); });
    Answer answer = Require(Answer::Parse(result, ToUtf8(text)));
    // The payment parameters are made from the quote alone, so the answer carries its request
    // along.
    answer.request = params;
    return answer;
  }

  // The order of these members matters: each of the next three is built from the one before it,
  // and destruction runs in reverse, so the library goes before the ports it uses.
  Hospital hospital_;
  Kiosk kiosk_{hospital_};
  TimedPorts ports_{kiosk_};
  Library library_{ports_.ports()};
  int bills_ = 0;
};

// Divides two separately taken medians, so the ratio agrees with the two times printed above it.
double OwnShare() {
  BillPayer payer;
  std::vector<double> own;
  std::vector<double> whole;
  for (int bill = 0; bill < 101; ++bill) {
    const Cost cost = payer.Pay(10);
    own.push_back(cost.own);
    whole.push_back(cost.whole);
  }
  std::printf("A 10-row bill takes %.2f ms, of which %.2f ms are the library's own.\n", Median(whole) * 1e3,
              Median(own) * 1e3);
  return Median(own) / Median(whole);
}

// Compares cost per row within pairs of neighbouring bills, so a slow spell of the machine tends
// to hit both. If 1,000 rows take 50 ms and 100 rows take 4 ms, that is 0.05 against 0.04 ms per
// row, a ratio of 1.25. Linear work gives about 1.
double GrowthPerRow() {
  BillPayer payer;
  std::vector<double> ratios(15);
  for (double& ratio : ratios) ratio = (payer.Pay(1'000).own / 1'000) / (payer.Pay(100).own / 100);
  return Median(ratios);
}

// The platform's own answer to a long bill, cut down to about 900,000 characters.
std::string LongFeeAnswer() {
  // Journaling stays on here, unlike in BillPayer, because the answer is taken from the recorded
  // exchanges.
  Hospital hospital;
  Kiosk kiosk(hospital);
  WriteBill(hospital, "B1", 3'000);
  Require(kiosk.ReadCard());
  Require(kiosk.QuoteBills({{"cfxhhj", "B1"}}));
  const auto upload = std::find_if(hospital.exchanges.begin(), hospital.exchanges.end(),
                                   [](const test::Exchange& exchange) { return exchange.infno == "2204"; });
  test::Json answer = test::Json::parse(upload->reply.answer);
  test::Json& results = answer["output"]["result"];
  // Cuts the number of results in proportion to the length. With 3,000 results in 1,200,000
  // characters, 2,250 are kept. A shorter answer keeps all its results, because min caps the
  // count.
  const size_t kept =
      std::min(results.size(), results.size() * 900'000 / FromUtf8(upload->reply.answer).size());
  results.erase(results.begin() + static_cast<ptrdiff_t>(kept), results.end());
  return answer.dump();
}

// Both readers get the same answer in the encoding they take, converted beforehand so that neither
// pays for it. Comparing the counts proves that both reached the same array.
double JsonAgainstReference() {
  const std::string bytes = LongFeeAnswer();
  const Text text = FromUtf8(bytes);
  std::printf("The 2204 answer has %zu characters.\n\n", text.size());
  std::vector<double> ratios(31);
  for (double& ratio : ratios) {
    Seconds own{};
    Seconds reference{};
    // Reaching into the array is part of the timed work, so a reader that puts off parsing until a
    // value is asked for gains nothing.
    const size_t read = Timed(own, [&] { return JsonParse(text).Item(u"output").Item(u"result").Count(); });
    const size_t expected =
        Timed(reference, [&] { return test::Json::parse(bytes)["output"]["result"].size(); });
    if (read != expected) throw std::runtime_error("the two readers disagree");
    ratio = own / reference;
  }
  return Median(ratios);
}

void PrintCallsPerTransaction() {
  Hospital hospital;
  Kiosk kiosk(hospital);
  WriteBill(hospital, "B1", 10);
  Require(kiosk.ReadCard());
  // Clears away the card reading that signed in, so the first line of the table counts one
  // transaction alone.
  hospital.ClearJournals();

  std::printf("%-36s %10s %12s %9s\n", "insured, after sign-in", "statements", "clock reads", "messages");
  // Prints what the journals hold since they were last cleared, then clears them for the next
  // transaction. The transaction itself has already run by then, as the argument of the call.
  const auto count = [&](const char* name, const Answer& answer) {
    const auto clock_reads =
        std::count_if(hospital.commands.begin(), hospital.commands.end(),
                      [](const Command& c) { return c.text.ends_with(u"Get_Current_Date"); });
    std::printf("%-36s %10zu %12td %9zu\n", name, hospital.commands.size(), clock_reads,
                hospital.exchanges.size());
    hospital.ClearJournals();
    return Require(answer);
  };
  count("BMZXX010 social-security card", kiosk.ReadCard());
  // Runs from the inside out: the quote is made, counted and cleared before Register starts, so
  // the two lines do not mix.
  count("BDRGH002", kiosk.Register(count("BDRGH001 two fee rows", kiosk.QuoteRegistration())));
  count("BMZJF002", kiosk.PayBills(count("BMZJF001 ten fee rows", kiosk.QuoteBills({{"cfxhhj", "B1"}}))));
  std::printf("The clock reads are among the statements.\n");
}

// A ratio equal to its target still meets it.
bool Report(const char* measure, double ratio, double target) {
  std::printf("%-58s %6.3f  at most %.2f  %s\n", measure, ratio, target, ratio <= target ? "ok" : "MISSED");
  return ratio <= target;
}

// The first two measurements print lines of their own, so they run before the first Report to keep
// the verdicts together. Because &= does not short-circuit, a missed target does not stop the
// later measurements.
bool MeasureAll() {
  PrintCallsPerTransaction();
  const double share = OwnShare();
  const double json = JsonAgainstReference();
  bool met = Report("own time as a share of an insured 10-row bill", share, 0.10);
  met &= Report("own time per fee row, 1,000 rows against 100", GrowthPerRow(), 1.25);
  met &= Report("JsonParse against nlohmann::ordered_json", json, 1.0);
  return met;
}

}  // namespace
}  // namespace brellin::bench

// The exit code is 0 when the three targets are met and 1 when one is missed, so a script can act
// on it.
int main() { return brellin::bench::MeasureAll() ? 0 : 1; }
