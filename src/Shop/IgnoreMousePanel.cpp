/*
 * Passes each mouse call on to SlidingPanel unless the flag read at construction is set; a null
 * element or a value other than exactly "true" leaves the panel listening.
 */
#include "Shop/IgnoreMousePanel.h"

IgnoreMousePanel::IgnoreMousePanel(GUI::Widget* owner, const Core::XmlNode* element)
    : SlidingPanel(owner, element),
      ignoreMouse(element && Core::GetStringAttrOr(element, "ignoreMouse", "") == "true")
{
}

bool IgnoreMousePanel::MouseDown(const IPoint& point) { return !ignoreMouse && SlidingPanel::MouseDown(point); }

void IgnoreMousePanel::MouseUp(const IPoint& point)
{
    if (!ignoreMouse)
        SlidingPanel::MouseUp(point);
}

void IgnoreMousePanel::MouseMove(const IPoint& point, bool* flag)
{
    if (!ignoreMouse)
        SlidingPanel::MouseMove(point, flag);
}
