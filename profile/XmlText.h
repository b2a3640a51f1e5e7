#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

// The few operations every reader of the catalogue and the data documents shares. Failures throw
// ParseError.
namespace game::xml {

// Comments are kept as nodes: the readers count every child node of a list as an entry.
pugi::xml_document parse(std::string_view text);

// The document's last top-level node, its root (an XML declaration may come before it).
pugi::xml_node root(const pugi::xml_document& document);

// The concatenated text of every text node below `node`, unchanged (no trimming).
std::string innerText(pugi::xml_node node);

// A decimal integer: optional sign, white space around it allowed, nothing else.
int parseInt(std::string_view text);
// A decimal number with '.' as the decimal point whatever the locale; finite values only.
float parseFloat(std::string_view text);

// The inner text of `node` as a number; the error names the element.
int intOf(pugi::xml_node node);
float floatOf(pugi::xml_node node);

}  // namespace game::xml
