/*
 * Gives the items of a level their common life. A press that EditorPress accepts sends "Find",
 * startFind begins the flight, and UpdateItem carries it through the fade until it returns true
 * and the owner drops the item; Draw and DrawFound split the drawing by that same state. x and y
 * stay the place in the level, while drawPosition is where the item appears at the moment. Hit
 * tests go through LocalPoint, which undoes the transform used for drawing. In edit mode a press
 * starts a drag instead, and the wheel changes the selected item.
 */
#include "Vevez/VevezISpyItem.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/SceneXml.h"
#include "SceneGraph/ParticleEffect.h"
#include "Vevez/VevezISpy.h"
#include "math/MathUtils.h"

namespace {

const char* const kLogTitle = "VevezISpyItem";
constexpr float kPi = 3.14159265358979f;
// The flight lasts 1/0.7 s and the fade 2/3 s.
constexpr float kFlightRate = 0.7f;
constexpr float kFadeRate = 1.5f;
constexpr float kArcHeight = 200.0f;

// The size curve of a found item's flight; a file without one leaves the
// item at its own size instead of shrinking it to nothing.
float curveAt(float t)
{
    if (VevezISpy::sizeCurve.keys().empty())
        return 1.0f;
    return VevezISpy::sizeCurve.getGlobalFrame(t);
}

} // namespace

VevezISpyItem::VevezISpyItem(const Core::XmlNode* element)
    : GardenObject(element, Core::GetStringAttr(element, "name"))
{
    textureId.clear();
    texture = nullptr;
    underMouse = false;
    std::string text;
    if (Core::ReadXmlAttribute(element, "texID", text) && !text.empty()) {
        textureId = text;
        texture = Core::ResourceManagerImpl::Instance().GetTexture(textureId, true);
        if (texture)
            pictureRect = texture->GetTextureRect();
    }
    // A missing angle or size is logged and reads as 0 for the angle; a
    // size of 0 would hide the item for good, so it stays 1.
    angle = Core::StrToFloat(Scene::RequiredAttr(element, "angle", kLogTitle));
    if (Core::ReadXmlAttribute(element, "size", text))
        size = Core::StrToFloat(text);
    else
        Scene::RequiredAttr(element, "size", kLogTitle);
    if (Core::ReadXmlAttribute(element, "mirror", text))
        mirror = text == "true";
    Core::ReadXmlAttribute(element, "name_text", nameTextId);
    // An item at rest is drawn with the curve's first value, so its size does not jump when the
    // flight begins.
    flightScale = curveAt(0.0f);
}

VevezISpyItem::VevezISpyItem() : GardenObject("") {}

VevezISpyItem::~VevezISpyItem() = default;

void VevezISpyItem::ReadShadow(const Core::XmlNode* element, const char* owner, std::string& id,
                               math::Vector3& offset, Render::Texture*& picture)
{
    id = Scene::RequiredAttr(element, "shID", owner);
    offset = math::Vector3(Core::StrToFloat(Scene::RequiredAttr(element, "shX", owner)),
                           Core::StrToFloat(Scene::RequiredAttr(element, "shY", owner)), 0.0f);
    picture = id.empty() ? nullptr : Core::ResourceManagerImpl::Instance().GetTexture(id, true);
}

void VevezISpyItem::SaveShadow(TiXmlElement* element, const std::string& id, const math::Vector3& offset)
{
    element->SetAttribute("shID", id);
    element->SetAttribute("shX", Core::FloatToStreamString(offset.x));
    element->SetAttribute("shY", Core::FloatToStreamString(offset.y));
}

void VevezISpyItem::TellController(const std::string& name)
{
    if (VevezISpy::current)
        VevezISpy::current->AcceptMessage(Message(name));
}

// The container keeps the effect. The result is null if it made none, and has to be checked with
// the container before later use, as finished effects are deleted.
ParticleEffect* VevezISpyItem::StartEffect(EffectsContainer& container, const std::string& effectName,
                                           const FPoint& at)
{
    ParticleEffect* effect = container.AddEffect(effectName);
    if (!effect)
        return nullptr;
    effect->setPosition(at);
    effect->Reset();
    return effect;
}

// Leaves its matrix pushed, for the caller to pop. The origin ends at the picture's centre, so
// turning and scaling leave the centre in place.
void VevezISpyItem::PushItemTransformToScale() const
{
    Render::RenderDeviceInterface& dev = *Render::device;
    const float w = float(pictureRect.width);
    const float h = float(pictureRect.height);
    dev.PushMatrix();
    dev.Translate(drawPosition);
    dev.Translate(math::Vector3(w / 2.0f, h / 2.0f, 0.0f));
    dev.Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    dev.ScaleUniform(size * flightScale);
}

void VevezISpyItem::PushItemTransform(bool withMirror) const
{
    PushItemTransformToScale();
    // The flip has to come before the shift back to the corner, so that it turns about the centre:
    // in a picture 100 wide, x 10 lands at 90.
    if (withMirror && mirror)
        Render::device->Scale(-1.0f, 1.0f, 1.0f);
    Render::device->Translate(
        math::Vector3(-float(pictureRect.width) / 2.0f, -float(pictureRect.height) / 2.0f, 0.0f));
}

void VevezISpyItem::Draw()
{
    if (state == Idle || state == Resting)
        DrawItem();
}

void VevezISpyItem::DrawFound()
{
    if (state != Idle && state != Resting)
        DrawItem();
}

void VevezISpyItem::DrawItem()
{
    Render::PushAlpha(alpha);
    // The find effect, the container's only one: drawing it through the
    // container is what lets the engine advance it.
    effects.DrawAll();
    PushItemTransform(true);
    if (texture)
        texture->Draw(0, 0);
    Render::device->PopMatrix();
    Render::PopAlpha();
}

void VevezISpyItem::DrawEditor()
{
    Render::RenderDeviceInterface& dev = *Render::device;
    const float w = float(pictureRect.width);
    const float h = float(pictureRect.height);
    dev.PushMatrix();
    dev.EnableTexturing(false);
    // Works from x and y, without the flight's scale or the mirror. The blue line is drawn before
    // the rotation, so it stays level at yBound while the green frame turns.
    dev.Translate(math::Vector3(x, y, 0.0f));
    Render::PushColor(Color(0, 0, 255, 255));
    Render::DrawLine(FPoint(0.0f, yBound), FPoint(w, yBound));
    Render::PopColor();
    Render::PushColor(Color(0, 255, 0, 255));
    dev.Translate(math::Vector3(w / 2.0f, h / 2.0f, 0.0f));
    dev.Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    dev.ScaleUniform(size);
    dev.Translate(math::Vector3(-w / 2.0f, -h / 2.0f, 0.0f));
    Render::DrawFrame(pictureRect);
    Render::PopColor();
    dev.EnableTexturing(true);
    dev.PopMatrix();
}

// Undoes the drawing transform in reverse: to the centre, turn, size, mirror, back to the corner.
// For an item at (100, 50), 40 by 20, with size 2 and no angle, the mouse at (140, 60) becomes
// (20, 0), then (10, 0), then (30, 10).
FPoint VevezISpyItem::LocalPoint(const IPoint& mouse) const
{
    const float w = float(pictureRect.width);
    const float h = float(pictureRect.height);
    FPoint p(float(mouse.x) - x - w / 2.0f, float(mouse.y) - y - h / 2.0f);
    p = p.Rotated(-angle * kPi / 180.0f);
    // A size of 0 cannot be hit rather than dividing by it.
    if (size == 0.0f)
        return FPoint(-1.0f, -1.0f);
    p.x /= size;
    p.y /= size;
    if (mirror)
        p.x = -p.x;
    return FPoint(p.x + w / 2.0f, p.y + h / 2.0f);
}

// Also keeps the result in underMouse, so a hit test is never just a question.
bool VevezISpyItem::TestPicture(const FPoint& local)
{
    underMouse = texture && texture->HitTest(IPoint(math::Round(local.x), math::Round(local.y)));
    return underMouse;
}

bool VevezISpyItem::HitTest(const IPoint& mouse)
{
    if (!texture)
        return false;
    return TestPicture(LocalPoint(mouse));
}

bool VevezISpyItem::EditorPress(const IPoint& mouse, bool canMirror)
{
    // Mirrors the selected item wherever the press lands, as the point is tested only afterwards.
    if (VevezISpy::editMode && editActive && Core::inputState.IsRightButtonDown()) {
        dragging = false;
        if (canMirror)
            mirror = !mirror;
    }
    // Only an idle item takes a press, so one in flight cannot be found again by a click.
    if (!HitTest(mouse) || state != Idle) {
        dragging = false;
        return false;
    }
    dragging = true;
    // Keeps the grip: pressed at 130 on an item with x 100 the offset is 30, and a move to 150
    // puts the item at 120.
    if (VevezISpy::editMode)
        dragOffset = IPoint(math::Round(float(mouse.x) - x), math::Round(float(mouse.y) - y));
    return true;
}

bool VevezISpyItem::MouseDown(const IPoint& mouse)
{
    if (!EditorPress(mouse, true))
        return false;
    if (!VevezISpy::editMode)
        AcceptMessage(Message("Find"));
    return true;
}

void VevezISpyItem::MouseMove(const IPoint& mouse)
{
    if (editActive && dragging) {
        x = float(mouse.x - dragOffset.x);
        y = float(mouse.y - dragOffset.y);
    }
}

void VevezISpyItem::MouseUp(const IPoint&) { dragging = false; }

void VevezISpyItem::AcceptMessage(const Message& message)
{
    if (message.is("KeyPress")) {
        if (!gameInfo || !gameInfo->getBool("DevMode"))
            return;
        // These keys choose what the wheel changes. The field passes them to all its items, but
        // only the selected one reacts to the wheel, and deselecting goes back to EditDepth.
        switch (Core::StrToInt(message.getData())) {
        case -112:
            editMode = EditDepth;
            break;
        case -113:
            editMode = EditAngle;
            break;
        case -114:
            editMode = EditSize;
            break;
        case -27:
            dragging = false;
            break;
        default:
            break;
        }
    } else if (message.is("SetDelete")) {
        // Gone makes the next UpdateItem return true, which takes the item off the field's list
        // without a flight or a message to the controller.
        state = Gone;
        deleted = true;
    } else if (message.is("ActivateEdit")) {
        editActive = true;
    } else if (message.is("DesActivateEdit")) {
        underMouse = false;
        dragging = false;
        editMode = EditDepth;
        editActive = false;
    } else if (message.is("Find")) {
        startFind();
    }
}

// The state is not tested here: a second "Find" would start the flight anew. MouseDown asks for
// Idle first, and the field's key for IsFindable.
void VevezISpyItem::startFind()
{
    state = Flying;
    progress = 0.0f;
    const float w = float(pictureRect.width);
    const float h = float(pictureRect.height);
    findEffect = StartEffect(effects, "Shlef21", FPoint(drawPosition.x + w / 2.0f, drawPosition.y + h / 2.0f));
    // The flight moves the corner, so half the picture is taken off: a target x of 400 and a width
    // of 100 give 350, and the centre lands on the target.
    flightTarget = VevezISpy::flyTarget - math::Vector3(w / 2.0f, h / 2.0f, 0.0f);
}

bool VevezISpyItem::UpdateItem(float dt)
{
    if (state == Gone)
        return true;
    if (state == Flying) {
        progress += kFlightRate * dt;
        const float c = std::min(progress, 1.0f);
        const float e = ease(c, 0.3f, 0.2f);
        drawPosition = math::lerpVector3(math::Vector3(x, y, 0.0f), flightTarget, e);
        // Half a sine wave on top of the eased path: 0 at both ends and 200 at half time.
        drawPosition.y += kArcHeight * std::sin(kPi * c);
        flightScale = curveAt(c);
        if (c >= 1.0f) {
            state = Fading;
            progress = 0.0f;
            flightScale = curveAt(1.0f);
            // Counted on landing, not on the click. The state is already Fading, so this happens
            // once per flight.
            TellController("DecrementItems");
        }
    } else if (state == Fading) {
        progress += kFadeRate * dt;
        alpha = 1.0f - progress;
        if (progress > 1.0f) {
            state = Gone;
            // Progress is past 1 here, and 1.05 would leave an alpha of -0.05. The item is
            // reported as gone on the next call.
            alpha = 0.0f;
        }
    } else {
        drawPosition = math::Vector3(x, y, 0.0f);
    }
    if (findEffect) {
        // The engine's effect observer advances the effect once per frame
        // while it is drawn, and deletes it once it has finished; the item
        // only keeps it on its centre.
        if (ParticleEffect* effect = effects.Held(findEffect))
            effect->setPosition(GetCenter());
        // The pointer is dropped as soon as the effect has ended, since the engine may already
        // have deleted it.
        if (!effects.IsEffectActive(findEffect)) {
            findEffect = nullptr;
            effects.FinishAll();
        }
    }
    return false;
}

void VevezISpyItem::MouseWheel(int step)
{
    if (!editActive)
        return;
    if (editMode == EditAngle) {
        // 5 degrees a step, brought back by one turn: 358 becomes 363, then 3.
        angle += 5.0f * float(step);
        if (angle > 360.0f)
            angle -= 360.0f;
        else if (angle < 0.0f)
            angle += 360.0f;
    } else if (editMode == EditSize) {
        // Without a picture there is no width to step by.
        const float span = float(pictureRect.width) * size;
        if (span == 0.0f)
            return;
        // At size 1 a step alters the drawn width by one unit: a picture 100 wide gets 0.01 more
        // and is drawn 101 wide. A step that would make the size negative is taken back.
        const float d = float(step) / span;
        size += d;
        if (size < 0.0f)
            size -= d;
    } else {
        yBound += 5.0f * float(step);
    }
}

// Turning and scaling are about the centre, so neither enters here. During a flight this is the
// moving centre.
FPoint VevezISpyItem::GetCenter() const
{
    return FPoint(drawPosition.x + float(pictureRect.width) / 2.0f,
                  drawPosition.y + float(pictureRect.height) / 2.0f);
}

std::shared_ptr<VevezISpyItem> VevezISpyItem::CreateBlank() const { return std::make_shared<VevezISpyItem>(); }

void VevezISpyItem::SaveSettings(TiXmlElement* element) const
{
    WriteOrClearAttribute(*element, "mirror", mirror, "true");
    element->SetAttribute("name", name);
    // The place in the level is written, not drawPosition, so saving during a flight does not move
    // the item.
    element->SetAttribute("x", Core::FloatToStreamString(x));
    element->SetAttribute("y", Core::FloatToStreamString(y));
    element->SetAttribute("yBound", Core::FloatToStreamString(yBound));
    element->SetAttribute("type", type);
    WriteOrClearAttribute(*element, "texID", !textureId.empty(), textureId);
    element->SetAttribute("angle", Core::FloatToStreamString(angle));
    element->SetAttribute("size", Core::FloatToStreamString(size));
}
