/*
 * Builds the parameters of the kiosk's transactions, writes them as request XML and takes the
 * answers apart again. Each builder starts from a complete set of defaults and lets With replace
 * values by name. The two payment builders draw on the tags a quote returned and on the request it
 * was asked with, so they need an Answer whose request was filled in.
 */
#include "support/kiosk_messages.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/strict_xml.h"

namespace brellin::test {
namespace {

constexpr const char* kPayTime = "2025-03-24 09:05:07";

std::string PayType(const Answer& quote, const char* channel) {
  // Nothing but zeros and points means nothing to pay: "0.00" gives "0", while "7.5" gives the
  // channel. So does "(missing)", which a quote without the tag yields.
  return quote["ysje"].find_first_not_of("0.") == std::string::npos ? "0" : channel;
}

// A reservation's quote names no number: the kiosk knows it from the booking.
Params NumberOf(const Answer& quote) {
  // Throws for a bill's quote, whose request has no yyxh.
  const std::string& reservation = quote.request["yyxh"];
  if (reservation.empty()) return {{"hx", quote["hx"]}, {"hm", quote["hm"]}, {"jlid", quote["jlid"]}};
  return {{"hx", reservation == "R0000002" ? "2" : "1"}, {"hm", "103"}, {"jlid", "1031"}};
}

}  // namespace

size_t Params::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < params_.size(); ++i) {
    if (params_[i].first == name) return i;
  }
  throw std::out_of_range("no parameter " + std::string(name));
}

Params Params::With(const Params& overrides) const {
  Params changed = *this;
  // Changes values in place, so the defaults keep their order. A misspelt name throws instead of
  // adding a parameter that the transaction does not have.
  for (const auto& [name, value] : overrides.params_) changed.params_[IndexOf(name)].second = value;
  return changed;
}

Params Params::Without(std::string_view name) const {
  Params fewer = *this;
  fewer.params_.erase(fewer.params_.begin() + static_cast<ptrdiff_t>(IndexOf(name)));
  return fewer;
}

std::string Params::ToXml() const {
  pugi::xml_document document;
  pugi::xml_node request = document.append_child("request");
  request.append_child("timestamp").text() = "20250324090507";
  request.append_child("requestid").text() = "REQ-1";
  pugi::xml_node params = request.append_child("params");
  for (const auto& [name, value] : params_) params.append_child(name.c_str()).text() = value.c_str();
  std::ostringstream xml;
  document.save(xml, "", pugi::format_raw | pugi::format_no_declaration);
  return xml.str();
}

Answer Answer::Parse(int16_t result, std::string text) {
  Answer answer{.result = result, .text = std::move(text)};
  pugi::xml_document document;
  // Text that is not strict XML keeps its result and raw text, but the code stays empty and ok()
  // is false.
  if (!standin::LoadStrictXml(answer.text, document)) return answer;

  const pugi::xml_node response = document.child("response");
  answer.well_formed = response.child("resultCode") && response.child("resultMessage");
  answer.code = response.child_value("resultCode");
  answer.message = response.child_value("resultMessage");
  // Takes elements without child elements: <a><b>1</b></a><c/> within <result> gives the tags b
  // and c, not a.
  pugi::xpath_node_set leaves = document.select_nodes("/response/result//*[not(*)]");
  // A node set has no guaranteed order until it is sorted into document order, which tags and
  // values promise.
  leaves.sort();
  for (const pugi::xpath_node& leaf : leaves) {
    answer.tags.push_back(leaf.node().name());
    answer.values.push_back(standin::XmlText(leaf));
  }
  return answer;
}

std::string Answer::operator[](std::string_view tag) const {
  const auto found = std::find(tags.begin(), tags.end(), tag);
  // The two vectors run in parallel. Of a repeated tag the first value is returned.
  return found == tags.end() ? "(missing)" : values[found - tags.begin()];
}

Params PatientQueryParams(const Params& overrides) {
  return Params{{"cardno", "880001"}, {"cardtype", "1"}, {"sfzh", ""}, {"hzxm", ""}, {"phone", ""}}.With(
      overrides);
}

Params RegistrationQuoteParams(const Params& overrides) {
  const Params defaults = {
      {"patid", "1001"},  {"ksdm", "0011"}, {"ksmc", "内科"},     {"ysdm", "Y002"},
      {"ysxm", "吴内科"}, {"hm", "101"},    {"sj", "2025-03-24"}, {"sjd", ""},
      {"czksfbz", "0"},   {"zfjsbz", "0"},  {"price", "12"},      {"yyxh", ""},
  };
  return defaults.With(overrides);
}

Params BillQuoteParams(const Params& overrides) {
  const Params defaults = {
      {"patid", "1001"}, {"cfxhhj", "A0000001,A0000002"}, {"czksfbz", "0"}, {"zfjsbz", "0"}, {"ybrc", ""},
  };
  return defaults.With(overrides);
}

Params RegistrationPaymentParams(const Answer& quote, const Params& overrides) {
  const Params number = NumberOf(quote);
  // A failed quote does not stop this: the tags it lacks go into the payment as "(missing)".
  const Params defaults = {
      {"patid", quote.request["patid"]},
      {"ghxh", quote["ghxh"]},
      {"hx", number["hx"]},
      {"hm", number["hm"]},
      {"jlid", number["jlid"]},
      {"zje", quote["zje"]},
      {"ybzf", quote["ybzf"]},
      {"ysje", quote["ysje"]},
      {"paytype", PayType(quote, "2")},
      {"paymoney", quote["ysje"]},
      {"paylsh", "PAY-1"},
      {"ptlsh", ""},
      {"paytime", kPayTime},
      {"czksfbz", quote.request["czksfbz"]},
      {"zfjsbz", quote.request["zfjsbz"]},
  };
  return defaults.With(overrides);
}

Params BillPaymentParams(const Answer& quote, const Params& overrides) {
  const Params defaults = {
      {"jysm", "自助机缴费"},
      {"patid", quote.request["patid"]},
      {"sjh", quote["sjh"]},
      {"zje", quote["zje"]},
      {"ysje", quote["ysje"]},
      {"paytype", PayType(quote, "蔚珂微信")},
      {"paymoney", quote["ysje"]},
      {"paylsh", "PAY-1"},
      {"paytime", kPayTime},
      {"czksfbz", quote.request["czksfbz"]},
      {"zfjsbz", quote.request["zfjsbz"]},
      {"ybrc", ""},
      {"ybzf", quote["ybzf"]},
  };
  return defaults.With(overrides);
}

}  // namespace brellin::test
