#include "Interface/CheckList.h"

#include <cstring>

#include "Core/Log.h"
#include "Core/ScriptCall.h"
#include "GUI/ButtonXml.h"
#include "Interface/WidgetXml.h"
#include "People/MessageValues.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Color.h"
#include "math/IRect.h"

namespace {

// The dark panel under the items.
const IRect kPanel(0, 0, 800, 600);
constexpr int kPanelAlpha = 140;
// A label stands this far right of and below its column's point.
constexpr int kLabelDx = 20;
constexpr int kLabelDy = -10;

} // namespace

CheckList::CheckList(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_)
{
    readItems(element);
}

CheckList::CheckList(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_)
{
    readItems(element);
}

CheckList::~CheckList() = default;

template <class Node>
void CheckList::readItems(const Node* element)
{
    namespace xml = GUI::xml;
    if (!element)
        return;
    script = xml::str(element, "script");
    for (const Node* child = xml::firstElement(element); child; child = xml::nextElement(child)) {
        if (std::strcmp(xml::name(child), "item") != 0)
            continue;
        if (!xml::has(child, "value")) {
            Core::LogError(Interface::DescribeWidget(element, "check list", name) +
                           ": an \"item\" without \"value\" is left out");
            continue;
        }
        items.push_back(Item{xml::str(child, "value"), xml::str(child, "dop")});
    }
}

std::string CheckList::Label(const Item& item)
{
    return item.dop.empty() ? item.value : item.value + "(" + item.dop + ")";
}

void CheckList::AcceptMessage(const Message& message)
{
    if (message.is("SwitchMode")) {
        shown = !shown;
    } else if (message.is("Clear")) {
        items.clear();
    } else if (message.is("AddItem")) {
        items.push_back(Item{message.getData(), MessageValues::String(message, "dop")});
    }
}

Message CheckList::QueryState(const Message& query)
{
    if (query.is("Check"))
        return Message(shown ? "showed" : "non");
    return Message();
}

void CheckList::MouseMove(IPoint point)
{
    // The drawing's layout read backwards: columns of 22 from the left,
    // rows of 20 down from the top, the skipped items counted in.
    hover = ((point.x - kLeft) / kColumnWidth) * kColumnItems + scroll + (kColumnItems - 1) -
            (point.y - kBottom) / kRowHeight;
}

bool CheckList::MouseDown(IPoint)
{
    if (!shown)
        return false;
    if (hover >= 0 && hover < int(items.size())) {
        shown = false;
        // Only ever called by name as a global function; an empty or
        // unknown name fails and is logged by the call.
        ScriptCall(script, items[std::size_t(hover)].value);
    }
    return true;
}

void CheckList::MouseWheel(int steps)
{
    if (!shown)
        return;
    scroll -= 10 * steps;
    if (scroll < 0)
        scroll = 0;
}

void CheckList::Draw()
{
    if (!shown || !Render::device)
        return;
    Render::device->EnableTexturing(false);
    Render::PushColor(Color(0, 0, 0, kPanelAlpha));
    Render::DrawRect(kPanel);
    Render::PopColor();
    Render::device->EnableTexturing(true);

    Render::SetCurrentFont("arial");
    int x = kLeft;
    int y = kTop;
    int row = 0;
    int skip = scroll;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (skip >= 1) {
            --skip;
            continue;
        }
        const std::string label = Label(items[i]);
        Render::PrintStringAt(x + kLabelDx, y + kLabelDy, label, 1.0f, 0, true, false);
        if (int(i) == hover) {
            Render::device->SetBlendMode(2);
            Render::PrintStringAt(x + kLabelDx, y + kLabelDy, label, 1.0f, 0, true, false);
            Render::device->SetBlendMode(0);
        }
        // A column holds 22 items (550 down to 130), as the hover counts
        // them: a 23rd at 110 would be hovered as the next column's first.
        y -= kRowHeight;
        if (++row == kColumnItems) {
            row = 0;
            y = kTop;
            x += kColumnWidth;
        }
    }
}
