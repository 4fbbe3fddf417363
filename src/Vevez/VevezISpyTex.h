#pragma once
// A plain picture of a vevez level: drawn with the items, never clicked or
// counted, faded with the box at the end of a "Paint" level.
#include "Vevez/VevezISpyItem.h"

class VevezISpyTex : public VevezISpyItem
{
public:
    enum TexState { Shown = 0, FadingOut = 1 };

    explicit VevezISpyTex(const Core::XmlNode* element) : VevezISpyItem(element) {}

    bool MouseDown(const IPoint&) override { return false; }
    bool UpdateItem(float dt) override;
    void FadeOut() { texState = FadingOut; }

    int texState = Shown;
};
