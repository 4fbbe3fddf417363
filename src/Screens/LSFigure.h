#pragma once
// What the load screen's boy and chick share: a body that breathes through
// a deformed grid, a head with a face, a smile and eyes, blinking, an idle
// life that now and then rests, and a surprised face while the pointer rests
// on the head. Each figure adds its own limbs, smile cycle and drawing.
#include <string>
#include <vector>

#include "GUI/CrossFadePicture.h"
#include "GUI/GridMesh.h"
#include "Screens/LSEyes.h"
#include "Screens/LSSprite.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

// Every picture of the figure's children of that name, in order; fewer than
// needed are logged and give none, so that the overlay is left undrawn.
std::vector<Render::Texture*> ReadFigurePictures(const Core::XmlNode* element, const char* child, std::size_t needed,
                                                 const std::string& who);
// A part's picture from its child's "texID" and its place from "x", "y".
Render::Texture* ReadFigurePart(const Core::XmlNode* element, const char* child, const std::string& who,
                                FPoint& place);

class LSFigure : public LSSprite
{
public:
    enum State { Idle = 0, Sway = 1, Rest = 2 };

    // The seconds an idle figure waits, and the countdowns of a sway and a
    // rest, ramped up over their first unit and down over their last.
    static constexpr float kTopPhaseSpeed = 3.33f;
    static constexpr float kSwayLength = 8.0f * math::Pi;
    static constexpr float kRestLength = 16.0f * math::Pi;

    // The sprite's keys for the body; "Eyes", every "Smile" (at least
    // smilesNeeded, else logged and no smile is drawn), "Head" and "Face".
    // `who` names the figure in log lines ("the boy").
    LSFigure(const Core::XmlNode* element, const std::string& who, std::size_t smilesNeeded);

    void TrackMouse(const IPoint& mouse) override;
    // Where the butterfly is, for the eyes when they watch it.
    void LookAt(const IPoint& point);
    // A press on the head (by the input state's pointer) sets what the eyes
    // watch: true the butterfly, false the pointer.
    void OnMouseDown(bool followPoint);

    Render::Texture* head = nullptr;
    Render::Texture* face = nullptr;
    FPoint headPos;
    FPoint facePos;
    std::vector<Render::Texture*> smiles;
    GUI::CrossFadePicture smile;
    LSEyes eyes;
    GUI::GridMesh bodyMesh;

    int state = Idle;
    float idleTimer = 0.0f;
    float restPhase = kRestLength;
    float phaseSpeed = kTopPhaseSpeed;
    math::Vector3 headOffset{0.0f, 0.0f, 0.0f};
    float blinkTimer = 0.0f;
    bool smilePhase = false;
    float smileTimer = 5.0f;
    float breathPhase = math::Pi / 2.0f;
    bool hovered = false;
    float hoverCooldown = 1.0f;
    bool surprised = false;

protected:
    // The boy draws his surprised look on every hovered update, the chick
    // only when the surprise begins.
    bool drawWhileHovered = false;
    // The head's place as the pointer tests it: in whole pixels.
    IPoint HeadCorner() const { return IPoint(int(headPos.x), int(headPos.y)); }
    bool OnHead(const IPoint& point) const;
    // Every 8.5 to 25.5 s once loaded; while loading every 2.5 to 3.5 s, and
    // after one blink in three the eyes watch the butterfly, else the pointer.
    void StepBlink(float dt, bool loading);
    // The ramp of a sway or rest countdown of that length; at its end the
    // figure goes idle and the countdown starts over.
    void RampCountdown(float& phase, float length);
    void StepRest(float dt);
    // The smile cycle: a first smile for 5 to 10 s, then the figure's own
    // choice for the second half.
    void StepSmile(float dt);
    virtual void EndSmileHalf() = 0;
    // A limb that moves for a while and rests for a while, in turns of
    // `low` to `high` seconds; while it moves its angle is
    // amplitude × sin(phase), the phase running at `speed` a second.
    static void StepTurns(float dt, bool& moving, float& timer, float& phase, float& angle, float low, float high,
                          float speed, float amplitude);
    // The pointer resting on the head holds the smile and shows the
    // surprised face; leaving it brings a calm face back.
    void StepHover(float dt);
    virtual void ShowBrow(std::size_t) {}
    // Smile picture i, when the list has all the smiles it needs.
    void ShowSmile(std::size_t i);
    // The body picture at its place, the breathing grid over it.
    void DrawBody(bool pictureUnderGrid);
    static void DrawPicture(Render::Texture* picture);
    // Rotates the device about the point (x, y) of the current frame.
    static void RotateAbout(float x, float y, float degrees);
};
