/*
 * Runs one face movement as a cycle of pausing, rising, holding and falling. Update advances it
 * with a single timer whose meaning depends on the state: seconds left in kPause and kHolding,
 * progress between 0 and 1 in kRising and kFalling. The picture exists only when there are frames,
 * and without it Update, Draw, Start and Stop do nothing.
 */
#include "People/PortraitAction.h"

#include "Render/Texture.h"
#include "math/Random.h"

PortraitAction::PortraitAction(const std::string& name_, std::vector<Render::Texture*> frames_, float timeScale_,
                               float minPause_, float maxPause_, float upPause_, bool isAnim_)
    : frames(std::move(frames_)), timeScale(timeScale_), minPause(minPause_), maxPause(maxPause_), upPause(upPause_),
      isAnim(isAnim_), name(name_)
{
    for (Render::Texture* texture : frames)
        texture->SetAddressMode(1);
    if (!frames.empty())
        picture = std::make_unique<GUI::CrossFadePicture>(frames.front());
    timer = math::RandomFloatBelow(maxPause);
}

void PortraitAction::show(int index)
{
    frame = index;
    if (picture)
        picture->SetTexture(frames[std::size_t(index)]);
}

void PortraitAction::Update(float dt)
{
    if (!picture)
        return;
    // The smile and the frown come and go slowly; the rest snap.
    picture->Update(name == "Smile" || name == "BrowiHmur" ? dt * 0.5f : dt * 2.0f);
    const int n = int(frames.size());
    switch (state) {
    case kPause:
        timer -= dt;
        if (timer <= 0.0f) {
            timer = 0.0f;
            state = kRising;
            show(0);
        }
        break;
    case kRising:
        // Without a frame run, one frame drawn at random is shown for the whole hold, with no
        // steps in between.
        if (!isAnim) {
            timer = upPause;
            state = kHolding;
            show(math::RandomBelow(n - 1));
            break;
        }
        timer += timeScale * dt;
        if (timer <= 1.0f) {
            // Progress picks the frame: with 5 frames, 0.5 gives frame 2. The last one comes at
            // full progress, after 1 / timeScale seconds.
            const int f = int(float(n - 1) * timer);
            if (f > frame)
                show(f);
        } else {
            timer = upPause;
            state = kHolding;
            show(n - 1);
        }
        break;
    case kHolding:
        timer -= dt;
        if (timer <= 0.0f) {
            // Falling runs the progress backwards, so it has to start from 1.
            timer = 1.0f;
            state = kFalling;
        }
        break;
    case kFalling:
        if (!isAnim) {
            timer = math::RandomFloatBetween(minPause, maxPause);
            state = kPause;
            show(0);
            break;
        }
        timer -= timeScale * dt;
        if (timer >= 0.0f) {
            const int f = int(float(n - 1) * timer);
            if (f < frame)
                show(f);
        } else {
            timer = math::RandomFloatBetween(minPause, maxPause);
            state = kPause;
            show(0);
        }
        break;
    default:
        break;
    }
}

void PortraitAction::Draw()
{
    if (picture)
        picture->Draw(IPoint(0, 0));
}

// With hold set the action counts as active during the pause, and then falls with the first frame
// still showing, since no lower frame exists.
void PortraitAction::Start(float pause, bool hold)
{
    if (!picture)
        return;
    state = hold ? kHolding : kPause;
    show(0);
    timer = pause;
}

void PortraitAction::Stop()
{
    if (!picture)
        return;
    state = kPause;
    show(0);
    timer = math::RandomFloatBelow(maxPause);
}
