#pragma once
// A findable part of a rocking or swinging item (its "parentID"): it turns
// about its pivot by the parent's drawn angle times its reaction.
#include "ISpy/ISpyPurchase.h"

class ISpyCarChild : public ISpyPurchase
{
public:
    ISpyCarChild(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;

    // ---- state, in declaration order
    float reaction = 1.0f;
    FPoint pivot;
};

// The factory's maker: a part that names no parent is reported and makes no
// item, since it has nothing to turn with.
ISpyItemPtr MakeCarChild(const Core::XmlNode* element, ISpyField* board);
