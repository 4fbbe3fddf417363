/*
 * Sends widget feedback out by three routes: messages through the global message manager, samples
 * started unlooped on the sound manager, and looks set on the process-wide cursor handler. The
 * handler is looked up afresh on each call, and with none set the cursor calls do nothing.
 */
#include "GUI/WidgetReports.h"

#include "Core/Cursor.h"
#include "Core/MessageManager.h"
#include "GUI/Widget.h"
#include "MM/Manager.h"

namespace GUI {

void QueueReport(const Widget& widget, const std::string& data)
{
    Core::messageManager.putMessage(Message(widget.name, data));
}

void PlayWidgetSample(const std::string& name)
{
    if (!name.empty())
        MM::Manager::Instance().PlaySample(name, false);
}

void SetCursorNormal()
{
    if (auto* engineCursor = dynamic_cast<Core::Cursor*>(Widget::cursorHandler()))
        engineCursor->SetNormal();
}

void SetCursorActive()
{
    if (Core::CursorHandler* handler = Widget::cursorHandler())
        handler->SetActive();
}

void SetCursorPressed()
{
    if (Core::CursorHandler* handler = Widget::cursorHandler())
        handler->SetPressed();
}

namespace {

bool engineCursorShowsClick()
{
    // A null handler or one of another type gives null here, so the answer is false.
    auto* engineCursor = dynamic_cast<Core::Cursor*>(Widget::cursorHandler());
    return engineCursor && engineCursor->isActiveOrPressed();
}

} // namespace

void SetCursorActiveUnlessClickShown()
{
    if (!engineCursorShowsClick())
        SetCursorActive();
}

void SetCursorPressedUnlessClickShown()
{
    if (!engineCursorShowsClick())
        SetCursorPressed();
}

} // namespace GUI
