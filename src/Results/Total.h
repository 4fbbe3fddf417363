#pragma once
// The total plate of the results screen: the level's money flies in on its
// picture, and on landing it bursts "TotalEff" and has the screen's
// "Caption" change.
#include "Results/StatPlate.h"

class Total : public StatPlate
{
public:
    Total();

    // The plate's keys and "drawBacks" (true unless it is another text).
    void Init(const Core::XmlNode* element) override;

    bool drawBacks = true; // the money text carries the prefix and suffix

protected:
    IPoint PictureOffset() const override { return posText; }
    std::string ShownMoneyText() const override;
    void Landed() override;
};
