#pragma once

#include <gmock/gmock.h>

#include <string>

#include "support/hospital.h"
#include "support/traces.h"

namespace brellin::test {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// An error answer whose message matches.
inline auto IsRefusal(const ::testing::Matcher<std::string>& message) {
  return ::testing::AllOf(::testing::Field("code", &Answer::code, "1"),
                          ::testing::Field("message", &Answer::message, message));
}

class Identification : public ::testing::Test {
 protected:
  Answer Query(const std::string& cardtype, const std::string& cardno) {
    return kiosk.QueryPatient({{"cardtype", cardtype}, {"cardno", cardno}});
  }

  // The error log keeps the business errors in a file of their own.
  std::string RefusalLog() const {
    return kiosk.workstation.ReadFiles("D:\\一卡通\\错误日志\\ErrLog20250324.txt");
  }

  Hospital hospital;
  Kiosk kiosk{hospital};
};

}  // namespace brellin::test
