// One message on its way through the platform, and the strict reading of its members.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/date_time.h"
#include "platform/records.h"

namespace brellin::standin {

using Output = nlohmann::ordered_json;

// Its text becomes the answer's err_msg.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline void Require(bool condition, const char* reason) {
  if (!condition) throw Refusal(reason);
}

// An object of a request. A member that is missing or of the wrong kind is refused.
class Members {
 public:
  explicit Members(const nlohmann::json& object);

  Members Object(const char* name) const { return Members(At(name)); }
  std::vector<Members> Objects(const char* name) const;

  const std::string& TextOrEmpty(const char* name) const;
  const std::string& Filled(const char* name) const;
  void RequireFilled(std::initializer_list<const char*> names) const;
  void RequireEqual(const char* name, std::string_view expected) const;
  void RequireTime(const char* name) const;

  // Both take a JSON number, or a text in plain decimal form.
  double Number(const char* name) const;
  Cents Amount(const char* name) const;

 private:
  const nlohmann::json& At(const char* name) const;

  const nlohmann::json* object_;
};

struct Message {
  PlatformState& state;
  DateTime now;
  Members header;
  Members input;
};

// An id that sorts after all earlier ones with its prefix.
std::string NextId(PlatformState& state, const char* prefix);

std::string TimeText(DateTime moment);
inline double Yuan(Cents amount) { return static_cast<double>(amount) / 100; }

// The members that describe a person in an answer.
Output BaseInfo(const Person& person, DateTime now);

// The person whom the member psn_no names, or the members mdtrt_cert_type and mdtrt_cert_no.
Person& PersonByNumber(const Message& message, const Members& data);
Person& PersonByCredential(const Message& message, const Members& data);

// Each returns the answer's output, and changes the state only after its last check.

// person_messages.cpp
Output SignIn(const Message& message);
Output SignOut(const Message& message);
Output ReadCredential(const Message& message);
Output QueryPerson(const Message& message);
Output VerifyIdentity(const Message& message);
Output QueryChronicDiseases(const Message& message);

// visit_messages.cpp
Output RegisterVisit(const Message& message);
Output CancelVisit(const Message& message);
Output DescribeVisit(const Message& message);
Output UploadDetails(const Message& message);
Output CancelDetails(const Message& message);

// The unsettled visit that the members mdtrt_id and psn_no name, and the insurance that pays for a visit.
Visit& OpenVisit(const Message& message, const Members& data);
Insurance& InsuranceInForce(Person& person, const std::string& insutype);

// settlement_messages.cpp
Output PreSettle(const Message& message);
Output Settle(const Message& message);
Output Correct(const Message& message);

}  // namespace brellin::standin
