#pragma once
// The animated face of a character beside a dialog, a hint or a tutorial
// step: a body, a head that sways and talks, wandering or mouse-following
// eyes, blinks, brows, a smile and maybe a telephone at the ear. Described
// per character in "TrainPeople.xml" and driven by its owner.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GUI/CrossFadePicture.h"
#include "People/PortraitAction.h"
#include "People/PortraitEyes.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class Portrait
{
public:
    enum Mode { kWaiting = 0, kTalking = 1, kIdle = 2 };

    // The character's element of this file describes the face.
    static const char* const kFileName;

    // Reads the character's face. False (with a log line naming the
    // character and what is missing) when the file, the character or one of
    // the items a face cannot do without is missing: the owner then keeps
    // no portrait.
    bool Load(const std::string& character, bool flipped, bool telephone);

    // Waits delay seconds, then talks for talkTime when talking is set.
    void Start(bool talking, float delay, float talkTime);
    void Stop();
    void Update(float dt);
    void Draw();
    void OnMouseMove(IPoint point);
    void OnMouseDown(IPoint point);

    // The named face movement, or none.
    PortraitAction* FindAction(const std::string& name);

    Render::Texture* bodyTexture = nullptr;
    Render::Texture* headTexture = nullptr;
    Render::Texture* addTexture = nullptr;
    Render::Texture* phoneTexture = nullptr;
    std::vector<Render::Texture*> mouths;
    std::unique_ptr<GUI::CrossFadePicture> mouthPicture;
    std::map<std::string, std::unique_ptr<PortraitAction>> actions;
    IPoint pos;
    IPoint posEye;
    FPoint posHead;
    FPoint posPhone;
    PortraitEyes eyes;
    int width = 0;
    int height = 0;
    bool flipped = false;
    bool talking = false;
    int mode = kWaiting;
    float talkTimer = 0.0f;
    float talkTime = 0.0f;
    float mouthTimer = 0.0f;
    float headAngle = 0.0f;
    float headSwayTimer = 0.0f;
    float headSwayPeriod = 0.0f;
    float phoneAngle = 0.0f;
    float phoneSwayTimer = -2.0f;
    float phoneSwayPeriod = 2.0f;

private:
    void updateActions(float dt);
    void updatePhone(float dt);
    void restartHeadSway();
    void showMouth(std::size_t index);
    bool isActive(const char* name);
};
