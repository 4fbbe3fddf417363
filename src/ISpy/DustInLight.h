#pragma once
// Dust motes glittering in a beam of light: each mote lives on an opaque
// pixel of a mask picture, fades in and out once per life while it drifts,
// turns and flickers, and is placed anew when its life ends. It brings the
// picture to life and is never asked for.
#include <string>
#include <vector>

#include "ISpy/ISpyPurchase.h"

class DustInLight : public ISpyPurchase
{
public:
    struct Mote
    {
        float x = 0.0f, y = 0.0f; // board coordinates
        float phase = 0.0f;       // 0 to 1 over its life
        float speed = 0.0f;       // phase per second
        float size = 0.0f;
        int peakAlpha = 0;
        float startAngle = 0.0f, endAngle = 0.0f; // degrees
    };

    DustInLight(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void OnMouseMove(const IPoint& point) override;
    void Update(float dt) override;

    // ---- state, in declaration order
    ItemTexturePtr moteTexture;
    ItemTexturePtr maskTexture;
    std::vector<Mote> motes;
    float clock = 0.0f;
    float scaleMin = 0.0f;
    float scaleMax = 0.0f;

private:
    // A new life for the mote on an opaque pixel of the mask; false when
    // none was found within a bounded number of tries (logged once).
    bool place(Mote& mote);
    std::string maskName;
    bool maskEmpty = false;
};
