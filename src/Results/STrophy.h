#pragma once
// The score plate of the results screen: a caption and the money fly in on
// its picture, and on landing it bursts "TrophyEff".
#include <string>

#include "Results/StatPlate.h"

class STrophy : public StatPlate
{
public:
    STrophy();

    // The plate's keys, "textId" (the caption, taken once here) and "PosTex".
    void Init(const Core::XmlNode* element) override;

    IPoint posTex; // the picture's offset; posText places the caption
    std::string caption;

protected:
    IPoint PictureOffset() const override { return posTex; }
    void DrawCaption(const IPoint& origin) const override;
};
