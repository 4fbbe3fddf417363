/*
 * Draws the picture only in the shown state, which messages alone change here; a purchase also
 * stores StateSurreal as 1, the value for which the hall sends "ShowSurrealism" when it applies
 * the saved progress.
 */
#include "Hall/HallSurrealism.h"

#include "App/GameInfo.h"
#include "MM/Manager.h"

HallSurrealism::HallSurrealism(const Core::XmlNode* element, const std::string& name_)
    : VevezAppearObject(element, name_)
{
}

HallSurrealism::~HallSurrealism() = default;

void HallSurrealism::Draw()
{
    if (state == kShown)
        VevezAppearObject::Draw();
}

void HallSurrealism::AcceptMessage(const Message& message)
{
    if (message.is("BuySurrealism")) {
        // A repeated purchase stops here, before the sound and the appearing could start again.
        if (state == kShown)
            return;
        MM::Manager::Instance().PlaySample("BuySurrealism", false);
        VevezAppearObject::StartBuying(true, -1000.0f);
        if (gameInfo)
            gameInfo->setLocalInt("StateSurreal", 1);
        state = kShown;
    } else if (message.is("HideSurrealism")) {
        state = kHidden;
    } else if (message.is("ShowSurrealism")) {
        state = kShown;
    }
}
