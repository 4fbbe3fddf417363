/*
 * Builds a scene object and its subtree from XML, passes updates, mouse events, messages and
 * buying down that tree, and writes it back. Loading is recursive: the element constructor reads
 * its own keys, then has the installed creator make each child, whose constructor does the same.
 * The creator therefore has to be set before an element with children is parsed. StartBuying arms
 * a countdown and a progress that RunAppearing advances for kinds with an appearing animation,
 * while the base UpdateBuying simply ends the buying.
 */
#include "Scene/GardenObject.h"

#include <vector>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Core/XmlUtils.h"
#include "Editors/MergeWrittenElement.h"
#include "Scene/SceneXml.h"

namespace {

const char* const kLogTitle = "GardenObject";

GardenObject::Creator& creator()
{
    // Built on the first call, so a creator can be installed during static initialisation without
    // depending on the order of source files.
    static GardenObject::Creator theCreator;
    return theCreator;
}

} // namespace

void GardenObject::SetCreator(Creator made)
{
    // An empty function is accepted and puts back the state in which ReadChildren skips children.
    creator() = std::move(made);
}

const GardenObject::Creator& GardenObject::GetCreator()
{
    return creator();
}

GardenObject::GardenObject(const std::string& name_) : name(name_) {}

GardenObject::GardenObject(const Core::XmlNode* element, const std::string& name_) : name(name_)
{
    // A missing required key is logged with the element and reads as empty
    // or 0, so one bad entry of a scene file does not stop the scene.
    type = Scene::RequiredAttr(element, "type", kLogTitle);
    x = Core::StrToFloat(Scene::RequiredAttr(element, "x", kLogTitle));
    y = Core::StrToFloat(Scene::RequiredAttr(element, "y", kLogTitle));
    yBound = Core::StrToFloat(Scene::RequiredAttr(element, "yBound", kLogTitle));
    // The optional keys and the children need a real element; without one the field defaults stay,
    // such as a buyTimeScale of 1.
    if (!element)
        return;

    std::string text;
    if (Core::ReadXmlAttribute(element, "sample_click_enable", text))
        clickSound = Core::TextToBool(text);
    if (Core::ReadXmlAttribute(element, "buyPause", text))
        buyPause = Core::StrToFloat(text);
    // Has to follow the read of buyPause, or the countdown would start at 0 whatever the element
    // says.
    buyCountdown = buyPause;
    if (Core::ReadXmlAttribute(element, "buyTimeScale", text))
        buyTimeScale = Core::StrToFloat(text);

    // Children are made while this base constructor still runs, before the constructor body of a
    // derived kind has read its own keys.
    if (const Core::XmlNode* childrenElement = element->first_node("Children"))
        ReadChildren(childrenElement);
}

void GardenObject::ReadChildren(const Core::XmlNode* childrenElement)
{
    // Any element name will do for a child; the writer uses "Child".
    for (const Core::XmlNode* child = childrenElement->first_node(); child; child = child->next_sibling()) {
        // rapidxml lists text, and comments if they are parsed, among the siblings; those have no
        // attributes to build a child from.
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string childName = Scene::RequiredAttr(child, "name", kLogTitle);
        const std::string childType = Scene::RequiredAttr(child, "type", kLogTitle);
        const Creator& make = creator();
        // Calling an empty std::function throws, so this is tested before the call.
        if (!make) {
            Core::LogError(kLogTitle, "no object factory yet: child \"" + childName + "\" of \"" + name +
                                          "\" skipped");
            continue;
        }
        // Ownership is taken at once, so the child is deleted even if growing the vector throws.
        std::unique_ptr<GardenObject> made(make(childType, child, childName));
        if (!made) {
            Core::LogError(kLogTitle, "child \"" + childName + "\" of \"" + name + "\" has the unknown type \"" +
                                          childType + "\" and is skipped");
            continue;
        }
        children.push_back(std::move(made));
    }
}

// The texture pointers are shared with the original, as neither object owns them. A field added to
// the class has to be added to this list too, otherwise copies silently get its default.
GardenObject::GardenObject(const GardenObject& other)
    : type(other.type), enabled(other.enabled), scaleX(other.scaleX), scaleY(other.scaleY), pivotX(other.pivotX),
      pivotY(other.pivotY), name(other.name), x(other.x), y(other.y), z(other.z), yBound(other.yBound),
      buying(other.buying), buyProgress(other.buyProgress), buyTimeScale(other.buyTimeScale),
      buyCountdown(other.buyCountdown), buyPause(other.buyPause), underMouse(other.underMouse),
      activeObject(other.activeObject), highlighted(other.highlighted), appearAlpha(other.appearAlpha),
      auraPosition(other.auraPosition), auraTexture(other.auraTexture), auraTextureId(other.auraTextureId),
      clickSound(other.clickSound), textureId(other.textureId), texture(other.texture)
{
    // Sharing the children would delete them twice.
    if (!other.children.empty())
        Core::LogError(kLogTitle, "copy of \"" + other.name + "\" made without its children");
}

GardenObject::~GardenObject()
{
    // Deletes from first to last, an order the vector's own destructor does not promise. The
    // vector keeps its size meanwhile, with null in the slots already dealt with.
    for (auto& child : children)
        child.reset();
}

bool GardenObject::IsClickSoundEnabled() const
{
    return clickSound;
}

void GardenObject::SetEnabled(bool on)
{
    // Each object keeps its own flag and IsEnabled reads only that one, so a child can later be
    // switched apart from its parent.
    enabled = on;
    for (const auto& child : children)
        child->SetEnabled(on);
}

bool GardenObject::IsEnabled() const
{
    return enabled;
}

void GardenObject::InsertChildrenInto(std::vector<GardenObject*>& list) const
{
    // Uses the virtual GetChildren, so a kind that overrides it changes this result as well.
    const std::vector<GardenObject*> mine = GetChildren();
    list.insert(list.begin(), mine.begin(), mine.end());
}

bool GardenObject::HasChild(const GardenObject* object) const
{
    // Compares addresses, not names. Null gives false, because ReadChildren stores no null child.
    for (const auto& child : children)
        if (child.get() == object)
            return true;
    return false;
}

bool GardenObject::HasChildren() const
{
    return !children.empty();
}

std::vector<GardenObject*> GardenObject::GetChildren() const
{
    // A new vector of borrowed pointers: the caller may reorder it without touching the child
    // order, but must not delete what it points to.
    std::vector<GardenObject*> out;
    out.reserve(children.size());
    for (const auto& child : children)
        out.push_back(child.get());
    return out;
}

GardenObject* GardenObject::FirstChild() const
{
    return children.empty() ? nullptr : children.front().get();
}

GardenObject* GardenObject::LastChild() const
{
    return children.empty() ? nullptr : children.back().get();
}

GardenObject* GardenObject::FindChildAfter(const GardenObject* child) const
{
    // Written as i + 1 < size because size() - 1 would wrap to a huge number for an empty list.
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
        if (children[i].get() == child)
            return children[i + 1].get();
    return nullptr;
}

GardenObject* GardenObject::FindChildBefore(const GardenObject* child) const
{
    // Starts at 1: the first child has no predecessor, and i - 1 cannot wrap.
    for (std::size_t i = 1; i < children.size(); ++i)
        if (children[i].get() == child)
            return children[i - 1].get();
    return nullptr;
}

void GardenObject::Draw() {}

void GardenObject::DrawAppearing() {}

void GardenObject::DrawAura(float) {}

void GardenObject::DrawEffects() {}

void GardenObject::DrawBlink() {}

void GardenObject::Update(float dt)
{
    for (const auto& child : children)
        child->Update(dt);
}

void GardenObject::UpdateBuying(float)
{
    buying = false;
}

bool GardenObject::IsBusy() const
{
    return false;
}

bool GardenObject::MouseDown(const IPoint& point)
{
    // The children's answers are dropped, so a child that takes the click does not keep it from
    // its later siblings.
    for (const auto& child : children)
        child->MouseDown(point);
    return false;
}

void GardenObject::MouseMove(const IPoint& point)
{
    for (const auto& child : children)
        child->MouseMove(point);
}

void GardenObject::MouseUp(const IPoint& point)
{
    for (const auto& child : children)
        child->MouseUp(point);
}

void GardenObject::LinkObjects(GardenObjectMap&) {}

bool GardenObject::IsUnderMouse() const
{
    return underMouse;
}

float GardenObject::GetYBound() const
{
    return yBound;
}

bool GardenObject::IsHighlighted() const
{
    return highlighted;
}

bool GardenObject::HitTest(const IPoint&)
{
    return false;
}

IRect GardenObject::GetRect() const
{
    return IRect(0, 0, 0, 0);
}

void GardenObject::AcceptMessage(const Message& message)
{
    for (const auto& child : children)
        child->AcceptMessage(message);
}

Message GardenObject::Query(const Message&)
{
    return Message();
}

void GardenObject::StartBuying(bool on, float pause)
{
    // The pause travels down unchanged, but the base part of each object rearms from its own
    // buyPause, so parent and children can begin to appear at different times.
    for (const auto& child : children)
        child->StartBuying(on, pause);
    buyCountdown = buyPause;
    buyProgress = 0.0f;
    buying = on;
}

void GardenObject::ResetAlpha(float)
{
    appearAlpha = 0.0f;
}

void GardenObject::SetFullAlpha()
{
    appearAlpha = 1.0f;
}

void GardenObject::SaveSettings(TiXmlElement* element) const
{
    element->SetAttribute("name", name);
    element->SetAttribute("x", Core::FloatToStreamString(x));
    element->SetAttribute("y", Core::FloatToStreamString(y));
    element->SetAttribute("yBound", Core::FloatToStreamString(yBound));
    // Values left out here must be the defaults the constructor falls back on (0, 1 and a click
    // sound that is on), or a saved object would load differently.
    WriteOrClearAttribute(*element, "buyPause", buyPause != 0.0f, Core::FloatToStreamString(buyPause));
    WriteOrClearAttribute(*element, "buyTimeScale", buyTimeScale != 1.0f, Core::FloatToStreamString(buyTimeScale));
    WriteOrClearAttribute(*element, "activeObject", activeObject, "true");
    element->SetAttribute("type", type);
    WriteOrClearAttribute(*element, "sample_click_enable", !clickSound, "false");

    // Every element of the list is a child's (whatever its name); each child
    // writes itself over its old entry, found by name, so what no kind
    // writes of it stays. An emptied list goes.
    TiXmlElement list("Children");
    // Copied before RemoveChildren deletes the original, since the old entries are still needed
    // below.
    if (const TiXmlElement* old = element->FirstChildElement("Children"))
        list = *old;
    RemoveChildren(*element, "Children");
    if (children.empty())
        return;
    std::vector<TiXmlElement> entries;
    for (const auto& child : children) {
        TiXmlElement entry("Child");
        for (TiXmlElement* was = list.FirstChildElement(); was; was = was->NextSiblingElement())
            if (Core::ElemStringAttr(was, "name") == child->name) {
                // A matched entry is used up, so two children of the same name get one old entry
                // each, in order.
                entry = *was;
                list.RemoveChild(was);
                // The loop must end here: RemoveChild has deleted the element that the loop step
                // would read.
                break;
            }
        child->SaveSettings(&entry);
        entries.push_back(entry);
    }
    // Drops the entries no child claimed and rebuilds the list in child order: old entries a, b, c
    // with children c, a become c, a. Attributes of the list itself stay.
    list.Clear();
    for (const TiXmlElement& entry : entries)
        list.InsertEndChild(entry);
    element->InsertEndChild(list);
}

void GardenObject::RunAppearing(float dt)
{
    // The step that uses up the countdown adds no progress, and its excess is lost. With a
    // buyPause of 1 and a dt of 0.4, three calls count down to -0.2 and the fourth is the first to
    // add progress.
    if (buyCountdown > 0.0f) {
        buyCountdown -= dt;
        return;
    }
    buyProgress += buyTimeScale * dt;
    // Exactly 1 still counts as appearing. With a buyTimeScale of 2 and a dt of 0.25 the progress
    // goes 0.5, 1.0, and the third step ends the buying. It is left at 0, not 1, so the end shows
    // in the buying flag.
    if (buyProgress > 1.0f) {
        buyProgress = 0.0f;
        buyCountdown = 0.0f;
        buying = false;
    }
}

bool GardenObject::AnyChildHighlighted() const
{
    bool any = false;
    // The call stands left of the ||; the other way round, short-circuiting would skip the
    // children after the first highlighted one.
    for (const auto& child : children)
        any = child->IsHighlighted() || any;
    return any;
}
