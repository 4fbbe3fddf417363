/*
 * Runs the meat's whole life on one clock: below zero it waits, then it pops in, and "StartEat"
 * sets the clock back to zero for the eating. Update turns the clock into visibility, which Draw
 * and Query read.
 */
#include "Scene/GardenKost.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const float kPopInTime = 0.04f;
const float kEatTime = 3.0f;
const float kEatenEdge = 2.0f;

} // namespace

GardenKost::GardenKost(int atX, int atY, float delay) : GardenObject("Kost")
{
    activeObject = false;
    texture = Core::ResourceManagerImpl::Instance().GetTexture("#DogMeat");
    texture->SetAddressMode(1);
    texture->SetFilter(1);
    yBound = 0.0f;
    // A delay of 2 starts the clock at -2, so the meat stays hidden for the first two seconds.
    clock = -delay;
    x = float(atX);
    y = float(atY);
}

GardenKost::~GardenKost() = default;

void GardenKost::Update(float dt)
{
    if (paused)
        return;
    clock += dt;
    if (clock <= 0.0f)
        return;
    // While eaten, a clock of 1.5 out of 3 gives a visibility of 0.5; while popping in, 0.01 out
    // of 0.04 gives 0.25.
    if (!eating)
        visibility = clock < kPopInTime ? Lerp(0.0f, 1.0f, clock / kPopInTime) : 1.0f;
    else
        visibility = clock < kEatTime ? Lerp(1.0f, 0.0f, clock / kEatTime) : 0.0f;
}

void GardenKost::Draw()
{
    if (clock < 0.0f || !texture)
        return;
    const float v = Lerp(0.0f, 1.0f, visibility);
    const float atX = float(static_cast<int>(x));
    const float atY = float(static_cast<int>(y));
    if (!eating) {
        Render::PushAlpha(v);
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(static_cast<int>(x), static_cast<int>(y)));
        Render::PopAlpha();
    } else {
        // The meat shrinks from one side while it is eaten.
        Render::DrawTextureProgress(*texture, atX, atY, v, kEatenEdge);
    }
}

void GardenKost::AcceptMessage(const Message& message)
{
    if (message.is("StartEat")) {
        paused = false;
        // A repeated "StartEat" only lifts the pause, and eating goes on from where the clock
        // stopped. The first one also cuts short a delay still running.
        if (!eating) {
            eating = true;
            clock = 0.0f;
        }
    } else if (message.is("Pause")) {
        // Ignored before the eating starts, so the delay and the pop-in cannot be paused.
        if (eating)
            paused = true;
    }
}

Message GardenKost::Query(const Message& message)
{
    if (message.is("IsActive"))
        return Message(visibility > 0.0f ? "Active" : "NoActive");
    return Message();
}

// Writes nothing, not even the attributes of a plain GardenObject.
void GardenKost::SaveSettings(TiXmlElement*) const {}
