#pragma once
// A sign layer with a passing glint: the first one after a wait of up to
// 20 s, two seconds long, then one every 12 s.
#include "Extras/ExtrasIconLayer.h"

class IconsLayerWithBlick : public ExtrasIconLayer
{
public:
    IconsLayerWithBlick(const Core::XmlNode* element, ExtrasIcon* owner);

    void Draw() override;
    void Update(float dt) override;
    // Also waits anew for the first glint.
    void Show() override;

    // Negative: seconds until the glint; else how far it has run.
    float blickTime = 0.0f;
    float blickPeriod = 2.0f;
};
