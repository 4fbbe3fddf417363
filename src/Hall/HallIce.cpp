/*
 * Moves the ice between open and closed with four states. A message sets the state, the playback
 * direction and the frame to start from; Update then advances the animation until it is done and
 * settles on the end frame. "IceTrigger" and the end of a purchase's arrival go through
 * AcceptMessage as well, so they get the same sound and set-up as a direct message. Both drawing
 * methods translate the device to the object's place first, and DrawFrame relies on that.
 */
#include "Hall/HallIce.h"

#include <algorithm>
#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/StreamingAnimation.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const int kClosedFrame = 0;
const int kOpenFrame = 10;
// Playback modes of the animation: forwards and backwards through the range.
const int kForwards = 4;
const int kBackwards = 5;

} // namespace

HallIce::HallIce(const Core::XmlNode* element, const std::string& name_) : VevezAppearObject(element, name_)
{
    animation = Core::ResourceManagerImpl::Instance().GetStreamingAnimation(textureId);
    if (animation) {
        animation->SetPlayback(kForwards);
        animation->SetFrame(kClosedFrame);
    }
}

HallIce::~HallIce() = default;

void HallIce::SetFrame(int frame)
{
    if (animation)
        animation->SetFrame(frame);
}

void HallIce::DrawFrame()
{
    if (!animation)
        return;
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    // The caller's translation already places the ice, so a position of its own would shift it
    // twice.
    animation->position = IPoint(0, 0);
    animation->Draw();
    Render::device->PopMatrix();
}

void HallIce::Draw()
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    if (buying) {
        VevezAppearObject::DrawAppearing();
    } else if (fadeAlpha < 1.0f) {
        Render::PushAlpha(fadeAlpha);
        DrawFrame();
        Render::PopAlpha();
    } else {
        DrawFrame();
    }
    effects.DrawAll();
    Render::device->PopMatrix();
}

void HallIce::DrawAura(float t)
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    Render::device->SetBlendMode(2);
    // The frame's alpha swings between 0 and 0.1 and the aura's below between 0 and 0.8 of
    // auraAlpha, in opposite phase: at time 0 the frame is at 0.1 and the aura at 0. One beat
    // takes about 0.9 seconds.
    Render::PushAlpha(Lerp(0.0f, 1.0f, 0.05f + 0.05f * std::cos(7.0f * t)));
    DrawFrame();
    Render::PopAlpha();
    if (auraTexture) {
        Render::PushAlpha(Lerp(0.0f, auraAlpha, 0.4f - 0.4f * std::cos(7.0f * t)));
        auraTexture->Bind(0, 0);
        auraTexture->DrawAt(auraPosition);
        Render::PopAlpha();
    }
    Render::device->SetBlendMode(0);
    Render::device->PopMatrix();
}

void HallIce::Update(float dt)
{
    // The update that ends the arrival starts the closing and no more.
    const bool arriving = buying;
    VevezAppearObject::Update(dt);
    if (arriving)
        return;
    if (state != kOpening && state != kClosing)
        return;
    if (openDelay > 0.0f) {
        openDelay -= dt;
        // The update that uses up the delay returns too, so the animation first advances on the
        // next one.
        return;
    }
    if (animation)
        animation->Update(dt);
    // Without an animation a move counts as done at once, so the state still reaches open or
    // closed.
    if (!animation || animation->IsDone()) {
        if (state == kOpening) {
            state = kOpen;
            SetFrame(kOpenFrame);
        } else {
            state = kClosed;
            SetFrame(kClosedFrame);
        }
    }
}

void HallIce::UpdateBuying(float dt)
{
    VevezAppearObject::UpdateBuying(dt);
    // The flag is read after the base class has had its step: if it is off by then, the arrival
    // has ended and the ice closes.
    if (!buying)
        AcceptMessage(Message("IceClose"));
}

void HallIce::AcceptMessage(const Message& message)
{
    if (message.is("IceOpen")) {
        openDelay = 0.3f;
        state = kOpening;
        if (animation)
            animation->SetPlayback(kForwards);
        SetFrame(kClosedFrame);
        MM::Manager::Instance().PlaySample("IceOpen", false);
    } else if (message.is("IceClose")) {
        state = kClosing;
        if (animation)
            animation->SetPlayback(kBackwards);
        SetFrame(kOpenFrame);
        MM::Manager::Instance().PlaySample("IceClose", false);
    } else if (message.is("IceTrigger")) {
        if (state == kOpen)
            AcceptMessage(Message("IceClose"));
        else if (state == kClosed)
            AcceptMessage(Message("IceOpen"));
    }
}

void HallIce::StartBuying(bool on, float pause)
{
    // The base call comes first, so that the values set below are the ones that stand.
    VevezAppearObject::StartBuying(on, pause);
    buyTimeScale = 0.7f;
    if (pause != -1000.0f)
        buyPause = pause;
    // Has to follow the choice of buyPause, since the countdown starts from it.
    buyCountdown = buyPause;
    buyProgress = 0.0f;
    buying = on;
    // The ice arrives fully open, the frame from which the closing in UpdateBuying then plays
    // backwards.
    SetFrame(kOpenFrame);
    state = kOpen;
}
