/*
 * Shows a window of rows, first to last, over a list of texts and keeps one of them current.
 * Messages add, select, scroll, delete and rename rows, and most of them then refresh the two
 * arrow buttons through updateButtons. A scroll moves first and last at once and sets scrolling to
 * 1 for up or 2 for down; Update then turns the elapsed time into an offset and two alphas, which
 * Draw uses to slide the rows into their new places. Mouse presses pick a row while the list is at
 * rest.
 */
#include "Interface/ListBox.h"

#include <algorithm>
#include <cmath>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/StringUtils.h"
#include "GUI/ButtonXml.h"
#include "Interface/WidgetXml.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

namespace {

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

} // namespace

ListBox::ListBox(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_, element)
{
    readKeys(element);
}

ListBox::ListBox(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    readKeys(element);
}

ListBox::~ListBox() = default;

// One body serves both element types the constructors accept. The fade curves are built before the
// null check, so a box without an element has them too.
template <class Node>
void ListBox::readKeys(const Node* element)
{
    namespace xml = GUI::xml;
    // Rows fade in late and out early as they slide.
    fadeIn.addKey(0.0f, 0.0f);
    // The incoming row stays hidden for the first 60 percent of the slide, and the outgoing one is
    // gone after 40 percent, so the two do not show together.
    fadeIn.addKey(0.6f, 0.0f);
    fadeIn.addKey(1.0f, 1.0f);
    fadeIn.CalculateGradient(false);
    fadeOut.addKey(0.0f, 1.0f);
    fadeOut.addKey(0.4f, 0.0f);
    fadeOut.addKey(1.0f, 0.0f);
    fadeOut.CalculateGradient(false);
    if (!element)
        return;
    if (const Node* buttons = xml::child(element, "buttons")) {
        upName = xml::str(buttons, "up");
        downName = xml::str(buttons, "down");
    }
    if (const Node* fonts = xml::child(element, "font")) {
        normalFont = xml::str(fonts, "normal");
        activeFont = xml::str(fonts, "active");
    } else {
        Core::LogError(Interface::DescribeWidget(element, "list box", name) +
                       " has no \"font\" element: its rows are not drawn");
    }
    // The check keeps the member's default when the attribute is absent.
    if (xml::has(element, "width"))
        width = Core::StrToInt(xml::str(element, "width"));
    if (xml::has(element, "step"))
        step = Core::StrToInt(xml::str(element, "step"));
    if (xml::has(element, "numOfItems"))
        rows = Core::StrToInt(xml::str(element, "numOfItems"));
    if (xml::has(element, "changeTime"))
        changeTime = Core::StrToFloat(xml::str(element, "changeTime"));
    if (const Node* glow = xml::child(element, "glow")) {
        if (xml::has(glow, "maxAlpha"))
            maxAlpha = xml::number(glow, "maxAlpha");
        if (xml::has(glow, "minAlpha"))
            minAlpha = xml::number(glow, "minAlpha");
        if (xml::has(glow, "frequency"))
            glowFrequency = xml::number(glow, "frequency");
    }
}

// Makes the first row with this text current and moves the window just far enough to show it. With
// 10 items, 5 rows and a window of 0 to 4, selecting index 7 gives first 3 and last 7. An unknown
// text leaves current equal to the item count, which stands for no current row.
void ListBox::select(const std::string& text)
{
    const int count = ItemCount();
    current = int(std::find(items.begin(), items.end(), text) - items.begin());
    if (current < count) {
        if (current < first)
            first = current;
        else if (current > last)
            first = std::max(0, current - rows + 1);
    }
    // A list shorter than the window ends at its last item; an empty one gives -1.
    last = std::min(first + rows - 1, count - 1);
}

void ListBox::updateButtons()
{
    // Looked up on use and tried again on later calls until at least one button is found.
    if (!upButton && !downButton && !layerName.empty() && (!upName.empty() || !downName.empty())) {
        if (Layer* layer = Core::guiManager.getLayer(layerName)) {
            upButton = layer->getWidget(upName);
            downButton = layer->getWidget(downName);
        }
    }
    const int count = ItemCount();
    const bool allFit = rows >= count;
    // The buttons follow the current row, not the window: with 10 items in 5 rows and row 0
    // current, up gets 0 and down gets 1.
    const int upOn = !allFit && current != 0 ? 1 : 0;
    const int downOn = !allFit && current < count - 1 ? 1 : 0;
    if (upButton)
        upButton->AcceptMessage(Message("Active", upOn));
    if (downButton)
        downButton->AcceptMessage(Message("Active", downOn));
}

void ListBox::AcceptMessage(const Message& message)
{
    const std::string text = message.getData();
    if (message.is("Add")) {
        // Just the list grows here; first and last stay as they are, so the new row need not be in
        // view.
        items.push_back(text);
        updateButtons();
    } else if (message.is("Set")) {
        select(text);
        updateButtons();
    } else if (message.is("ScrollDown")) {
        // A request during a running scroll, or with no row below, changes nothing but still
        // refreshes the buttons.
        if (scrolling == 0 && last + 1 < ItemCount()) {
            scrolling = 2;
            ++first;
            ++last;
            // Keeps the current row inside the window: when first goes from 2 to 3, a current row
            // 2 becomes 3. Scrolling up does the same with last.
            current = std::max(current, first);
        }
        updateButtons();
    } else if (message.is("ScrollUp")) {
        if (scrolling == 0 && first > 0) {
            scrolling = 1;
            --first;
            --last;
            current = std::min(current, last);
        }
        updateButtons();
    } else if (message.is("Delete")) {
        // Another row that was current stays current, wherever it moves to.
        const bool hadCurrent = current >= 0 && current < ItemCount();
        const std::string kept = hadCurrent && items[std::size_t(current)] != text ? items[std::size_t(current)] : "";
        // Removes every row with this text, not just one.
        items.erase(std::remove(items.begin(), items.end(), text), items.end());
        const int count = ItemCount();
        if (last >= count) {
            --last;
            first = std::max(0, first - 1);
            current = std::min(current, last);
        }
        // Deleting the last of five rows while it is current makes row 3 current. An emptied list
        // gives 0, which is no valid row, so readers compare current with the item count.
        current = std::max(0, std::min(current, count - 1));
        // Selecting again also refits the window to the shorter list.
        if (!kept.empty())
            select(kept);
        else if (count > 0)
            select(items[std::size_t(current)]);
        updateButtons();
    } else if (message.is("Rename")) {
        const VariableSet& vars = message.getVariables();
        // Both names are checked first, because a typed read of a missing key throws.
        if (!vars.findName("oldItem") || !vars.findName("newItem")) {
            Core::LogError("List box \"" + name + "\": \"Rename\" needs the variables \"oldItem\" and \"newItem\"");
            return;
        }
        VariableSet names = vars;
        const std::string oldItem = names.getString("oldItem");
        const std::string newItem = names.getString("newItem");
        // Renames all rows equal to the old text; current is an index and so stays on its row.
        std::replace(items.begin(), items.end(), oldItem, newItem);
    }
}

Message ListBox::QueryState(const Message& message)
{
    if (message.is("size"))
        return Message(ItemCount());
    if (message.is("CurrentItem")) {
        // No current row (an empty list, or a "Set" of an unknown text)
        // answers empty data.
        const bool valid = current >= 0 && current < ItemCount();
        return Message(name, valid ? items[std::size_t(current)] : std::string());
    }
    return Message();
}

void ListBox::Update(float dt)
{
    glowClock += dt;
    if (scrolling == 0)
        return;
    scrollClock += dt;
    // Ends the slide. The window was moved when the scroll began, so a zero offset puts the rows
    // exactly where they belong.
    if (scrollClock > changeTime) {
        scrollClock = 0.0f;
        offset = 0.0f;
        scrolling = 0;
        return;
    }
    const float t = scrollClock / changeTime;
    if (scrolling == 1) {
        // Scrolling up starts one step high and sinks to 0, scrolling down rises from 0 to one
        // step. With a step of 30, a quarter of the way gives 22.5 and 7.5.
        offset = float(step) * (1.0f - t);
        // Clamped because a smoothed curve can swing past its keys.
        alphaFrom = clamp01(fadeIn.getValue(t));
        alphaTo = clamp01(fadeOut.getValue(t));
    } else {
        offset = float(step) * t;
        // The roles swap: scrolling down, the top row leaves and the bottom row comes in.
        alphaFrom = clamp01(fadeOut.getValue(t));
        alphaTo = clamp01(fadeIn.getValue(t));
    }
}

float ListBox::glowAlpha() const
{
    // Maps the sine from -1..1 onto minAlpha..maxAlpha: with 0.2 and 0.8 the glow starts at 0.5
    // and swings between the two.
    return clamp01(minAlpha + (maxAlpha - minAlpha) * (std::sin(glowFrequency * glowClock) + 1.0f) / 2.0f);
}

void ListBox::drawRow(int index, IPoint at, float opacity, bool glow)
{
    // Draw may pass indexes outside the list, for instance when last lies beyond its end; those
    // rows are skipped here.
    if (index < 0 || index >= ItemCount() || normalFont.empty())
        return;
    const std::string& text = items[std::size_t(index)];
    const bool isCurrent = index == current;
    Render::PushAlpha(opacity);
    Render::SetCurrentFont(isCurrent ? activeFont : normalFont);
    Render::PrintString(at, text, 1.0f, 2, false, false);
    // The glow is a second print of the same text on top of the first; the blend mode is set back
    // to 0 for whatever is drawn next.
    if (isCurrent && glow) {
        Render::PushAlpha(glowAlpha());
        if (Render::device)
            Render::device->SetBlendMode(2);
        Render::PrintString(at, text, 1.0f, 2, false, false);
        if (Render::device)
            Render::device->SetBlendMode(0);
        Render::PopAlpha();
    }
    Render::PopAlpha();
}

void ListBox::Draw()
{
    if (scrolling == 0) {
        for (int i = first; i <= last; ++i)
            drawRow(i, IPoint(position.x, position.y - (i - first) * step), 1.0f, true);
        return;
    }
    // The row sliding out and the row sliding in are drawn one beyond the view.
    const int from = scrolling == 1 ? first : first - 1;
    const int to = scrolling == 1 ? last + 1 : last;
    const bool glow = minAlpha != 0.0f || maxAlpha != 0.0f;
    Render::RenderDeviceInterface* device = Render::device;
    if (device) {
        device->PushMatrix();
        device->Translate(math::Vector3(0.0f, offset, 0.0f));
    }
    for (int i = from; i <= to; ++i) {
        const float opacity = i == from ? alphaFrom : i == to ? alphaTo : 1.0f;
        drawRow(i, IPoint(position.x, position.y - (i - from) * step), opacity, glow);
    }
    if (device)
        device->PopMatrix();
}

bool ListBox::MouseDown(IPoint point)
{
    // During a slide the rows are drawn shifted, and the boxes below would not match them.
    if (scrolling != 0)
        return false;
    for (int i = first; i <= last; ++i) {
        // Each box is centred on its row, and the height of step - 1 keeps neighbours apart: with
        // position.y 300 and step 30 the first box starts at 285, the second at 255 with height
        // 29.
        const IRect row(position.x - width / 2, position.y - step / 2 - (i - first) * step, width, step - 1);
        if (i >= 0 && i < ItemCount() && row.Contains(point)) {
            current = i;
            return true;
        }
    }
    return false;
}

void ListBox::MouseDoubleClick(IPoint point)
{
    // The press makes the row current before the message is put, so a receiver can ask for
    // "CurrentItem". A double click beside the rows or during a slide sends nothing.
    if (MouseDown(point))
        Core::messageManager.putMessage(Message(name, "DoubleClick"));
}
