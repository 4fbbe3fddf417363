#pragma once
// A findable item that plays one of up to three samples, chosen at random,
// while the mouse touches the opaque part of its picture; each sample swells
// and fades over two to five seconds.
#include <string>
#include <vector>

#include "ISpy/ISpyPurchase.h"

class ISpySound : public ISpyPurchase
{
public:
    ISpySound(const Core::XmlNode* picture, ISpyField* board);

    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;

    // ---- state, in declaration order
    IPoint lastMouse{-1, -1};
    float fade = 0.0f;
    float fadeRate = 0.0f;
    std::vector<std::string> samples;
    int voice = -1; // below 0: none playing

protected:
    // The sound manager's calls; a voice id, or -1 when nothing plays.
    virtual int playSample(const std::string& name);
    virtual void fadeSample(int id, float seconds, float volume);
    virtual void setVolume(int id, float volume);
};
