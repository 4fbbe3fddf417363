#pragma once
// A sliding panel that can be told to take no mouse input at all.
#include "Shop/SlidingPanel.h"

class IgnoreMousePanel : public SlidingPanel
{
public:
    // The panel's element, and "ignoreMouse" "true" to start deaf.
    IgnoreMousePanel(GUI::Widget* owner, const Core::XmlNode* element);

    bool MouseDown(const IPoint& point);
    void MouseUp(const IPoint& point);
    void MouseMove(const IPoint& point, bool* flag);

    bool ignoreMouse = false;
};
