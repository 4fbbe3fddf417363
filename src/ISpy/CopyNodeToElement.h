#pragma once
// Copies an element of the fast reader into a TinyXML element, so that the
// developer editor can change and save what a level file holds.
#include "Core/XmlUtils.h"

// The target loses its children and takes the source's attributes (same
// names replaced, others kept) and child elements, recursively, in order.
void CopyNodeToElement(const Core::XmlNode* source, TiXmlNode* target);
