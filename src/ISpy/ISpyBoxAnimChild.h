#pragma once
// A findable item that belongs to an opening box (its "parentID"): it moves
// and fades with the box and can be found only while the box is nearly in
// place. Once found it no longer follows the box.
#include "ISpy/ISpyPurchase.h"

class ISpyBoxAnimChild : public ISpyPurchase
{
public:
    ISpyBoxAnimChild(const Core::XmlNode* picture, ISpyField* board);
    ~ISpyBoxAnimChild() override;

    void DrawTexture() override;
    // Only while the box lets it show (kindAlpha above 0.8), and never
    // without a box: it is not drawn then.
    bool IsPointInside(const IPoint& point) override;
    IPoint GetEffectPosition() override;

    // ---- state, in declaration order
    math::Vector3 offset{0.0f, 0.0f, 0.0f}; // the move when the box is fully away
    bool invisible = true;                  // fades with the box

private:
    // How far the box is gone, 0 to 1; kindAlpha follows it unless the
    // child is taken.
    float followBox();
};

// The factory's maker: a child that names no box is reported and makes no
// item, since it could be asked for but never drawn.
ISpyItemPtr MakeBoxAnimChild(const Core::XmlNode* element, ISpyField* board);
