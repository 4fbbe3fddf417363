#pragma once
// Whether a customer may ask for the item a level element describes: it has
// a name, as a "text0" or "text1" child or a non-empty "name" attribute.
#include "Core/XmlUtils.h"

bool IsFindableItemNode(const Core::XmlNode* element);
