#pragma once
// One movement of a portrait's face (eyelids, a brow, the smile): a run of
// frames that pauses, rises, holds and falls again, shown through a
// cross-faded picture in the head's space.
#include <memory>
#include <string>
#include <vector>

#include "GUI/CrossFadePicture.h"

namespace Render {
class Texture;
}

class PortraitAction
{
public:
    enum State { kPause = 0, kRising = 1, kHolding = 2, kFalling = 3 };

    // The frames are clamped at their edges; the action starts pausing for
    // a random time below maxPause.
    PortraitAction(const std::string& name, std::vector<Render::Texture*> frames, float timeScale, float minPause,
                   float maxPause, float upPause, bool isAnim);

    void Update(float dt);
    void Draw();
    // Shows the first frame and waits pause seconds, holding (state 2) or
    // pausing (state 0).
    void Start(float pause, bool hold);
    void Stop();

    bool IsActive() const { return state != kPause; }
    bool HasFrames() const { return !frames.empty(); }

    std::vector<Render::Texture*> frames;
    std::unique_ptr<GUI::CrossFadePicture> picture;
    int state = kPause;
    float timer = 0.0f;
    int frame = 0;
    float timeScale = 1.0f;
    float minPause = 0.0f;
    float maxPause = 0.0f;
    float upPause = 0.0f;
    bool isAnim = true;
    std::string name;

private:
    void show(int index);
};
