#pragma once
// The chick of the load screen, built like the boy: a breathing body, a
// head with face, smile and eyes, wings that flap now and then and a tail
// whose swing also bobs the head, all the time, also while the game loads.
// Its head never turns, and its idle life knows only rest.
#include "Screens/LSFigure.h"

class LSChick : public LSFigure
{
public:
    // The figure's keys (the first "Smile"'s "x", "y" place every smile in
    // the face's frame), "LeftWing", "RightWing" and "Tail".
    explicit LSChick(const Core::XmlNode* element);

    // Once loading has ended.
    void Update(float dt) override;
    // While the game loads, in place of the update: it stays idle.
    void UpdateLoading(float dt);
    void Draw() override;

    Render::Texture* leftWing = nullptr;
    Render::Texture* rightWing = nullptr;
    Render::Texture* tail = nullptr;
    IPoint leftWingPos;
    IPoint rightWingPos;
    IPoint tailPos;
    IPoint smilePos;
    // Whether every smile picture the file names exists: only then is the
    // smile drawn.
    bool smilesComplete = false;

    bool wingFlapping = false;
    float wingTimer = 5.0f;
    float wingPhase = 5.0f;
    float wingAngle = 0.0f; // degrees
    float tailPhase = math::Pi / 2.0f;
    float tailAngle = 1.0f; // degrees

protected:
    // The first smile at once, or a beak open for 5 to 7 s.
    void EndSmileHalf() override;

private:
    void StepState(float dt);
    void StepWings(float dt);
    void StepTail(float dt);
    void Breathe(float dt);
    // A wing or the tail turned about the point (w × ax, h × ay) of its
    // picture, where w, h are its size.
    static void DrawSwung(Render::Texture* picture, IPoint place, float ax, float ay, float degrees);
};
