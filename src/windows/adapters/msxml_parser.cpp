#include "windows/adapters/msxml_parser.h"

#include <utility>

#include "windows/base/object.h"

namespace brellin::win {
namespace {

class MsxmlDocument final : public XmlDocument {
 public:
  explicit MsxmlDocument(Object document) : document_(std::move(document)) {}

  std::optional<Text> SelectText(TextView path) override {
    const Object node(document_.Call(u"selectSingleNode", {path}));
    if (!node) return std::nullopt;
    return node.Get(u"text").ToText();
  }

 private:
  Object document_;
};

// Wine's MSXML ignores ProhibitDTD and expands entities while it loads, so a DOCTYPE must not even reach it.
// Only comments and processing instructions can stand before one.
bool HasDoctype(TextView xml) {
  for (size_t at = xml.find(u'<'); at != TextView::npos; at = xml.find(u'<', at)) {
    const TextView markup = xml.substr(at);
    if (markup.starts_with(u"<?")) {
      at = xml.find(u"?>", at + 2);
    } else if (markup.starts_with(u"<!--")) {
      at = xml.find(u"-->", at + 4);
    } else {
      return markup.starts_with(u"<!");
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<XmlDocument> MsxmlParser::Parse(TextView xml) {
  // MSXML would take a NUL for the end of the text.
  if (xml.find(u'\0') != TextView::npos || HasDoctype(xml)) return nullptr;

  Object document = Object::Create(u"Msxml2.DOMDocument.6.0");
  document.Put(u"preserveWhiteSpace", {true});
  document.Put(u"resolveExternals", {false});
  document.Put(u"validateOnParse", {false});
  document.Call(u"setProperty", {u"ProhibitDTD", true});
  document.Call(u"setProperty", {u"SelectionLanguage", u"XPath"});
  if (!document.Call(u"loadXML", {xml}).ToBool()) return nullptr;
  return std::make_unique<MsxmlDocument>(std::move(document));
}

}  // namespace brellin::win
