#pragma once
// The eyes of the load screen's characters: the whites, two pupils that look
// towards the mouse or towards a point the owner gives (the butterfly), and
// eyelids that blink by stepping through a row of eyelid pictures. The owner
// says when they blink, what they watch and from which screen point the look
// is measured; they draw where the owner's transform stands.
#include <vector>

#include "Core/XmlUtils.h"
#include "GUI/CrossFadePicture.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/Vector3.h"

namespace Render {
class Texture;
}

class LSEyes
{
public:
    enum BlinkState { Closing = 0, Opening = 2, Idle = 3 };
    enum Mode { FollowMouse = 0, FollowPoint = 1 };

    // The owner's "Eyes": "texID", "x", "y" of the whites, the pupils of
    // "LeftEye" and "RightEye" ("texID", "x", "y"), and one "Eyelids" per
    // eyelid frame ("texID"; the first one's "x", "y" place them all). The
    // last frame is the open one shown at rest, frame 0 the closed one.
    explicit LSEyes(const Core::XmlNode* eyes);

    // The look, then the blink.
    void Update(float dt);
    void UpdateBlink(float dt);
    // The whites and the pupils.
    void Draw();
    void DrawEyelids();
    // Closes the lids and opens them again, a quarter of a second in all.
    void Blink();
    // True: watch the look-at point; false: the mouse. The look turns there
    // within half a second (a third for the mouse).
    void SetMode(bool followPoint);
    // A new point to watch; only while watching a point.
    void LookAt(float x, float y);
    // The screen point the look is measured from.
    void SetOrigin(float x, float y);

    Render::Texture* whitesTexture = nullptr;
    IPoint whitesPosition;
    Render::Texture* leftPupilTexture = nullptr;
    Render::Texture* rightPupilTexture = nullptr;
    FPoint leftPupilPosition;
    FPoint rightPupilPosition;
    IPoint eyelidsPosition;
    std::vector<Render::Texture*> eyelidFrames;
    GUI::CrossFadePicture eyelidPicture;
    int currentFrame = 0;
    int blinkState = Idle;
    float blinkProgress = 0.0f;
    float blinkSpeed = 8.0f;
    int mode = FollowMouse;
    FPoint origin;
    FPoint lookAtPoint;
    float lookBlend = 0.0f;
    math::Vector3 startLook{0.0f, 0.0f, 500.0f};
    math::Vector3 targetLook{0.0f, 0.0f, 500.0f};
    math::Vector3 currentLook{0.0f, 0.0f, 500.0f};

private:
    // Shows eyelid frame i when it is not the one last set.
    void showFrame(int frame);
};
