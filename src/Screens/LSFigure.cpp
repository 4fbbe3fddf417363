/*
 * Builds and steps what the load screen's figures have in common: the pictures read from XML,
 * blinking, smiles, the rest countdown, the surprised look and the drawing of the body. A subclass
 * runs the Step methods from its own update and supplies the second half of the smile cycle. They
 * work together through fields: TrackMouse sets hovered, StepHover turns it into a brow and a
 * smile, and smileTimer keeps StepSmile from changing that smile too soon. Sways and rests share
 * phaseSpeed, which RampCountdown sets.
 */
#include "Screens/LSFigure.h"

#include <cmath>

#include "Core/Log.h"
#include "Core/InputState.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LSPicture.h"
#include "Screens/RequiredAttributes.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

constexpr const char* kSettingsFile = "LoadScreen_Objects.xml";
constexpr float kSmileFadeSpeed = 5.0f;
constexpr float kHoverCooldown = 0.3f;

Render::Texture* BodyPicture(const Core::XmlNode* element, const std::string& who)
{
    RequiredAttributes required(element, kSettingsFile, who);
    return LoadScreenPicture(required.String("texID"), who + "'s body");
}

} // namespace

std::vector<Render::Texture*> ReadFigurePictures(const Core::XmlNode* element, const char* child, std::size_t needed,
                                                 const std::string& who)
{
    std::vector<Render::Texture*> pictures;
    const std::string what = who + "'s \"" + child + "\"";
    for (const Core::XmlNode* node = element ? element->first_node(child) : nullptr; node;
         node = node->next_sibling(child)) {
        RequiredAttributes required(node, kSettingsFile, what);
        // A picture that cannot be found still takes its slot, as null, so the later overlays keep
        // their indices. The count below therefore measures elements, not pictures found.
        pictures.push_back(LoadScreenPicture(required.String("texID"), what));
    }
    if (pictures.size() < needed) {
        Core::LogError(kSettingsFile, who + " has " + std::to_string(pictures.size()) + " \"" + child + "\" of the " +
                                          std::to_string(needed) + " needed; it is not drawn");
        pictures.clear();
    }
    return pictures;
}

Render::Texture* ReadFigurePart(const Core::XmlNode* element, const char* child, const std::string& who,
                                FPoint& place)
{
    const Core::XmlNode* node = element ? element->first_node(child) : nullptr;
    const std::string what = who + "'s \"" + child + "\"";
    RequiredAttributes required(node, kSettingsFile, what);
    Render::Texture* picture = LoadScreenPicture(required.String("texID"), what);
    // x is read in a statement of its own because C++ does not fix the order in which function
    // arguments are evaluated; this way x is read before y.
    const float x = required.Float("x");
    place = FPoint(x, required.Float("y"));
    return picture;
}

// smile takes the first entry of smiles, so smiles must stay declared before it in the class:
// members are built in declaration order, not in the order of this list.
LSFigure::LSFigure(const Core::XmlNode* element, const std::string& who, std::size_t smilesNeeded)
    : LSSprite(element, BodyPicture(element, who)), smiles(ReadFigurePictures(element, "Smile", smilesNeeded, who)),
      smile(smiles.empty() ? nullptr : smiles.front(), kSmileFadeSpeed),
      eyes(element ? element->first_node("Eyes") : nullptr), bodyMesh(10, 20, true)
{
    head = ReadFigurePart(element, "Head", who, headPos);
    face = ReadFigurePart(element, "Face", who, facePos);
    LayMesh(bodyMesh);
    idleTimer = RandomFloat(3.0f, 6.0f);
    blinkTimer = RandomFloat(2.5f, 5.0f);
}

bool LSFigure::OnHead(const IPoint& point) const { return head && !head->IsTransparent(point.x - HeadCorner().x, point.y - HeadCorner().y); }

void LSFigure::TrackMouse(const IPoint& mouse)
{
    // Off the head the cooldown is refilled on every call, so the pointer has to stay on the head
    // for about 0.3 s, counted down by StepHover, before the figure counts as hovered.
    if (!OnHead(mouse)) {
        hovered = false;
        hoverCooldown = kHoverCooldown;
    } else if (hoverCooldown == 0.0f) {
        hovered = true;
    }
}

void LSFigure::LookAt(const IPoint& point) { eyes.LookAt(float(point.x), float(point.y)); }

void LSFigure::OnMouseDown(bool followPoint)
{
    if (OnHead(Core::inputState.GetMousePos()))
        eyes.SetMode(followPoint);
}

void LSFigure::StepBlink(float dt, bool loading)
{
    blinkTimer -= dt;
    if (blinkTimer > 0.0f)
        return;
    eyes.Blink();
    if (loading) {
        blinkTimer = RandomFloat(2.5f, 3.5f);
        eyes.SetMode(RandomBelow(3) == 2);
    } else {
        blinkTimer = RandomFloat(8.5f, 25.5f);
    }
}

// Sets the speed only; the caller subtracts dt * phaseSpeed afterwards. A full rest counts down
// from about 50.3 and lasts roughly 16 s.
void LSFigure::RampCountdown(float& phase, float length)
{
    // Just after the start, length - phase runs from 0 to 1 and the speed climbs from 0.5 to 3.33.
    // It must start above zero, or the countdown would never leave its first value.
    if (phase > length - 1.0f) {
        phaseSpeed = Lerp(0.5f, kTopPhaseSpeed, length - phase);
    } else if (phase > 0.0f && phase < 1.0f) {
        // Over the last unit the speed falls from 3.33 to 1, not to 0, so that the phase does pass
        // below zero and the branch that ends the countdown is reached.
        phaseSpeed = Lerp(kTopPhaseSpeed, 1.0f, 1.0f - phase);
    } else if (phase < 0.0f) {
        phaseSpeed = kTopPhaseSpeed;
        phase = length;
        state = Idle;
    }
}

void LSFigure::StepSmile(float dt)
{
    smile.Update(dt);
    smileTimer -= dt;
    if (smileTimer >= 0.0f)
        return;
    if (!smilePhase) {
        smilePhase = true;
        smileTimer = RandomFloat(5.0f, 10.0f);
        ShowSmile(0);
    } else {
        // smileTimer is below zero here. Unless EndSmileHalf gives it a new value, the next update
        // goes straight back to the first smile.
        smilePhase = false;
        EndSmileHalf();
    }
}

void LSFigure::StepTurns(float dt, bool& moving, float& timer, float& phase, float& angle, float low, float high,
                         float speed, float amplitude)
{
    if (timer > 0.0f) {
        timer -= dt;
    } else {
        moving = !moving;
        timer = RandomFloat(low, high);
    }
    // Phase and angle are kept while the limb rests, so it stops where it is and later goes on
    // from the same point of the sine without a jump.
    if (moving) {
        phase += speed * dt;
        angle = amplitude * std::sin(phase);
    }
}

void LSFigure::StepRest(float dt)
{
    RampCountdown(restPhase, kRestLength);
    restPhase -= dt * phaseSpeed;
}

void LSFigure::StepHover(float dt)
{
    // The cooldown is set to exactly zero on the update after it runs out; TrackMouse compares it
    // with 0.0f and would miss a small negative rest.
    if (hoverCooldown > 0.0f)
        hoverCooldown -= dt;
    else
        hoverCooldown = 0.0f;
    if (hovered) {
        // Refilled on every hovered update, so the smile cycle cannot run out while the pointer
        // stays.
        smileTimer = 3.0f;
        // One draw picks a matching pair: 0 gives brow 0 with smile 1, 1 gives brow 1 with smile
        // 2.
        const int r = (drawWhileHovered || !surprised) ? RandomBelow(2) : 0;
        if (!surprised) {
            ShowBrow(std::size_t(r));
            ShowSmile(std::size_t(r) + 1);
            surprised = true;
        }
    } else if (surprised) {
        ShowBrow(0);
        // Back to smile 0 or smile 3 with equal chance, held for 2 s before the cycle goes on.
        ShowSmile(3 * std::size_t(RandomBelow(2)));
        surprised = false;
        smileTimer = 2.0f;
    }
}

void LSFigure::ShowSmile(std::size_t i)
{
    if (i < smiles.size())
        smile.SetTexture(smiles[i]);
}

void LSFigure::DrawBody(bool pictureUnderGrid)
{
    // Leaves before anything is pushed, so the colour and matrix stacks stay balanced.
    if (!texture)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    Render::PushColor(color);
    device->PushMatrix();
    device->Translate(math::Vector3(pos.x, pos.y, 0.0f));
    texture->Bind(0, 0);
    if (pictureUnderGrid)
        texture->DrawAt(IPoint(0, 0));
    bodyMesh.Draw();
    device->PopMatrix();
    Render::PopColor();
}

void LSFigure::DrawPicture(Render::Texture* picture)
{
    if (!picture)
        return;
    picture->Bind(0, 0);
    picture->DrawAt(IPoint(0, 0));
}

// The point is moved to the origin, turned there and moved back, so (x, y) itself stays in place.
// The matrix is not saved here: the caller must push and pop around it.
void LSFigure::RotateAbout(float x, float y, float degrees)
{
    Render::RenderDeviceInterface* device = Render::device;
    device->Translate(math::Vector3(x, y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), degrees);
    device->Translate(math::Vector3(-x, -y, 0.0f));
}
