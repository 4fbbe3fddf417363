#pragma once
// The boy of the load screen: a breathing body, a foot, a waving hand and a
// head with face, smile, brows and eyes. He blinks, changes his smile now
// and then, sways his head or rests, is surprised while the pointer rests on
// his head, and watches the pointer or the butterfly. While the game loads
// he only breathes, blinks, smiles and waves, his eyes switching between
// the pointer and the butterfly.
#include "Screens/LSFigure.h"

class LSWind;

class LSBoy : public LSFigure
{
public:
    // The figure's keys, at least two "Brow", "Foot" and "LeftHand"; the
    // wind is kept for what may sway with it.
    LSBoy(const Core::XmlNode* element, LSWind* wind);

    // Once loading has ended.
    void Update(float dt) override;
    // While the game loads, in place of the update: he stays idle.
    void UpdateLoading(float dt);
    void Draw() override;
    // True: the eyes follow the butterfly; false: the pointer.
    void SetEyesMode(bool followPoint);

    LSWind* wind = nullptr;
    std::vector<Render::Texture*> brows;
    GUI::CrossFadePicture brow;
    Render::Texture* foot = nullptr;
    Render::Texture* hand = nullptr;
    IPoint footPos;
    IPoint handPos;

    float swayPhase = kSwayLength;
    float wobbleTime = 0.0f;
    float headAngle = 0.0f; // degrees
    bool handWaving = false;
    float handTimer = 5.0f;
    float handPhase = 5.0f;
    float handAngle = 0.0f; // degrees

protected:
    void ShowBrow(std::size_t i) override;
    // A smile for 5 to 7 s or a grin for 2 to 3 s.
    void EndSmileHalf() override;

private:
    void StepState(float dt);
    void StepSway(float dt);
    void StepHand(float dt);
    void Breathe(float dt);
};
