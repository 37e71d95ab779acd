/*
 * Accepts an XML text only when two readings succeed. The first is made with few options, so that
 * entities stay undecoded and a DOCTYPE or text outside the root stays visible, and the helpers
 * inspect that raw tree. Only when it passes is the text read again, with decoding and with its
 * blanks, into the caller's document. The order matters, as a decoded "&" no longer shows how it
 * was written.
 */
#include "platform/strict_xml.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace brellin::standin {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr size_t kNone = std::string_view::npos;

bool IsXmlCharacter(unsigned code) {
  if (code < 0x20) return code == '\t' || code == '\r' || code == '\n';
  return code < 0xD800 || (code >= 0xE000 && code < 0xFFFE) || (code >= 0x10000 && code <= 0x10FFFF);
}

// `name` is what stands between "&" and ";".
bool IsReference(std::string_view name) {
  if (!name.starts_with('#')) {
    return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
  }
  // Only a small "x" marks a hexadecimal number. `code` stays 0 when there are no digits or the
  // number is too large, and 0 is no XML character, so "&#;" is refused as well.
  const bool hex = name.starts_with("#x");
  name.remove_prefix(hex ? 2 : 1);
  unsigned code = 0;
  const char* const end = name.data() + name.size();
  return std::from_chars(name.data(), end, code, hex ? 16 : 10).ptr == end && IsXmlCharacter(code);
}

bool IsProperlyEscaped(std::string_view raw) {
  // In "a&amp;b" the "&" is at 1 and the ";" at 5, which leaves "amp" to be judged.
  for (size_t at = raw.find('&'); at != kNone; at = raw.find('&', at + 1)) {
    const size_t end = raw.find(';', at);
    if (end == kNone || !IsReference(raw.substr(at + 1, end - at - 1))) return false;
  }
  return raw.find('<') == kNone;
}

// True means a fault, since find_node stops at the first node for which this holds. The raw tree
// keeps repeated attributes, hence the set. CDATA may hold a bare "&" or "<", so only plain text
// is checked.
bool IsMalformed(pugi::xml_node raw) {
  std::set<std::string_view> names;
  for (const pugi::xml_attribute attribute : raw.attributes()) {
    if (!names.insert(attribute.name()).second || !IsProperlyEscaped(attribute.value())) return true;
  }
  const std::string_view text = raw.value();
  return raw.type() == pugi::node_pcdata && (!IsProperlyEscaped(text) || text.find("]]>") != kNone);
}

bool HasOneRootAndNothingElse(const pugi::xml_document& raw) {
  int roots = 0;
  // A DOCTYPE is a node of its own type here and fails. Comments and the XML declaration are not
  // kept by the first reading, so they do no harm.
  for (const pugi::xml_node node : raw.children()) {
    if (node.type() == pugi::node_element) {
      ++roots;
    } else if (node.type() != pugi::node_pcdata ||
               std::string_view(node.value()).find_first_not_of(kWhiteSpace) != kNone) {
      return false;
    }
  }
  return roots == 1;
}

bool HasForbiddenCharacter(std::string_view xml) {
  // These two need a search for their whole byte sequences. The check byte by byte can only find
  // control characters, as each byte from 0x80 up passes.
  return xml.find("\uFFFE") != kNone || xml.find("\uFFFF") != kNone ||
         !std::all_of(xml.begin(), xml.end(), [](unsigned char byte) { return IsXmlCharacter(byte); });
}

bool Load(std::string_view xml, unsigned options, pugi::xml_document& document) {
  return document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
}

}  // namespace

bool LoadStrictXml(std::string_view xml, pugi::xml_document& document) {
  // The first reading keeps what the second drops or decodes.
  pugi::xml_document raw;
  return !HasForbiddenCharacter(xml) &&
         Load(xml, pugi::parse_fragment | pugi::parse_doctype | pugi::parse_cdata, raw) &&
         HasOneRootAndNothingElse(raw) && !raw.find_node(IsMalformed) &&
         Load(xml, pugi::parse_default | pugi::parse_ws_pcdata, document);
}

std::string XmlText(const pugi::xpath_node& node) {
  // Static, so the query is compiled once.
  static const pugi::xpath_query kSelf(".");
  return kSelf.evaluate_string(node);
}

}  // namespace brellin::standin
