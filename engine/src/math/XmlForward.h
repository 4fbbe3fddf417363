#pragma once
// Forward declarations of the two XML parsers' node types, so the value types
// can offer XML constructors without pulling the parsers into every user.

namespace rapidxml {
template <class Ch> class xml_node;
} // namespace rapidxml

class TiXmlElement;
