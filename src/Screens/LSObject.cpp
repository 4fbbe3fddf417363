#include "Screens/LSObject.h"

LSObject::LSObject(const Core::XmlNode* element)
    : bound(element ? Core::GetFloatAttrOr(element, "bound", 0.0f) : 0.0f)
{
}

LSObject::LSObject(float bound_) : bound(bound_) {}

LSObject::~LSObject() = default;

void LSObject::TrackMouse(const IPoint&) {}

void LSObject::OnMessage(const Message&) {}
