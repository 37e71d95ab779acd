#include "support/service_ports.h"

#include <string>
#include <utility>
#include <vector>

#include "common/utf8.h"
#include "platform/strict_xml.h"

namespace brellin::test {
namespace {

using standin::FromUtf8;
using standin::ToUtf8;

standin::PlatformCredentials Narrow(const PlatformLibrary::Credentials& credentials) {
  return {ToUtf8(credentials.institution), ToUtf8(credentials.provider), ToUtf8(credentials.authorisation)};
}

PlatformLibrary::Reply Widen(const standin::PlatformReply& reply) {
  return {reply.result, FromUtf8(reply.answer), FromUtf8(reply.error)};
}

// In XPath a name without a prefix names an element of no namespace, but pugixml ignores namespaces. So an
// element of a default namespace is given a prefix that no path names: as in a DOM, only its local name finds
// it.
void PrefixDefaultNamespaces(pugi::xml_document& document) {
  std::vector<std::pair<pugi::xml_node, bool>> pending{{document, false}};  // And whether a default holds.
  while (!pending.empty()) {
    auto [element, in_default_namespace] = pending.back();
    pending.pop_back();
    if (const pugi::xml_attribute declared = element.attribute("xmlns")) {
      in_default_namespace = *declared.value() != '\0';
    }
    const std::string name = element.name();
    if (in_default_namespace && name.find(':') == std::string::npos) {
      element.set_name(("default:" + name).c_str());
    }
    for (pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_element) pending.emplace_back(child, in_default_namespace);
    }
  }
}

struct PugiXmlDocument : XmlDocument {
  std::optional<Text> SelectText(TextView path) override {
    const pugi::xpath_node node = document.select_node(ToUtf8(path).c_str());
    if (!node) return std::nullopt;
    return FromUtf8(standin::XmlText(node));
  }

  pugi::xml_document document;
};

}  // namespace

PlatformLibrary::Reply InProcessPlatform::Init(const Credentials& credentials) {
  if (before_call) before_call();
  return Widen(platform_.Init(Narrow(credentials)));
}

PlatformLibrary::Reply InProcessPlatform::BusinessHandle(const Credentials& credentials, TextView request) {
  if (before_call) before_call();
  return Widen(platform_.Handle(Narrow(credentials), ToUtf8(request)));
}

Text InProcessHealthCode::BusinessHandle(TextView url, TextView operation, TextView request) {
  requests.push_back(ToUtf8(request));
  return FromUtf8(reply ? *reply : service_.Handle(ToUtf8(url), ToUtf8(operation), requests.back()));
}

std::unique_ptr<XmlDocument> PugiXmlParser::Parse(TextView xml) {
  auto parsed = std::make_unique<PugiXmlDocument>();
  if (!standin::LoadStrictXml(ToUtf8(xml), parsed->document)) return nullptr;
  PrefixDefaultNamespaces(parsed->document);
  return parsed;
}

}  // namespace brellin::test
