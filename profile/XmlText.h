#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// The few operations every reader of the catalogue and the data documents shares. Failures throw
// ParseError, placed at the node they met when there is one.
namespace game {
class ParseError;
}

namespace game::xml {

// Bounds a document must keep to be read at all, so no text, however hostile, can exhaust the
// stack or memory of a reader. The shipped documents stay far below both.
constexpr std::size_t kMaxDocumentBytes = std::size_t{1} << 20;
constexpr int kMaxDepth = 32;

// Comments are kept as nodes: the readers count every child node of a list as an entry. A text
// longer than kMaxDocumentBytes or nested deeper than kMaxDepth elements is refused; a text that
// does not parse is refused naming the line where it stops.
pugi::xml_document parse(std::string_view text);

// The line (from 1) of the byte at `offset` in `text`, for a message a person can act on.
int lineAt(std::string_view text, std::ptrdiff_t offset);

// The document's last top-level node, its root (an XML declaration may come before it).
pugi::xml_node root(const pugi::xml_document& document);

// The concatenated text of every text node below `node`, unchanged (no trimming).
std::string innerText(pugi::xml_node node);

// A decimal integer: optional sign, white space around it allowed, nothing else.
int parseInt(std::string_view text);
// A decimal number with '.' as the decimal point whatever the locale; finite values only.
float parseFloat(std::string_view text);

// The inner text of `node` as a number; the error names the element and is placed at it.
int intOf(pugi::xml_node node);
float floatOf(pugi::xml_node node);
// The number in the child `name` of `parent`; a missing child is an error placed at `parent`.
int intOf(pugi::xml_node parent, const char* name);

// Throws a ParseError with `what`, placed at `node`.
[[noreturn]] void fail(pugi::xml_node node, const std::string& what);

// The message of `error` for a person: "line 12: " and its reason when it is placed in `text`.
std::string located(std::string_view text, const ParseError& error);

}  // namespace game::xml
