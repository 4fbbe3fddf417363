/*
 * Keeps a list of text items, shows a window of them as evenly spaced rows, and scrolls that
 * window one row at a time. Messages change the items and the selection, and a scroll message
 * hands a controller to the controller manager. While it runs, the controller writes an offset and
 * a fade into the list for drawing, and the window itself moves when the step lands. The selection
 * is stored relative to the top row, so the selected item's index is top plus current, and code
 * that moves one must adjust the other. One pulse controller, shared by the lists, drives the glow
 * on the selected row.
 */
#include "GUI/TextList.h"

#include "Core/ControllerManager.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/MessageManager.h"
#include "Core/XmlUtils.h"
#include "GUI/WidgetReports.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/MathUtils.h"

#include <algorithm>

namespace {
// Null until some list receives "Set", and null again once the controller is destroyed, so readers
// must test it.
ActiveTextListItemController* thePulse = nullptr;
}

ActiveTextListItemController::ActiveTextListItemController() : IController("ActiveTextListItemController") {}

ActiveTextListItemController::~ActiveTextListItemController()
{
    // The lists read the pulse through this pointer while drawing.
    if (thePulse == this)
        thePulse = nullptr;
}

void ActiveTextListItemController::Update(float dt)
{
    // At 1.4 per second, one rise or one fall takes about 0.71 seconds.
    phase += 1.4f * dt;
    if (phase >= 1.0f) {
        rising = !rising;
        // Subtracting instead of zeroing keeps the overshoot: 1.02 becomes 0.02, so the rhythm
        // does not drift with the frame rate.
        phase -= 1.0f;
    }
    const float e = ease(phase, 0.3f, 0.3f);
    // Each half starts from the value at which the other ended, so the brightness does not jump
    // when the direction turns.
    const float from = rising ? 0.0f : 255.0f;
    const float to = rising ? 255.0f : 0.0f;
    pulse = int(from + (to - from) * e);
}

namespace GUI {

ActiveTextListItemController* ActiveTextListPulse() { return thePulse; }

TextList::ScrollTextController::ScrollTextController(TextList* list_, bool towardsEnd_)
    : IController("ScrollTextController"), list(list_), towardsEnd(towardsEnd_)
{
    // Set here, not in the first Update, so a second scroll message arriving in the same frame is
    // already refused.
    list->scrolling = true;
    list->scroller = this;
}

TextList::ScrollTextController::~ScrollTextController()
{
    // Deleted before its end (the manager cleared): the step lands at once,
    // so the list is not left scrolling for ever.
    if (list)
        land();
}

void TextList::ScrollTextController::Update(float dt)
{
    if (!list)
        return;
    int offset = int(elapsed / duration * float(list->step));
    // Drawing takes an offset of 0 to mean no scroll, so even the first frame, with no time
    // elapsed, has to give at least 1.
    if (offset < 1)
        offset = 1;
    list->scrollFade = int(elapsed / duration * 255.0f);
    // Positive moves the rows up, towards later items; negative moves them down. With a step of
    // 30, half the duration gives 15 or -15.
    list->scrollOffset = towardsEnd ? offset : -offset;
    elapsed += dt;
}

// Asking also completes the step: once the time is up, this call commits the new window position
// before it answers true.
bool TextList::ScrollTextController::isFinished()
{
    if (!list)
        return true;
    if (duration > elapsed)
        return false;
    land();
    return true;
}

void TextList::ScrollTextController::land()
{
    TextList* l = list;
    // Cleared before anything else so that the destructor, which runs after a normal finish, does
    // not land the same step twice.
    list = nullptr;
    l->scroller = nullptr;
    l->scrollOffset = 0;
    if (towardsEnd) {
        l->top += 1;
        // The same item stays selected: top 2 and current 0 become top 3 and current -1, still
        // index 2. Current may therefore lie outside the visible rows, and then no row is
        // highlighted.
        l->current -= 1;
    } else {
        // No change to current here, because the "ScrollUp" message already added 1 to it when the
        // step began.
        l->top -= 1;
    }
    l->scrolling = false;
    l->updateButtons();
}

TextList::TextList(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    freeze = true;
    if (!element)
        return;
    // Clamped to what a screen can use, so row positions stay in range.
    if (Core::HasAttr(element, "width"))
        width = math::ClampCoordinate(Core::GetIntAttr(element, "width"));
    if (Core::HasAttr(element, "step"))
        step = math::ClampCoordinate(Core::GetIntAttr(element, "step"));
    if (Core::HasAttr(element, "numOfItems"))
        rows = math::ClampCoordinate(Core::GetIntAttr(element, "numOfItems"));
    for (const Core::XmlNode* child = element->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string tag = child->name();
        if (tag == "items") {
            // The text is copied by its explicit length, and an item without text adds no row.
            for (const Core::XmlNode* item = child->first_node("item"); item; item = item->next_sibling("item"))
                if (const Core::XmlNode* content = item->first_node())
                    if (content->value_size() > 0)
                        items.emplace_back(content->value(), content->value_size());
        } else if (tag == "font") {
            if (Core::HasAttr(child, "normal"))
                normalFont = Core::GetStringAttr(child, "normal");
            if (Core::HasAttr(child, "active"))
                activeFont = Core::GetStringAttr(child, "active");
        } else if (tag == "buttonScrollUp") {
            scrollUpButton = child->value();
        } else if (tag == "buttonScrollDown") {
            scrollDownButton = child->value();
        }
    }
}

TextList::~TextList()
{
    // The manager still runs the step; it ends at its next look.
    if (scroller)
        scroller->list = nullptr;
}

// The row is centred on position.x, and its y is the lower edge, since y grows upwards.
IRect TextList::rowRect(int row) const
{
    return IRect(position.x - width / 2, rowY(row), width, step);
}

int TextList::rowY(long long row) const
{
    // Row and step both come from the file: their product may leave the int.
    return math::ClampCoordinate(position.y - row * step);
}

// Selects the item under the point and returns true; a miss leaves the selection as it was.
bool TextList::MouseDown(IPoint point)
{
    Widget::MouseDown(point);
    // A press on a row without an item is refused like a miss: rows past the
    // first empty one need no look.
    const long long rowsToTest = std::min<long long>(rows, std::max(itemCount() - top, 0) + 1LL);
    for (int r = 0; r < rowsToTest; ++r) {
        const IRect rr = rowRect(r);
        // Edges inclusive on both sides.
        if (point.x >= rr.x && point.x <= position.x + width / 2 && point.y >= rr.y && point.y <= rr.y + step - 1) {
            if (top + r >= itemCount())
                return false;
            current = r;
            return true;
        }
    }
    return false;
}

void TextList::MouseDoubleClick(IPoint point)
{
    if (MouseDown(point))
        QueueReport(*this, "DoubleClick");
}

// Selects the first item with this text and moves the window so that it shows; an unknown text
// changes nothing.
void TextList::selectItem(const std::string& item)
{
    for (int n = 0; n < itemCount(); ++n) {
        if (items[size_t(n)] != item)
            continue;
        // The item goes on the bottom row if enough items precede it. With 5 rows, item 7 gives
        // top 3 and current 4, while item 2 would give top -2, so top becomes 0 and current 2.
        top = n - rows + 1;
        current = rows - 1;
        if (top < 0) {
            top = 0;
            current = n;
        }
        return;
    }
}

void TextList::selectAfterRemoval(int removedIndex)
{
    if (items.empty()) {
        top = 0;
        current = 0;
        return;
    }
    // The item that moved into the gap is selected, or the new last item when the removed one was
    // at the end.
    const int next = removedIndex < itemCount() ? removedIndex : itemCount() - 1;
    selectItem(items[size_t(next)]);
}

void TextList::tellButton(const std::string& buttonName, bool on)
{
    if (buttonName.empty())
        return;
    // A name that does not resolve is skipped: the layer or the button may
    // not exist in every screen that shows the list.
    if (layerName.empty() || !Core::guiManager.hasLayer(layerName))
        return;
    Layer* layer = Core::guiManager.getLayer(layerName);
    Widget* button = layer ? layer->getWidget(buttonName) : nullptr;
    if (button)
        button->AcceptMessage(Message("Active", on ? 1 : 0));
}

void TextList::updateButtons()
{
    // With 8 items and 5 rows, scrolling down is possible while top is 0 to 2.
    tellButton(scrollDownButton, top < itemCount() - rows);
    tellButton(scrollUpButton, top > 0);
}

void TextList::AcceptMessage(const Message& message)
{
    const std::string data = message.getData();
    if (message.is("ScrollUp")) {
        if (top >= 1 && !scrolling) {
            // Drawing an upward scroll starts one item earlier, so the selected item sits one row
            // further down for the whole step.
            current += 1;
            Core::controllerManager.addController(new ScrollTextController(this, false));
            updateButtons();
        }
    } else if (message.is("ScrollDown")) {
        if (top < itemCount() - rows && !scrolling) {
            Core::controllerManager.addController(new ScrollTextController(this, true));
            updateButtons();
        }
    } else if (message.is("UpdateButtons")) {
        updateButtons();
    } else if (message.is("Add")) {
        items.push_back(data);
        updateButtons();
    } else if (message.is("UpdateCurrentItem")) {
        const int index = top + current;
        if (index >= 0 && index < itemCount())
            items[size_t(index)] = data;
    } else if (message.is("Set")) {
        // Created on first use, and again if the manager has deleted the earlier one.
        if (!thePulse) {
            thePulse = new ActiveTextListItemController;
            Core::controllerManager.addController(thePulse);
        }
        selectItem(data);
        updateButtons();
    } else if (message.is("Clear")) {
        items.clear();
        top = 0;
        current = 0;
    } else if (message.is("DeleteFromIndex")) {
        const int index = message.getIntegerParam();
        if (index >= 0 && index < itemCount()) {
            items.erase(items.begin() + index);
            selectAfterRemoval(index);
        }
    } else if (message.is("Delete")) {
        for (int n = 0; n < itemCount(); ++n) {
            if (items[size_t(n)] == data) {
                items.erase(items.begin() + n);
                selectAfterRemoval(n);
                // Only the first match is removed; later duplicates stay.
                break;
            }
        }
        updateButtons();
    }
}

Message TextList::QueryState(const Message& message)
{
    if (message.is("CurrentItem")) {
        const int index = top + current;
        return Message(name, index >= 0 && index < itemCount() ? items[size_t(index)] : std::string());
    }
    if (message.is("CurrentIndex")) {
        Message answer;
        // Counts from 0 over the whole list, not the visible rows; -1 means the list is empty.
        answer.setIntegerParam(items.empty() ? -1 : top + current);
        return answer;
    }
    return Message();
}

// Draws the visible rows, plus one extra during a scroll so that one row can leave while another
// enters.
void TextList::Draw()
{
    int first = top;
    int count = rows;
    int rowShift = 0;
    if (scrollOffset > 0) {
        count = rows + 1;
    } else if (scrollOffset < 0) {
        count = rows + 1;
        first = top - 1;
        rowShift = step; // the extra row sits one row above the top row
    }
    Render::RenderDeviceInterface* device = Render::device;
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        if (index < 0)
            continue;
        if (index >= itemCount())
            break;
        const std::string& item = items[size_t(index)];
        // Halfway through an upward step of 30 with position.y 400, the entering row is at 400 -
        // 15 + 30 = 415, and it reaches 400 as the step ends.
        const int y = rowY(i) + scrollOffset + rowShift;
        Render::SetCurrentFont(normalFont);
        Render::PushColor(color);
        float a = 1.0f;
        // The row leaving the window fades out while the one entering at the other end fades in;
        // the rows between stay opaque.
        if (scrollOffset != 0) {
            const float f = float(scrollFade) / 255.0f;
            const bool firstRow = i == 0;
            const bool lastRow = i == count - 1;
            if (scrollOffset > 0) {
                if (firstRow)
                    a = 1.0f - f;
                else if (lastRow)
                    a = f;
            } else {
                if (firstRow)
                    a = f;
                else if (lastRow)
                    a = 1.0f - f;
            }
        }
        if (i == current)
            Render::SetCurrentFont(activeFont);
        Render::PushAlpha(a);
        Render::PrintString(IPoint(position.x, y), item, 1.0f, 2, false, false);
        Render::PopAlpha();
        if (i == current && thePulse) {
            // The selected text is drawn a second time over itself, with the pulse scaled by the
            // list colour's own alpha so that a faint list glows faintly too.
            Render::PushAlpha(float(int(float(color.alpha) / 255.0f * float(thePulse->pulse))) / 255.0f);
            if (device)
                device->SetBlendMode(2);
            Render::PrintString(IPoint(position.x, y), item, 1.0f, 2, false, false);
            if (device)
                device->SetBlendMode(0);
            Render::PopAlpha();
        }
        Render::PopColor();
    }
}

} // namespace GUI
