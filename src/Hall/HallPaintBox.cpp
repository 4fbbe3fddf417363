/*
 * A scene object whose drawing and mouse handling both depend on one flag, which messages switch
 * and copy into the player's local values.
 */
#include "Hall/HallPaintBox.h"

#include "App/GameInfo.h"
#include "Hall/FittingSupport.h"

HallPaintBox::HallPaintBox(const Core::XmlNode* element, const std::string& name_) : VevezAppearObject(element, name_)
{
}

HallPaintBox::~HallPaintBox() = default;

void HallPaintBox::Draw()
{
    if (shown)
        VevezAppearObject::Draw();
}

void HallPaintBox::MouseMove(const IPoint& point)
{
    if (!shown)
        return;
    VevezAppearObject::MouseMove(point);
    HallFitting::HoverPicture(*this, point);
}

void HallPaintBox::AcceptMessage(const Message& message)
{
    const bool show = message.is("ShowBox");
    if (!show && !message.is("HideBox"))
        return;
    shown = show ? 1 : 0;
    // The flag changes even without a game state; only the stored copy is then skipped.
    if (gameInfo)
        gameInfo->setLocalInt("StatePaintBox", shown);
}
