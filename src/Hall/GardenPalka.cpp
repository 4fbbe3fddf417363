/*
 * Animates a thrown stick as three phases driven by one progress value. The constructor lays out
 * the flight curves, Update advances progress and switches phases, and Draw turns progress into
 * position and rotation. Since Draw is what writes x and y after construction, they are as old as
 * the last drawn frame.
 */
#include "Hall/GardenPalka.h"

#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const float kPi = 3.14159265358979f;
const int kPathKeys = 16;
// Where the flight ends, as a share of the way to the target.
const float kFlightShare = 0.8f;
// The depth of a stick once it has landed.
const float kLandedYBound = 5.0f;

} // namespace

GardenPalka::GardenPalka(const IPoint& from, const IPoint& to, int yBound_)
    : GardenObject("Palka"), start(from), target(to)
{
    activeObject = false;
    yBound = float(yBound_);
    texture = Core::ResourceManagerImpl::Instance().GetTexture("#DogPalka");
    const float dx = float(target.x - start.x);
    const float dy = float(target.y - start.y);
    const float length = std::sqrt(dx * dx + dy * dy);
    // Truncated to whole pixels: a dx of 33 gives 26.
    middle = start + IPoint(static_cast<int>(kFlightShare * dx), static_cast<int>(kFlightShare * dy));
    // The first key has u = 0 and the last u = 1. The cosine lifts the start by 40 and shrinks to
    // 0, so the flight ends at middle, where the hop begins.
    for (int i = 0; i < kPathKeys; ++i) {
        const float u = float(i) / float(kPathKeys - 1);
        xPath.addKey(Lerp(float(start.x), float(middle.x), u));
        yPath.addKey(Lerp(float(start.y), float(middle.y), u) + 40.0f * std::cos(u * kPi / 2.0f));
    }
    // A throw to the right turns by negative angles, down to -540; one to the left, or straight up
    // or down, by positive ones.
    direction = start.x < target.x ? -1 : 1;
    turnPath.addKey(0.0f);
    turnPath.addKey(540.0f * float(direction));
    xPath.CalculateGradient(false);
    yPath.CalculateGradient(false);
    turnPath.CalculateGradient(false);
    x = xPath.getGlobalFrame(0.0f);
    y = yPath.getGlobalFrame(0.0f);
    // Must come before the division by length below.
    if (length <= 0.0f) {
        // Thrown nowhere: it has no way to fly and lies at the target.
        phase = kLying;
        progress = 1.0f;
        stickAlpha = 1.0f;
        yBound = kLandedYBound;
        x = float(target.x);
        y = float(target.y);
        return;
    }
    // Based on the whole distance, though the flight covers 0.8 of it: a throw of 500 gives 0.5, a
    // flight of two seconds.
    speed = 250.0f / length;
}

GardenPalka::~GardenPalka() = default;

void GardenPalka::Update(float dt)
{
    // The wait counts in plain seconds, not scaled by speed.
    if (progress < 0.0f) {
        progress += dt;
        return;
    }
    progress += dt * speed;
    // Fades in over the first 4 percent of the flight: progress 0.01 gives alpha 0.25.
    stickAlpha = phase == kFlying && progress < 0.04f ? Lerp(0.0f, 1.0f, progress / 0.04f) : 1.0f;
    if (progress < 1.0f)
        return;
    // Progress starts again from 0 in the hop, at one and a half times the speed: 0.5 becomes
    // 0.75. Once lying, it climbs to 1 again and is held there.
    if (phase == kFlying) {
        yBound = kLandedYBound;
        progress = 0.0f;
        speed *= 1.5f;
        phase = kHopping;
    } else if (phase == kHopping) {
        progress = 0.0f;
        phase = kLying;
    } else {
        yBound = kLandedYBound;
        progress = 1.0f;
    }
}

// The texture must exist; Draw checks it. Moving first and drawing from minus half the size makes
// the picture turn about its centre.
void GardenPalka::DrawPicture(const FPoint& at, float turn) const
{
    const IRect size = texture->GetBitmapRect();
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(at.x, at.y, 0.0f));
    if (turn != 0.0f)
        Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), turn);
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(-size.width / 2, -size.height / 2));
    Render::device->PopMatrix();
}

void GardenPalka::Draw()
{
    if (progress < 0.0f || !texture)
        return;
    FPoint shadow;
    float turn = 0.0f;
    if (phase == kFlying) {
        x = xPath.getGlobalFrame(progress);
        y = yPath.getGlobalFrame(progress);
        // The shadow follows the straight line without the lift, so the gap to the stick closes as
        // it lands.
        shadow = FPoint(Lerp(float(start.x), float(middle.x), progress), Lerp(float(start.y), float(middle.y), progress));
        turn = turnPath.getGlobalFrame(progress);
    } else if (phase == kHopping) {
        shadow = FPoint(Lerp(float(middle.x), float(target.x), progress), Lerp(float(middle.y), float(target.y), progress));
        x = shadow.x;
        y = shadow.y;
        // The hop peaks 15 up at progress 0.35 and is back down at 0.7; the remaining way is
        // rolled flat.
        if (progress < 0.7f)
            y += 15.0f * std::sin(progress * kPi / 0.7f);
        // One full turn, so the stick ends at the same angle as the unturned lying picture.
        turn = Lerp(0.0f, 360.0f * float(direction), progress);
    } else {
        x = float(target.x);
        y = float(target.y);
    }
    Render::device->SetMatrixMode(1);
    Render::PushAlpha(stickAlpha);
    // Drawn before the stick to lie beneath it, and inside the pushed alpha, so both fade in
    // together.
    if (phase != kLying) {
        Render::PushColor(Color(0, 0, 0, 70));
        DrawPicture(shadow, turn);
        Render::PopColor();
    }
    DrawPicture(FPoint(x, y), turn);
    Render::PopAlpha();
}

void GardenPalka::SaveSettings(TiXmlElement*) const {}
