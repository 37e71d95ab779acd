#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace brellin::standin {

// Loads UTF-8 text with its blanks. False for a DOCTYPE, and for much that is not well-formed though pugixml
// lets it pass: several roots, text outside the root, a bare "&", an unknown entity, a forbidden character.
bool LoadStrictXml(std::string_view xml, pugi::xml_document& document);

// All the text within a node, as XPath's string() gives it.
std::string XmlText(const pugi::xpath_node& node);

}  // namespace brellin::standin
