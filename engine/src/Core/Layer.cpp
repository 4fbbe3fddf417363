/*
 * Builds a layer from its XML, owns its widgets and passes drawing, updates and input on to them.
 * The flat list holds nested widgets too; drawing, updates and mouse events start at the
 * parentless ones, while broadcasts and key presses walk the whole list. Drawing runs through the
 * list forwards and mouse presses backwards, so the widget drawn last is asked first. Init and
 * Deinit have to be paired, since they take and release the resource group counts.
 */
#include "Core/Layer.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "Core/MessageFunc.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/WidgetFactory.h"
#include "GUI/Widget.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/FPoint.h"

namespace {

bool isTrueText(const std::string& text) { return text == "true" || text == "1"; }

constexpr int kWorldMatrix = Render::RenderDeviceInterface::kWorldMatrixMode;

// Lists the parent before its children, depth first. deleteWidget needs the complete list before
// anything is freed.
void collectSubtree(GUI::Widget* widget, std::vector<GUI::Widget*>& out)
{
    out.push_back(widget);
    for (GUI::Widget* child : widget->children)
        collectSubtree(child, out);
}

} // namespace

Layer::Layer(const std::string& name_) : name(name_)
{
    if (Render::device)
        centerRotation = math::Vector3(float(Render::device->GetWidth() / 2), float(Render::device->GetHeight() / 2), 0.0f);
}

// Delegating sets the name before readXml runs, which puts it into log entries and into each
// widget's layerName.
Layer::Layer(const Core::XmlNode* element) : Layer(Core::GetStringAttr(element, "name"))
{
    if (element)
        readXml(element);
}

Layer::~Layer()
{
    // Only parentless widgets are deleted here; children are left to their parent's deletion, as a
    // second delete would free them twice.
    for (GUI::Widget* widget : widgets)
        if (!widget->parent)
            delete widget;
    widgets.clear();
    widgetsByName.clear();
    delete handler;
}

void Layer::readXml(const Core::XmlNode* element)
{
    if (Core::HasAttr(element, "background"))
        background = Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "background"));
    alternative = isTrueText(Core::GetStringAttr(element, "alternative"));
    if (Core::HasAttr(element, "angle"))
        angleZ = Core::GetFloatAttr(element, "angle");
    inputTransparent = isTrueText(Core::GetStringAttr(element, "inputTransparent"));

    for (const Core::XmlNode* child = element->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string tag = child->name();
        if (tag == "position") {
            position = math::Vector3(float(Core::GetIntAttr(child, "x")), float(Core::GetIntAttr(child, "y")), 0.0f);
        } else if (tag == "Resource") {
            bool started = false;
            for (const Core::XmlNode* g = child->first_node(); g; g = g->next_sibling()) {
                if (g->type() != rapidxml::node_element)
                    continue;
                // Elements before the first "group" are skipped; after it, each element counts as
                // a group entry whatever its tag.
                if (!started && std::string(g->name()) != "group")
                    continue;
                started = true;
                // The group is named by the element inside it, not by text.
                const Core::XmlNode* groupNode = g->first_node();
                if (!groupNode || groupNode->type() != rapidxml::node_element || groupNode->name_size() == 0) {
                    Core::LogError("Layer " + name + ": a resource group entry names no group, skipped");
                    continue;
                }
                groups.push_back(groupNode->name());
            }
        } else if (tag == "Controls") {
            readControls(child, nullptr);
        } else if (tag == "Handler") {
            // setHandler frees the handler before it, so of several Handler and Script elements
            // the last one stays.
            setHandler(new MessageFunc());
        } else if (tag == "Script") {
            setHandler(new LuaHandlerFunc(child->value()));
        }
    }
}

// Works depth first: a widget joins the flat list before its own nested controls are read, so
// parents precede their descendants there. At the top level parentName is empty.
void Layer::readControls(const Core::XmlNode* controls, GUI::Widget* parentWidget)
{
    for (const Core::XmlNode* element = controls->first_node(); element; element = element->next_sibling()) {
        if (element->type() != rapidxml::node_element)
            continue;
        GUI::Widget* widget = WidgetFactory::create(element);
        if (!widget) {
            // Its children are skipped with it: they would have no parent.
            Core::LogError("Layer " + name + ": unknown widget type \"" + element->name() + "\", widget \"" +
                           Core::GetStringAttr(element, "name") + "\" skipped");
            continue;
        }
        widget->parentName = parentWidget ? parentWidget->name : std::string();
        if (parentWidget)
            parentWidget->addChild(widget);
        addWidget(widget);
        if (const Core::XmlNode* inner = element->first_node("Controls"))
            readControls(inner, widget);
    }
}

void Layer::setHandler(MessageFunc* newHandler)
{
    // The layer owns its handler. Setting the current one again must do nothing, because the
    // delete below would free the object about to be kept; null just removes the handler.
    if (handler == newHandler)
        return;
    delete handler;
    handler = newHandler;
}

void Layer::Init()
{
    // Uploads happen inside the resource manager, at a group's first count.
    for (const std::string& group : groups)
        Core::ResourceManagerImpl::Instance().AddGroupRef(group);
    // The handler runs after the groups are counted, so it can already rely on their resources.
    if (handler)
        (*handler)(Message("Layer", "Init"));
}

void Layer::Deinit()
{
    // The reverse of Init: the handler still runs with the groups counted, and only then are they
    // released.
    if (handler)
        (*handler)(Message("Layer", "Deinit"));
    for (const std::string& group : groups)
        Core::ResourceManagerImpl::Instance().RemoveGroupRef(group);
}

void Layer::PassMessageToHandler(const Message& message)
{
    if (handler)
        (*handler)(message);
}

void Layer::addWidget(GUI::Widget* widget)
{
    if (!widget)
        return;
    widgets.push_back(widget);
    // The first widget keeps a name: a second "ok" joins the flat list and is drawn, but
    // getWidget("ok") goes on returning the first. Unnamed widgets are reachable only through the
    // list or their parent.
    if (!widget->name.empty())
        widgetsByName.emplace(widget->name, widget);
    widget->layerName = name;
}

GUI::Widget* Layer::getWidget(const std::string& widgetName) const
{
    auto it = widgetsByName.find(widgetName);
    return it == widgetsByName.end() ? nullptr : it->second;
}

bool Layer::IsWidgetExists(const std::string& widgetName) const { return widgetsByName.count(widgetName) != 0; }

GUI::Widget* Layer::GetFirstWidget() const { return widgets.empty() ? nullptr : widgets.front(); }

void Layer::deleteWidget(GUI::Widget* widget)
{
    // The pointer is only compared until it is found in the list, so a widget that is no longer in
    // this layer is ignored without being read.
    if (!widget || std::find(widgets.begin(), widgets.end(), widget) == widgets.end())
        return;
    std::vector<GUI::Widget*> subtree;
    collectSubtree(widget, subtree);
    for (GUI::Widget* w : subtree) {
        widgets.erase(std::remove(widgets.begin(), widgets.end(), w), widgets.end());
        auto it = widgetsByName.find(w->name);
        // The name may be registered to a different widget with the same name, and that entry has
        // to stay.
        if (it != widgetsByName.end() && it->second == w)
            widgetsByName.erase(it);
        if (focusWidget == w)
            focusWidget = nullptr;
    }
    // A parent must not keep a pointer to a deleted child.
    if (GUI::Widget* parentWidget = widget->parent) {
        auto& siblings = parentWidget->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), widget), siblings.end());
        widget->parent = nullptr;
    }
    delete widget;
}

void Layer::removeWidget(const std::string& widgetName)
{
    // Searches afresh after each deletion, because deleteWidget changes the list and may take
    // nested widgets of the same name with it. Ends when no widget of that name is left.
    for (;;) {
        auto it = std::find_if(widgets.begin(), widgets.end(),
                               [&](const GUI::Widget* w) { return w->name == widgetName; });
        if (it == widgets.end())
            return;
        deleteWidget(*it);
    }
}

void Layer::UpdateRotateCenter(const std::string& widgetName)
{
    const GUI::Widget* widget = getWidget(widgetName);
    if (!widget) {
        Core::LogError("Layer " + name + ": UpdateRotateCenter names no widget \"" + widgetName + "\"");
        return;
    }
    // The middle of the widget: x = 100 and a width of 50 give 125. Its position is used as it
    // stands, without adding those of its parents.
    centerRotation = math::Vector3(widget->position.x + 0.5f * widget->width,
                                   widget->position.y + 0.5f * widget->height, 0.0f);
}

void Layer::BroadcastMessage(const Message& message)
{
    // By index: a widget may add widgets while it takes the message.
    for (std::size_t i = 0; i < widgets.size(); ++i)
        widgets[i]->AcceptMessage(message);
}

// Undoes Draw's steps for angleZ and position: turns the point back around the rotation centre,
// then subtracts the position. With angle 0 and position (100, 50), the point (300, 200) becomes
// (200, 150).
IPoint Layer::toLayerSpace(IPoint screenPoint) const
{
    const FPoint c(centerRotation.x, centerRotation.y);
    FPoint v = FPoint(screenPoint) - c;
    v.Rotate(-angleZ * float(M_PI) / 180.0f);
    v = v + c - FPoint(position.x, position.y);
    return v.ToIPoint();
}

// Returns a separate list, so a handler that adds widgets does not disturb the caller's loop; the
// new ones are seen from the next call on.
std::vector<GUI::Widget*> Layer::topLevelWidgets() const
{
    std::vector<GUI::Widget*> top;
    for (GUI::Widget* w : widgets)
        if (!w->parent)
            top.push_back(w);
    return top;
}

bool Layer::MouseDown(IPoint point)
{
    if (inputDisabled)
        return false;
    const IPoint p = toLayerSpace(point);
    const std::vector<GUI::Widget*> top = topLevelWidgets();
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        // The first widget to take the press ends the search and becomes the focus. If none takes
        // it, the earlier focus stays.
        if ((*it)->HandleMouseDown(p)) {
            focusWidget = *it;
            return true;
        }
    }
    return false;
}

void Layer::MouseDoubleClick(IPoint point)
{
    if (inputDisabled)
        return;
    const IPoint p = toLayerSpace(point);
    for (GUI::Widget* w : topLevelWidgets())
        w->HandleMouseDoubleClick(p);
}

void Layer::MouseUp(IPoint point)
{
    if (inputDisabled)
        return;
    const IPoint p = toLayerSpace(point);
    const std::vector<GUI::Widget*> top = topLevelWidgets();
    // No widget can stop a release: all top-level ones get it, including those the press never
    // reached.
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        (*it)->HandleMouseUp(p);
}

void Layer::MouseMove(IPoint point)
{
    if (inputDisabled)
        return;
    const IPoint p = toLayerSpace(point);
    const std::vector<GUI::Widget*> top = topLevelWidgets();
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        (*it)->HandleMouseMove(p);
}

void Layer::MouseWheel(int delta)
{
    if (inputDisabled)
        return;
    const std::vector<GUI::Widget*> top = topLevelWidgets();
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        (*it)->HandleMouseWheel(delta);
}

void Layer::KeyPress(int key)
{
    if (inputDisabled)
        return;
    // The code travels as decimal text: key 27 arrives as "27".
    const Message message("KeyPress", std::to_string(key));
    // By index, since a widget may add others while it handles the key.
    for (std::size_t i = 0; i < widgets.size(); ++i)
        widgets[i]->AcceptMessage(message);
}

void Layer::Update(float dt)
{
    for (GUI::Widget* w : topLevelWidgets())
        w->UpdateTree(dt);
}

void Layer::Draw(float scaleFactor, float extraAngle)
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->SetMatrixMode(kWorldMatrix);
    device->PushMatrix();
    // The transforms reach a point in reverse order: it is moved by position, taken relative to
    // the centre, scaled, rotated and moved back. Scaling and rotation thus leave the centre in
    // place. toLayerSpace relies on this order.
    device->Translate(centerRotation);
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angleZ + extraAngle);
    device->ScaleUniform(scale * scaleFactor);
    device->Translate(math::Vector3(-centerRotation.x, -centerRotation.y, -centerRotation.z));
    device->Translate(position);
    // Stays in force for the background and the whole widget tree until the matching PopColor.
    Render::PushColor(color);
    if (background) {
        background->Bind(0, 0);
        background->DrawAt(IPoint(0, 0));
    }
    for (GUI::Widget* w : topLevelWidgets())
        w->DrawTree();
    Render::PopColor();
    // Selects the world matrix again in case a widget changed the mode, so that the pop matches
    // the push above.
    device->SetMatrixMode(kWorldMatrix);
    device->PopMatrix();
}
