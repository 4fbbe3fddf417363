/*
 * Base behaviour of the widget tree: loading from XML, hit-testing, dragging, drawing and the
 * passing of input and time to children. A widget's position is relative to its parent, so the
 * Handle methods subtract it before they call the children, and DrawTree translates by it before
 * drawing them. The Handle and Tree methods walk the tree, while the plain ones such as MouseDown
 * and Draw are the hooks that a derived widget overrides. Position, width and height repeat what
 * rectangle holds, and hit-testing reads rectangle, so code that moves a widget has to keep them
 * in step.
 */
#include "GUI/Widget.h"

#include <tinyxml.h>

#include "Core/CursorHandler.h"
#include "Core/EffectsContainer.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/VariableSet.h"
#include "Render/Primitives.h"
#include "Render/TextTable.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"
#include "math/MathUtils.h"

namespace GUI {

namespace {

// One handler shared by all widgets and not owned here; it is null until setCursorHandler is
// called, so each use tests it.
Core::CursorHandler* theCursorHandler = nullptr;

// Variable sets name the widgets they hold by the widgets' names.
const bool namerInstalled = [] {
    // Runs as a side effect of initialising the constant, so no explicit call has to register the
    // namer.
    VariableSet::setWidgetNamer(&WidgetName);
    return true;
}();

// Attribute truth as layer files write it: only "true" and "1" are true.
bool isTrueText(const std::string& text) { return text == "true" || text == "1"; }

// The two XML readers seen through one small interface, so that both
// constructors read exactly the same keys.
const char* nodeName(const Core::XmlNode* node) { return node->name(); }
const char* nodeName(const TiXmlElement* node) { return node->Value(); }
const Core::XmlNode* firstChild(const Core::XmlNode* node) { return node->first_node(); }
const TiXmlElement* firstChild(const TiXmlElement* node) { return node->FirstChildElement(); }
const Core::XmlNode* nextSibling(const Core::XmlNode* node) { return node->next_sibling(); }
const TiXmlElement* nextSibling(const TiXmlElement* node) { return node->NextSiblingElement(); }
const Core::XmlNode* childNamed(const Core::XmlNode* node, const char* name) { return node->first_node(name); }
const TiXmlElement* childNamed(const TiXmlElement* node, const char* name) { return node->FirstChildElement(name); }
// The rapidxml calls above also return text and other nodes, which must be skipped; TinyXML's
// element calls return elements only, so its overload can say true.
bool isElement(const Core::XmlNode* node) { return node->type() == rapidxml::node_element; }
bool isElement(const TiXmlElement*) { return true; }
bool hasAttr(const Core::XmlNode* node, const char* name) { return Core::HasAttr(node, name); }
bool hasAttr(const TiXmlElement* node, const char* name) { return Core::ElemHasAttr(node, name); }
std::string stringAttr(const Core::XmlNode* node, const char* name) { return Core::GetStringAttr(node, name); }
std::string stringAttr(const TiXmlElement* node, const char* name) { return Core::ElemStringAttr(node, name); }
// Positions and sizes, clamped to what a screen can use.
int intAttr(const Core::XmlNode* node, const char* name) { return math::ClampCoordinate(Core::GetIntAttr(node, name)); }
int intAttr(const TiXmlElement* node, const char* name) { return math::ClampCoordinate(Core::ElemIntAttr(node, name)); }

} // namespace

std::string WidgetName(const Widget* widget) { return widget ? widget->name : std::string(); }

Widget::Widget(const std::string& name_) : effects(new EffectsContainer), name(name_)
{
}

Widget::Widget(const std::string& name_, const TiXmlElement* element) : effects(new EffectsContainer), name(name_)
{
    if (element)
        readXml(element);
}

Widget::Widget(const std::string& name_, const Core::XmlNode* node) : effects(new EffectsContainer), name(name_)
{
    if (node)
        readXml(node);
}

Widget::~Widget()
{
    // The widget owns its children. A child does not take itself off its parent's list when it
    // dies, so it must not be deleted elsewhere while it is still listed.
    for (Widget* child : children)
        delete child;
    children.clear();
    // Ends the widget's effects; the observer throws them away.
    delete effects;
    effects = nullptr;
}

// An attribute that is absent keeps the member's present value, while one that is present with any
// text other than "true" or "1" sets false. Child elements apply in document order, so a later
// position element works on the result of an earlier one.
template <class Node>
void Widget::readXml(const Node* node)
{
    if (hasAttr(node, "freeze"))
        freeze = isTrueText(stringAttr(node, "freeze"));
    if (hasAttr(node, "static"))
        isStatic = isTrueText(stringAttr(node, "static"));
    if (hasAttr(node, "visible"))
        visible = isTrueText(stringAttr(node, "visible"));

    for (const Node* child = firstChild(node); child; child = nextSibling(child)) {
        if (!isElement(child))
            continue;
        const std::string tag = nodeName(child);
        if (tag == "position") {
            applyPositionElement(IPoint(intAttr(child, "x"), intAttr(child, "y")), hasAttr(child, "width"),
                                 intAttr(child, "width"), hasAttr(child, "height"), intAttr(child, "height"));
        } else if (tag == "input_mask") {
            // Without a texture the widget keeps hit-testing by its rectangle.
            if (const Node* texture = childNamed(child, "texture"))
                inputMask = Core::ResourceManagerImpl::Instance().GetTexture(stringAttr(texture, "name"));
        }
    }
}

void Widget::applyPositionElement(IPoint newPosition, bool hasWidth, int newWidth, bool hasHeight, int newHeight)
{
    IRect r = rectangle;
    if (hasWidth)
        r.width = newWidth;
    if (hasHeight)
        r.height = newHeight;
    // The rectangle moves by the change in position: with both at x 10, an element with x 30 adds
    // 20 and puts the rectangle at 30. setRectangle then takes the position from it again.
    r.x += newPosition.x - position.x;
    r.y += newPosition.y - position.y;
    setRectangle(r);
}

// With a mask, the rectangle test comes first, so the mask is asked only about points inside it,
// in coordinates relative to position. Without one, inset trims each side: a width of 100 with
// inset 10 leaves 80 sensitive pixels, starting 10 further right. The mask path ignores inset.
bool Widget::hitTest(IPoint point)
{
    if (inputMask) {
        if (!rectangle.Contains(point))
            return false;
        const IPoint local = point - position;
        return inputMask->HitTest(local);
    }
    const IRect shrunk(rectangle.x + inset, rectangle.y + inset, rectangle.width - 2 * inset,
                       rectangle.height - 2 * inset);
    return shrunk.Contains(point);
}

bool Widget::MouseDown(IPoint point)
{
    // A static widget refuses the press, so it passes on to whatever lies beneath. A frozen one
    // still accepts it and merely cannot be dragged.
    if (isStatic || !hitTest(point))
        return false;
    hover = true;
    pressed = true;
    // Mouse point and position are stored as a pair; dragTo measures the whole drag from them
    // instead of adding up small moves.
    pressPoint = point;
    pressPosition = position;
    if (theCursorHandler)
        theCursorHandler->SetPressed();
    return true;
}

void Widget::MouseDoubleClick(IPoint) {}

void Widget::MouseUp(IPoint point)
{
    // Cleared before the move, so that the release updates hover but no longer drags.
    pressed = false;
    MouseMove(point);
}

void Widget::MouseMove(IPoint point)
{
    // Dragging comes before the hit test, so hover is judged against the rectangle's new place.
    if (pressed && !freeze)
        dragTo(point);
    if (!hitTest(point)) {
        hover = false;
        return;
    }
    // With hoverCursor set, a non-static widget shows the active cursor on mere hover; without it,
    // the cursor changes only while the widget is pressed.
    if (theCursorHandler && ((!isStatic && hoverCursor) || (!hoverCursor && pressed)))
        theCursorHandler->SetActive();
    hover = true;
}

void Widget::dragTo(IPoint point)
{
    position = pressPosition + (point - pressPoint);
    const int screenWidth = Render::device ? Render::device->GetWidth() : 0;
    const int screenHeight = Render::device ? Render::device->GetHeight() : 0;
    const int halfW = width / 2;
    const int halfH = height / 2;
    // Each clamp re-anchors the drag, so that a mouse coming back moves the
    // widget again at once instead of first crossing a dead zone.
    auto reanchor = [&] {
        // The clamped position becomes the new anchor. If x is held at 750 with the mouse at 900,
        // a move back to 895 gives 750 - 5 = 745 at once.
        pressPoint = point;
        pressPosition = position;
    };
    // Up to half of the widget may leave the screen on each side: on a screen 800 wide, a widget
    // 100 wide can have x from -50 to 750.
    if (position.x > screenWidth - halfW) {
        position.x = screenWidth - halfW;
        reanchor();
    }
    if (position.y > screenHeight - halfH) {
        position.y = screenHeight - halfH;
        reanchor();
    }
    if (position.x < -halfW) {
        position.x = -halfW;
        reanchor();
    }
    if (position.y < -halfH) {
        position.y = -halfH;
        reanchor();
    }
    rectangle = IRect(position, width, height);
}

void Widget::MouseWheel(int) {}
void Widget::Draw() {}
void Widget::ResetState() {}
void Widget::Update(float) {}
void Widget::AcceptMessage(const Message&) {}
Message Widget::QueryState(const Message&) { return Message(); }

// Draw runs before the translation and so works in the parent's coordinates, where rectangle lies;
// children and effects come after it and use coordinates relative to this widget. The colour stays
// pushed for them too. Effects are drawn last, over the children.
void Widget::DrawTree()
{
    if (!visible)
        return;
    Render::PushColor(color);
    Draw();
    // Held in a local so that the push and the pop of the matrix go to the same device.
    Render::RenderDeviceInterface* device = Render::device;
    if (device) {
        device->PushMatrix();
        device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    }
    for (Widget* child : children)
        child->DrawTree();
    if (effects && !effects->proxies().empty())
        effects->DrawAll();
    if (device)
        device->PopMatrix();
    Render::PopColor();
}

// Sets all four copies of the geometry together, which makes it the way to change size.
void Widget::setRectangle(IRect r)
{
    rectangle = r;
    position = IPoint(r.x, r.y);
    width = r.width;
    height = r.height;
}

void Widget::setPosition(IPoint p)
{
    position = p;
    rectangle = IRect(p, width, height);
}

// Goes back to the place saved by setInitPosition; the size stays as it is now.
void Widget::ResetPosition()
{
    position = initPosition;
    rectangle = IRect(initPosition, width, height);
}

void Widget::setInitPosition() { initPosition = position; }

// Halves are whole numbers here and in GetCenterPosition, so the two agree for odd sizes: width 5
// and centre 20 give position 18, which reads back as 20.
void Widget::SetCenterPosition(IPoint p) { position = p - IPoint(width / 2, height / 2); }

IPoint Widget::GetCenterPosition() const { return position + IPoint(width / 2, height / 2); }

IPoint Widget::getOrigin() const
{
    // The widget's own position is left out: the sum is the origin of the space its position is
    // measured in, and (0, 0) for a root.
    IPoint origin;
    for (const Widget* w = parent; w; w = w->parent)
        origin += w->position;
    return origin;
}

void Widget::addChild(Widget* child)
{
    if (!child)
        return;
    // Ownership passes to this widget, so a child may be added only once and to one parent. The
    // last child added is drawn on top and is offered presses first.
    children.push_back(child);
    child->parent = this;
}

// Looks at direct children only; among equal names the one added first wins.
Widget* Widget::getChild(const std::string& childName) const
{
    for (Widget* child : children)
        if (child->name == childName)
            return child;
    return nullptr;
}

void Widget::setTextById(const std::string& id)
{
    // One leading '#' is optional: "#Title" and "Title" find the same entry.
    const std::string key = !id.empty() && id[0] == '#' ? id.substr(1) : id;
    text = *Render::TheTextTable().GetText(key);
}

ParticleEffect* Widget::AddEffect(const std::string& effectName)
{
    return effects ? effects->AddEffect(effectName) : nullptr;
}

void Widget::setFocus()
{
    if (layerName.empty())
        return;
    if (Layer* layer = Core::guiManager.getLayer(layerName))
        layer->setFocusWidget(this);
}

void Widget::setCursorHandler(Core::CursorHandler* handler) { theCursorHandler = handler; }
Core::CursorHandler* Widget::cursorHandler() { return theCursorHandler; }

bool Widget::HandleMouseDown(IPoint point)
{
    if (!visible)
        return false;
    const IPoint local = point - position;
    // Goes backwards through the drawing order, so the topmost child gets the first chance, and
    // the first widget to accept ends the search. Children are asked even when the point lies
    // outside this widget's own rectangle.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->HandleMouseDown(local))
            return true;
    return MouseDown(point);
}

// Unlike a press, a double click is not consumed: each visible child gets it, then the widget
// itself.
void Widget::HandleMouseDoubleClick(IPoint point)
{
    if (!visible)
        return;
    const IPoint local = point - position;
    for (Widget* child : children)
        child->HandleMouseDoubleClick(local);
    MouseDoubleClick(point);
}

void Widget::HandleMouseUp(IPoint point)
{
    if (!visible)
        return;
    const IPoint local = point - position;
    // All visible children hear of the release, wherever the mouse is, so a pressed widget that
    // the mouse has left can still end its press.
    for (Widget* child : children)
        child->HandleMouseUp(local);
    MouseUp(point);
}

void Widget::HandleMouseMove(IPoint point)
{
    if (!visible)
        return;
    // Taken before this widget's own MouseMove, which may drag it and change position.
    const IPoint local = point - position;
    for (Widget* child : children)
        child->HandleMouseMove(local);
    MouseMove(point);
}

// The wheel carries no point, so it reaches visible widgets whether or not the mouse is over them;
// a MouseWheel override has to decide for itself whether to react.
void Widget::HandleMouseWheel(int delta)
{
    if (!visible)
        return;
    for (Widget* child : children)
        child->HandleMouseWheel(delta);
    MouseWheel(delta);
}

// Hidden widgets are updated as well, unlike in drawing and input. A child's Update must not add
// to or remove from this list of children, since the loop is walking it.
void Widget::UpdateTree(float dt)
{
    Update(dt);
    for (Widget* child : children)
        child->UpdateTree(dt);
}

} // namespace GUI
