#pragma once
// What the engine's widget kinds share when they tell the world about the
// mouse: a report queued for the layer's handler, a named sample played and
// the cursor put back to its normal look.
#include <string>

namespace GUI {

class Widget;

// Publisher = the widget's name, data = the event word.
void QueueReport(const Widget& widget, const std::string& data);
// Nothing for an empty name.
void PlayWidgetSample(const std::string& name);
// Only the engine cursor has a normal look to go back to; other cursor
// handlers are not told.
void SetCursorNormal();
void SetCursorActive();
void SetCursorPressed();
// The same, but an engine cursor already showing its active or pressed
// picture keeps it; other cursor handlers are always told.
void SetCursorActiveUnlessClickShown();
void SetCursorPressedUnlessClickShown();

} // namespace GUI
