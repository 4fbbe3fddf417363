/*
 * Runs a panel of pictures, buttons and an optional text from one clock, which is 0 when the panel
 * is in and the full move time when it is out, so sliding in counts down and sliding out counts
 * up. Move picks the direction and stores a message; Update advances the clock, places the panel
 * on its path and hands the message over on arrival. The drawing methods then use the stored
 * position. MouseMove has to come before MouseDown, as it records whether the background lies
 * under the mouse. Buttons get presses only while the panel is fully in.
 */
#include "Shop/SlidingPanel.h"

#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/TText.h"
#include "GUI/Widget.h"
#include "Interface/HandButtonSimple.h"
#include "Interface/HandButtonWithBlick.h"
#include "Interface/WideScreen.h"
#include "Menus/MyCursor.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Shop/EyeButton.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

// Move times below this count as no time at all, which also keeps wayOut from dividing by zero.
constexpr float kInstantBelow = 0.0001f;

Render::Texture* bilinear(const std::string& id) { return Core::ResourceManagerImpl::Instance().GetTexture(id, true); }

// A null node counts as lacking every name, so callers may pass the result of first_node
// unchecked.
bool hasAll(const Core::XmlNode* node, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (!node || !Core::HasAttr(node, name))
            return false;
    return true;
}

IPoint pointOf(const Core::XmlNode* node)
{
    return IPoint(Core::GetIntAttr(node, "x"), Core::GetIntAttr(node, "y"));
}

} // namespace

SlidingPanel::SlidingPanel(GUI::Widget* owner, const Core::XmlNode* element)
{
    const std::string title = std::string("Sliding panel ") + (element ? element->name() : "(none)");
    const Core::XmlNode* path = element ? element->first_node("path") : nullptr;
    // A broken panel is still read as far as its element allows, so FindItem can return its
    // buttons although it never comes in.
    if (!hasAll(element, {"time", "state"}) || !path) {
        Core::LogError(title, "needs \"time\", \"state\" and \"path\"; it stays out");
        broken = true;
    }
    if (!element)
        return;

    if (Core::HasAttr(element, "time"))
        moveTime = Core::GetFloatAttr(element, "time");

    if (const Core::XmlNode* textures = element->first_node("Textures")) {
        for (const Core::XmlNode* t = textures->first_node("Texture"); t; t = t->next_sibling("Texture")) {
            if (!Core::HasAttr(t, "texture")) {
                Core::LogError(title, "a \"Texture\" without \"texture\" is left out");
                continue;
            }
            PanelPicture picture;
            picture.texture = bilinear(Core::GetStringAttr(t, "texture"));
            if (hasAll(t, {"x", "y"}))
                picture.offset = pointOf(t);
            picture.drawOnlyIfWideScreen = Core::GetStringAttrOr(t, "drawOnlyIfWideScreen", "") == "true";
            pictures.push_back(picture);
        }
    }

    if (path) {
        for (const Core::XmlNode* key = path->first_node("key"); key; key = key->next_sibling("key")) {
            if (!hasAll(key, {"time", "x", "y"})) {
                Core::LogError(title, "a path \"key\" needs \"time\", \"x\" and \"y\"");
                continue;
            }
            const float time = Core::GetFloatAttr(key, "time");
            pathX.addKey(time, Core::GetFloatAttr(key, "x"));
            pathY.addKey(time, Core::GetFloatAttr(key, "y"));
        }
        // Worked out after the loop, once all the keys are in.
        pathX.CalculateGradient(false);
        pathY.CalculateGradient(false);
    }

    for (const Core::XmlNode* b = element->first_node("button"); b; b = b->next_sibling("button"))
        readButton(owner, b);

    if (const Core::XmlNode* textElement = element->first_node("Text")) {
        text = Core::ResourceManagerImpl::Instance().GetText(Core::GetStringAttr(textElement, "name"));
        const Core::XmlNode* place = textElement->first_node("position");
        if (!hasAll(place, {"x", "y"}))
            Core::LogError(title, "its \"Text\" needs a \"position\" with \"x\" and \"y\"");
        else
            textPosition = pointOf(place);
    }

    if (!broken && Core::GetStringAttr(element, "state") == "in")
        putIn();
    else
        putOut();
}

SlidingPanel::~SlidingPanel() = default;

// Adds one button to the items. A type other than the three known here is passed over without a
// log line.
void SlidingPanel::readButton(GUI::Widget* owner, const Core::XmlNode* element)
{
    const std::string type = Core::GetStringAttr(element, "type");
    if (type == "withblick") {
        items.push_back(HandButtonWithBlick::Load(element));
        return;
    }
    if (type != "simple" && type != "eye")
        return;
    const Core::XmlNode* textures = element->first_node("texture");
    const Core::XmlNode* place = element->first_node("position");
    const bool eye = type == "eye";
    // hasAll stands before the "disable" test, so a missing "texture" element is caught before
    // HasAttr looks into it. Only an eye button needs the "disable" picture.
    if (!Core::HasAttr(element, "name") || !hasAll(textures, {"normal", "active", "pressed"}) ||
        (eye && !Core::HasAttr(textures, "disable")) || !hasAll(place, {"x", "y"})) {
        Core::LogError("Sliding panel button \"" + Core::GetStringAttr(element, "name") + "\"",
                       "needs a \"name\", its pictures and a \"position\"; it is left out");
        return;
    }
    const std::string name = Core::GetStringAttr(element, "name");
    const IPoint centre = pointOf(place);
    const std::string normal = Core::GetStringAttr(textures, "normal");
    const std::string active = Core::GetStringAttr(textures, "active");
    const std::string pressed = Core::GetStringAttr(textures, "pressed");
    if (eye)
        items.push_back(std::make_shared<EyeButton>(name, owner, centre, normal, active, pressed,
                                                    Core::GetStringAttr(textures, "disable")));
    else
        items.push_back(std::make_shared<HandButtonSimple>(name, owner, centre, bilinear(normal), bilinear(active),
                                                           bilinear(pressed)));
}

bool SlidingPanel::instant() const { return moveTime < kInstantBelow; }

// The share of the way out that the clock has covered: with a move time of 0.5 and the clock at
// 0.125 it is 0.25, a panel nearly in.
float SlidingPanel::wayOut() const
{
    // An instant panel never stands between its ends.
    if (instant())
        return state == kIn ? 0.0f : 1.0f;
    return clock / moveTime;
}

void SlidingPanel::putIn()
{
    state = kIn;
    clock = 0.0f;
    position = pathAt(0.0f);
}

void SlidingPanel::putOut()
{
    state = kOut;
    clock = moveTime;
    position = pathAt(1.0f);
}

void SlidingPanel::deliver(const Message& message, GUI::Widget* target)
{
    if (target)
        target->AcceptMessage(message);
    else
        Core::messageManager.putMessage(message);
}

// Sends the stored message once and forgets it together with its target. Without a stored message
// only the target is cleared.
void SlidingPanel::deliverPending()
{
    // Taken off first: the receiver may well move this panel again.
    std::unique_ptr<Message> message = std::move(pendingMessage);
    GUI::Widget* target = pendingTarget;
    pendingTarget = nullptr;
    if (message)
        deliver(*message, target);
}

bool SlidingPanel::Move(const std::string& stateName, const Message* message, GUI::Widget* target)
{
    // No later Update would end such a move, so the message goes out here and an owner waiting for
    // it is not left hanging. A broken panel goes out even when asked in.
    if (instant() || broken) {
        const int old = state;
        if (stateName == "in" && !broken)
            putIn();
        else
            putOut();
        if (message)
            deliver(*message, target);
        return state != old;
    }

    // Done before the state is looked at, so a move refused below has still replaced the pending
    // message, or dropped it when none was given.
    if (message) {
        pendingMessage = std::make_unique<Message>(*message);
        if (target)
            pendingTarget = target;
    } else {
        pendingMessage.reset();
    }

    // Winding the clock back to the full move time makes the panel start from the out place, even
    // if it was already in.
    if (stateName == "in") {
        state = kGoingIn;
        clock = moveTime;
        return true;
    }
    // The clock is left alone, so a panel turned round halfway goes on from where it is: with a
    // move time of 1 and the clock at 0.3, it needs 0.7 more to be out.
    if (stateName == "out") {
        if (state == kOut)
            return false;
        state = kGoingOut;
        return true;
    }
    if (stateName == "inIfNeed") {
        if (state == kIn)
            return false;
        state = kGoingIn;
        return true;
    }
    return false;
}

// A message still pending from an interrupted move is neither sent nor dropped here; it waits for
// the next move that ends.
void SlidingPanel::SetStateNow(const std::string& stateName)
{
    if (stateName == "in" && !broken)
        putIn();
    else if (stateName == "out")
        putOut();
}

void SlidingPanel::Update(float dt)
{
    // Taken before the state changes below, so the step that ends a move still places the panel at
    // its end.
    const bool moving = state == kGoingIn || state == kGoingOut;
    if (state == kGoingIn) {
        clock -= dt;
        if (clock <= 0.0f) {
            // The clock and state are settled before the message goes out, because the receiver
            // may call Move at once and would otherwise have its new state overwritten.
            clock = 0.0f;
            state = kIn;
            deliverPending();
        }
    } else if (state == kGoingOut) {
        clock += dt;
        if (clock >= moveTime) {
            clock = moveTime;
            state = kOut;
            deliverPending();
        }
    }
    if (moving) {
        // Only the position is eased; the fade in Draw follows the plain clock.
        const float e = math::ease(wayOut(), 0.2f, 0.2f);
        position = pathAt(e);
    }
    if (state != kOut)
        for (const auto& item : items)
            item->Update(dt);
}

// Draws relative to the current matrix, so the caller has to translate to the panel's position
// first. Without honourWideScreen the pictures meant for wide screens are drawn on every screen.
void SlidingPanel::drawPictures(bool honourWideScreen)
{
    const bool wide = IsWideScreen();
    for (const PanelPicture& picture : pictures) {
        if (picture.drawOnlyIfWideScreen && honourWideScreen && !wide)
            continue;
        picture.texture->DrawAt(picture.offset);
    }
}

void SlidingPanel::drawItems()
{
    const IPoint offset = position.ToIPoint();
    for (const auto& item : items)
        item->Layout(offset, 1.0f);
}

void SlidingPanel::Draw()
{
    if (state == kOut || !Render::device)
        return;
    BeginWideScreenDraw();
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(position.x, position.y, 0.0f));
    // Opaque when in and invisible when out: a quarter of the way out gives an alpha of 0.75.
    Render::PushAlpha(1.0f - wayOut());
    drawPictures(true);
    if (text)
        text->Draw(float(textPosition.x), float(textPosition.y));
    drawItems();
    Render::PopAlpha();
    Render::device->PopMatrix();
    EndWideScreenDraw();
}

void SlidingPanel::DrawBackground()
{
    if (state == kOut || !Render::device)
        return;
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(position.x, position.y, 0.0f));
    drawPictures(false);
    Render::device->PopMatrix();
}

void SlidingPanel::DrawButtons()
{
    if (state == kOut || !Render::device)
        return;
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(position.x, position.y, 0.0f));
    drawItems();
    Render::device->PopMatrix();
}

void SlidingPanel::MouseMove(const IPoint& point, bool* flag)
{
    if (state != kIn) {
        blocksMouse = false;
        // Away from every button, so none stays lit while the panel is gone.
        for (const auto& item : items) {
            // A flag of its own, so this made-up move cannot change the caller's.
            bool own = false;
            item->MouseMove(IPoint(-1, -1), &own);
        }
        return;
    }
    for (const auto& item : items)
        item->MouseMove(point, flag);
    blocksMouse = false;
    const IPoint corner = position.ToIPoint();
    for (const PanelPicture& picture : pictures) {
        // The mouse in the picture's own coordinates: with the mouse at x 130, the panel at 100
        // and the picture's offset 10, the hit test gets 20.
        const IPoint local(point.x - corner.x - picture.offset.x, point.y - corner.y - picture.offset.y);
        if (!picture.texture->HitTest(local))
            continue;
        if (myCursor)
            myCursor->SetCursorType(0);
        blocksMouse = true;
        if (flag)
            *flag = true;
    }
}

// The first button to take the press ends the search. Otherwise the answer is what the last
// MouseMove found, not a new test of this point.
bool SlidingPanel::MouseDown(const IPoint& point)
{
    if (state == kIn)
        for (const auto& item : items)
            if (item->MouseDown(point))
                return true;
    return blocksMouse;
}

void SlidingPanel::MouseUp(const IPoint& point)
{
    if (state != kIn)
        return;
    // Every button hears of the release, wherever the mouse is, unlike a press, which stops at the
    // first taker.
    for (const auto& item : items)
        item->MouseUp(point);
}

FPoint SlidingPanel::GetStatePosition(const std::string& stateName) const
{
    if (stateName == "in")
        return pathAt(0.0f);
    if (stateName == "out")
        return pathAt(1.0f);
    return position;
}

std::string SlidingPanel::GetStateName() const
{
    // Indexed by the state constants, so the order has to match their values 0 to 3.
    static const char* const names[] = {"out", "go in", "in", "go out"};
    return names[state];
}

// The panel keeps its share in the button; the plain pointer does not keep it alive.
HandButton* SlidingPanel::FindItem(const std::string& name) const
{
    for (const auto& item : items)
        if (item->GetName() == name)
            return item.get();
    return nullptr;
}
