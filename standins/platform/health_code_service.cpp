/*
 * Checks a verification call step by step and answers with a digit, a bar and either a reason or
 * an XML document. Handle tests the URL, the operation, the XML and then the required nodes, and
 * the first failure decides the outcome. A code found in owners_ goes to OwnerDocument, which
 * writes the reply in the form that SetDocumentForm has set. A wrong URL is thrown, while the
 * other failures come back as text.
 */
#include "platform/health_code_service.h"

#include <sstream>

#include "foundation/error.h"
#include "platform/strict_xml.h"

namespace brellin::standin {
namespace {

constexpr int32_t kUnspecifiedFailure = -2'147'467'259;

// Empty unless exactly one element has the path.
std::string OnlyText(const pugi::xml_document& request, const char* path) {
  const pugi::xpath_node_set nodes = request.select_nodes(path);
  return nodes.size() == 1 ? XmlText(nodes.first()) : "";
}

std::string OwnerDocument(const std::string& id_number, const HealthCodeService::DocumentForm& form) {
  pugi::xml_document reply;
  pugi::xml_node root = reply.append_child("OUT");
  if (!form.default_namespace.empty()) root.append_attribute("xmlns") = form.default_namespace.c_str();
  pugi::xml_node people = root.append_child("bizContent").append_child("people");
  // Indented, each text is on a line of its own too, one step deeper than its element.
  const std::string depth = form.indent + form.indent + form.indent;
  const auto add = [&](const char* name, const std::string& value) {
    // pugixml puts no line breaks around an element's text, so they are made part of the value.
    // With an indent of two spaces, idNo stands behind six spaces, its value behind eight.
    const std::string text = form.indent.empty() ? value : "\n" + depth + form.indent + value + "\n" + depth;
    people.append_child(name).text() = text.c_str();
  };
  add("idType", "01");
  add("idNo", id_number);
  std::ostringstream text;
  const unsigned int layout = form.indent.empty() ? pugi::format_raw : pugi::format_indent;
  reply.save(text, form.indent.c_str(), layout | pugi::format_no_declaration);
  return text.str();
}

}  // namespace

std::string HealthCodeService::Handle(std::string_view url, std::string_view operation,
                                      std::string_view request) const {
  if (url != kUrl) {
    throw Error(kUnspecifiedFailure, u"WSDLReader:Loading of the WSDL file failed", u"WSDLReader");
  }
  if (operation != "verify") return "0|不支持的业务类型";

  pugi::xml_document document;
  if (!LoadStrictXml(request, document)) return "0|请求不是有效的XML";
  // OnlyText gives an empty text for a node that is missing, repeated or empty, so all three share
  // one reason.
  for (const char* path : {"/IN/med/medKs", "/IN/med/channelCode", "/IN/med/medStepCode", "/IN/ecContent"}) {
    if (OnlyText(document, path).empty()) return std::string("0|请求节点缺失或重复：") + path;
  }
  const auto owner = owners_.find(OnlyText(document, "/IN/ecContent"));
  return owner == owners_.end() ? "0|电子健康码无效" : "1|" + OwnerDocument(owner->second, form_);
}

}  // namespace brellin::standin
