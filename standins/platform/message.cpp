/*
 * Reads the members of a request strictly: a reader ends in a value of the expected kind or in a
 * thrown Refusal, so callers need no checks of their own. TextOrEmpty builds on At and Filled on
 * TextOrEmpty, each adding one demand. NextId counts on in the PlatformState that it is given.
 */
#include "platform/message.h"

#include <charconv>
#include <cmath>

#include "common/utf8.h"

namespace brellin::standin {
namespace {

[[noreturn]] void RefuseMember(const char* name, const char* complaint) {
  throw Refusal(std::string("参数") + name + complaint);
}

}  // namespace

// Keeps just a pointer, so the JSON value must outlive this object.
Members::Members(const nlohmann::json& object) : object_(&object) {
  Require(object.is_object(), "报文或其节点不是JSON对象");
}

const nlohmann::json& Members::At(const char* name) const {
  const auto member = object_->find(name);
  if (member == object_->end()) RefuseMember(name, "缺失");
  return *member;
}

std::vector<Members> Members::Objects(const char* name) const {
  const nlohmann::json& list = At(name);
  if (!list.is_array()) RefuseMember(name, "不是数组");
  return std::vector<Members>(list.begin(), list.end());
}

const std::string& Members::TextOrEmpty(const char* name) const {
  const nlohmann::json& member = At(name);
  if (!member.is_string()) RefuseMember(name, "不是字符串");
  return member.get_ref<const std::string&>();
}

const std::string& Members::Filled(const char* name) const {
  const std::string& text = TextOrEmpty(name);
  if (text.empty()) RefuseMember(name, "不能为空");
  return text;
}

void Members::RequireFilled(std::initializer_list<const char*> names) const {
  for (const char* name : names) Filled(name);
}

void Members::RequireEqual(const char* name, std::string_view expected) const {
  if (TextOrEmpty(name) != expected) RefuseMember(name, "不正确");
}

void Members::RequireTime(const char* name) const {
  const Text text = FromUtf8(Filled(name));
  const std::optional<DateTime> moment = DateTime::Parse(text);
  // Writing the moment back must give the same text, which refuses any other form that Parse may
  // accept.
  if (!moment || moment->ToText() != text) RefuseMember(name, "不是yyyy-MM-dd HH:mm:ss格式的时间");
}

double Members::Number(const char* name) const {
  double number = NAN;
  if (At(name).is_number()) {
    number = At(name).get<double>();
  } else {
    const std::string& text = Filled(name);
    const char* const end = text.data() + text.size();
    // A text such as 1e3 or 12x is not read to its end and counts as no number.
    if (std::from_chars(text.data(), end, number, std::chars_format::fixed).ptr != end) number = NAN;
  }
  // Negated because comparisons with NAN are false: a test for >= 1e10 would let NAN pass.
  if (!(std::abs(number) < 1e10)) RefuseMember(name, "不是有效的数值");
  return number;
}

Cents Members::Amount(const char* name) const {
  const double cents = Number(name) * 100;
  // Binary fractions can miss whole cents by a little: 0.29 * 100 is just under 29, passes here
  // and is rounded to 29. 1.005 lies about half a cent off and is refused.
  if (std::abs(cents - std::round(cents)) > 1e-3) RefuseMember(name, "超过两位小数");
  return std::llround(cents);
}

std::string NextId(PlatformState& state, const char* prefix) {
  // While the number keeps its twelve digits, ids of one prefix sort as texts in the order of
  // their making. A last_serial of 4 becomes 5, and the prefix Q gives Q530000000005.
  return prefix + std::to_string(530'000'000'000 + ++state.last_serial);
}

std::string TimeText(DateTime moment) { return ToUtf8(moment.ToText()); }

}  // namespace brellin::standin
