#pragma once
// The gramophone of the hall: bought once, it stands in the hall; a click
// plays one of its three tunes (at random, or the next in turn) with notes
// rising from it while the music track pauses, a second click fades the
// tune out, and when a tune ends the scripts' music goes on.
#include <string>

#include "Scene/VevezAppearObject.h"
#include "math/IPoint.h"

class ParticleEffect;

class HallGrammophone : public VevezAppearObject
{
public:
    static constexpr int kAbsent = 0;
    static constexpr int kPresent = 1;
    static constexpr int kPlaying = 2;

    // Present when the player's "Gramm" says it was bought.
    HallGrammophone(const Core::XmlNode* element, const std::string& name);
    ~HallGrammophone() override;

    void Draw() override;
    void Update(float dt) override;
    // Takes the click while under the mouse.
    bool MouseDown(const IPoint& point) override;
    void MouseMove(const IPoint& point) override;
    // "BuyGramm", "TestBuyGramm", "PlayGramm", "PlayNextGramm",
    // "Disappear", "Visible", "FadeMusic"; nothing else.
    void AcceptMessage(const Message& message) override;
    // "IsOn": "Yes" while it plays, else "No".
    Message Query(const Message& message) override;
    void ResetAlpha(float delay) override;
    void SaveSettings(TiXmlElement* element) const override;

    int state = kAbsent;
    IPoint playPosition;
    std::string playEffectName;
    int trackCounter = 0;
    // Points into the appear object's effects while the notes rise.
    ParticleEffect* playingEffect = nullptr;
    int musicVoice = 0;
    float presenceAlpha = 1.0f;
    float presenceTimer = 0.0f;

private:
    void Buy();
    void Play(int track);
    // The tune fades out and the notes stop; the update sees it end.
    void Stop();
    void StartNotes();
};
