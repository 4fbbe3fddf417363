/*
 * Simulates a puddle through one number, level, which rain raises and dry weather lowers. Update
 * reads the garden's rain, moves the level and starts effects; Draw turns the level into opacity
 * and size, and clicks and queries read it too. The start of each rain calls Randomize, which
 * gives a dry puddle a fresh look and a delay in the form of a negative level. Effects are placed
 * in scene coordinates, apart from the puddle's own rotation and scale.
 */
#include "Scene/GardenPuddle.h"

#include "Core/ResourceManagerImpl.h"
#include "Garden/Garden.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "Scene/LP_StaticTexture.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

float RainStrength()
{
    return gardenInstance ? gardenInstance->rainStrength : 0.0f;
}

bool Raining()
{
    return gardenInstance && gardenInstance->rainRunning;
}

// Directions the dog comes from.
const int kFromBelow = 4;
const int kFromRight = 2;
const int kFromAbove = 0;
const int kFromLeft = 6;

} // namespace

GardenPuddle::GardenPuddle(const std::string& name_) : GardenObject(name_)
{
    activeObject = false;
    Randomize();
    yBound = 900.0f - y;
}

GardenPuddle::~GardenPuddle() = default;

void GardenPuddle::SetTexture(const std::string& id)
{
    texture = Core::ResourceManagerImpl::Instance().GetTexture(id);
}

void GardenPuddle::ReadRings(const Core::XmlNode* element)
{
    rings.clear();
    if (!element)
        return;
    for (const Core::XmlNode* ring = element->first_node("Ring"); ring; ring = ring->next_sibling("Ring"))
        rings.push_back(IPoint(ring));
}

void GardenPuddle::Randomize()
{
    // A puddle that still holds water keeps its level, mirror and angle, so it does not jump on
    // screen when rain returns. A level of -0.5 with a rate of 0.1 at full rain means five seconds
    // before anything shows.
    if (level < 0.01f) {
        level = RandomFloatBetween(-1.0f, 0.0f);
        mirror = RandomBetween(0, 100) < 50 ? -1 : 1;
        heightSign = 1;
        angle = RandomFloatBetween(-5.0f, 5.0f);
    }
    // At a rain strength of 1, filling from 0 to 1 takes between about 7 and 20 seconds.
    fillRate = RandomFloatBetween(0.05f, 0.15f);
    twinkleTimer = RandomFloatBetween(0.5f, 1.5f);
    ringTimer = RandomFloatBetween(0.5f, 1.5f);
}

int GardenPuddle::Width() const
{
    return texture ? texture->GetBitmapRect().width : 0;
}

int GardenPuddle::Height() const
{
    return texture ? texture->GetBitmapRect().height : 0;
}

void GardenPuddle::StartEffect(const std::string& effect, const FPoint& at)
{
    if (ParticleEffect* started = effects.AddEffect(effect)) {
        started->setPosition(at);
        started->Reset();
    }
}

void GardenPuddle::Update(float dt)
{
    const float s = RainStrength();
    const bool raining = Raining();
    // Acts only in the first frame of a rain, and before the level rises, so that the new delay
    // and rate hold from the start.
    if (!wasRaining && raining)
        Randomize();
    if (raining) {
        level = level + s * dt * fillRate;
        if (level > 1.0f)
            level = 1.0f;
        if (level > 0.7f) {
            // Stronger rain rings more often: at strength 1 a timer of 1 lasts half a second, at
            // strength 0.5 a whole one.
            ringTimer -= 2.0f * dt * s;
            // A puddle without ring points has nowhere to ring.
            if (ringTimer < 0.0f && !rings.empty()) {
                // Relies on RandomBetween leaving out its upper bound; otherwise the index could
                // run past the last ring.
                const IPoint& ring = rings[RandomBetween(0, static_cast<int>(rings.size()))];
                // Bubbles need rain stronger than 0.6 and then replace about one ring in three.
                const bool bubble = s > 0.6f && RandomBetween(0, 3) == 0;
                StartEffect(bubble ? "PuddleBubble" : "PuddleRing", FPoint(ring.x + x, ring.y + y));
                ringTimer = RandomFloatBetween(0.3f, 1.0f);
            }
        }
    } else {
        // Drying is much slower than filling: at a rate of 0.1 a full puddle needs about 67
        // seconds.
        level -= dt * fillRate * 0.15f;
        // This also drops an unused delay: a negative level becomes 0 in the first dry frame, and
        // the next rain draws a new one.
        if (level < 0.0f)
            level = 0.0f;
    }
    wasRaining = raining;
    // Waiting for an empty container keeps the twinkle from starting until the last rings are
    // gone, and keeps twinkles from overlapping.
    if (level >= 0.5f && !raining && effects.proxies().empty()) {
        twinkleTimer -= dt;
        if (twinkleTimer < 0.0f) {
            twinkleTimer = RandomFloatBetween(0.5f, 1.5f);
            // One try in twenty succeeds, and tries come about a second apart, so a twinkle
            // appears roughly every 20 seconds.
            if (RandomBetween(0, 100) < 5) {
                const float atX = x + float(Width() / 2) + RandomFloatBetween(-2.0f, 2.0f);
                const float atY = y + float(Height() / 2) + RandomFloatBetween(-2.0f, 2.0f);
                StartEffect("RainStar", FPoint(atX, atY));
            }
        }
    }
}

void GardenPuddle::Draw()
{
    // The exact comparison works because drying and "Reset" both set the level to exactly 0. The
    // effects are skipped then as well.
    if (level == 0.0f)
        return;
    const float a = level < 0.0f ? 0.0f : level > 1.0f ? 1.0f : level;
    Render::PushAlpha(Lerp(0.0f, 0.82f, a));
    // Below a level of 0.4 the puddle only fades and no longer shrinks: level 0.2 gives size 0.4
    // and alpha 0.164, level 0.7 gives size 0.7 and alpha 0.574.
    const float size = a < 0.4f ? 0.4f : a;
    if (texture) {
        const int w = Width();
        const int h = Height();
        Render::device->SetMatrixMode(1);
        Render::device->PushMatrix();
        // Moving the origin to the centre first makes the rotation, the mirroring and the growth
        // happen in place.
        Render::device->Translate(math::Vector3(x + float(w / 2), y + float(h / 2), 0.0f));
        Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
        Render::device->Scale(float(mirror) * size, float(heightSign) * size, 1.0f);
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(-w / 2, -h / 2));
        Render::device->PopMatrix();
    }
    Render::PopAlpha();
    // Drawn after PopMatrix because the effects' positions already include x and y.
    effects.DrawAll();
}

void GardenPuddle::DrawBlink()
{
    Draw();
}

void GardenPuddle::UpdateBuying(float) {}

bool GardenPuddle::MouseDown(const IPoint& point)
{
    if (level <= 0.1f || !texture)
        return false;
    const int left = static_cast<int>(x);
    const int bottom = static_cast<int>(y);
    if (!(left < point.x && point.x < left + Width() && bottom < point.y && point.y < bottom + Height()))
        return false;
    // The box test must come first: it ensures that only points inside the picture are looked up.
    if (texture->IsTransparent(point.x - left, point.y - bottom))
        return false;
    StartEffect("PuddleRing", FPoint(float(point.x), float(point.y)));
    return true;
}

void GardenPuddle::MouseMove(const IPoint&) {}

IRect GardenPuddle::GetRect() const
{
    return IRect(static_cast<int>(x), static_cast<int>(y), Width(), Height());
}

void GardenPuddle::AcceptMessage(const Message& message)
{
    // Rain that is already falling refills the puddle from 0 without a delay, since Randomize
    // waits for the next start of rain.
    if (message.is("Reset"))
        level = 0.0f;
}

Message GardenPuddle::Query(const Message& message)
{
    if (message.is("GetAlpha")) {
        Message answer("Alpha");
        // The scale of 210 closely matches Draw's highest opacity, 0.82 of 255; level 0.5 answers
        // 105.
        const int alpha = level <= 0.0f ? 0 : level >= 1.0f ? 210 : static_cast<int>(210.0f * level);
        answer.getVariables().setInt("alpha", alpha);
        return answer;
    }
    if (message.is("GetPos")) {
        IPoint dog;
        if (!ReadMessageVariable(message, "posDog", dog, "GardenPuddle"))
            return Message();
        const int left = static_cast<int>(x);
        const int bottom = static_cast<int>(y);
        const int w = Width();
        const int h = Height();
        // The middle of the left side is the answer for a dog at or left of the puddle's x,
        // whatever its height.
        IPoint pos(left, bottom + h / 2);
        int arrow = kFromLeft;
        if (x < float(dog.x)) {
            if (y > float(dog.y)) {
                pos = IPoint(left + w / 2, bottom);
                arrow = kFromBelow;
            } else if (y + float(h) > float(dog.y)) {
                // For a puddle at (100, 200) of 60 by 40 and a dog at (300, 210), the dog is level
                // with it on the right, so the answer is (160, 220) with arrow 2.
                pos = IPoint(left + w, bottom + h / 2);
                arrow = kFromRight;
            } else {
                pos = IPoint(left + w / 2, bottom + h);
                arrow = kFromAbove;
            }
        }
        Message answer;
        answer.getVariables().setPoint("pos", pos);
        answer.getVariables().setInt("arrow", arrow);
        return answer;
    }
    return Message();
}

void GardenPuddle::StartBuying(bool, float) {}

void GardenPuddle::SaveSettings(TiXmlElement*) const {}
