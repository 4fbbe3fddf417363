#pragma once
// One of a customer's three hearts above its bubble: whole while the
// customer is patient, trembling for a moment and bursting when a waiting
// limit nears, and rejoicing with a particle effect when the customer is
// served in time.
#include <memory>

#include "math/IPoint.h"

class ParticleEffect;

namespace Render {
class Texture;
}

class CustomerHeart
{
public:
    enum State { Shown = 0, Rejoicing = 1, Breaking = 4 };

    // offset: where the heart sits relative to the customer's text position.
    CustomerHeart(int x, int y);
    ~CustomerHeart();
    CustomerHeart(const CustomerHeart&) = delete;
    CustomerHeart& operator=(const CustomerHeart&) = delete;

    // Whole again, without effect or pending joy: the customer was freed.
    void Reset();
    // The joy starts delay seconds from now; at once for 0.
    void Joy(float delay);
    // Starts the trembling; -1 means breakTime. A breaking heart keeps its timer.
    void Break(float t = -1.0f);
    bool IsBreaking() const { return state == Breaking; }
    // The customer was served during the trembling: the heart stays whole.
    void StopBreaking() { state = Shown; }
    bool IsAlive() const { return alive; }
    void Update(float dt);
    // base: the customer's text position in the customer's drawing frame.
    // The burst happens here, in the first frame drawn after the trembling.
    void Draw(const IPoint& base);

    // ---- state, in declaration order
    Render::Texture* texture = nullptr; // the resource manager's
    bool alive = true;
    float joyTimer = -1.0f;
    float breakTimer = -1.0f;
    IPoint offset;
    IPoint halfSize;
    IPoint drawPos;
    std::unique_ptr<ParticleEffect> effect;
    int state = Shown;
    bool joyPending = false;
    float joyLead = 0.7f;
    float breakTime = 1.5f;

private:
    void startJoy();
    void drawBreaking();
    // A started copy of the loaded effect at the heart's centre; none when
    // the data set lacks it.
    void startEffect(const char* name);
    void drawTexture(const IPoint& at);
};
