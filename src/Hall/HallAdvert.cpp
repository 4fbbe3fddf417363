// The hall's part in the free-coin adverts: the banner it starts and shows a
// second later, and its reward button shown or hidden by the player's
// advert state. All of it only while the option "need_free_coin" is on.
#include "Hall/Hall.h"

#include "App/GameInfo.h"
#include "App/LayerWidgets.h"
#include "Hall/HallAdReward.h"

namespace {

const char* const kAdvertLayer = "AdvertWidget";

bool AdvertsOn()
{
    return gameInfo && gameInfo->getBool("need_free_coin");
}

} // namespace

void Hall::ShowAdvert()
{
    if (!AdvertsOn())
        return;
    const int advert = gameInfo->getLocalInt("Advert", 0);
    Message init("Init");
    init.getVariables().setInt("Banner", advert);
    init.setTargetLayer(kAdvertLayer);
    gameInfo->setLocalInt("Advert", advert + 1);
    // The layer registry logs a banner layer that is not there.
    SendToLayerWidget(kAdvertLayer, kAdvertLayer, init);
}

void Hall::UpdateAdvert(float dt)
{
    if (!gameInfo || !gameInfo->getLocalBool("ShowAdvert", false))
        return;
    _advertTime -= dt;
    if (_advertTime > 0.0f)
        return;
    gameInfo->setLocalBool("ShowAdvert", false);
    SendToLayerWidget(kAdvertLayer, kAdvertLayer, Message("Show"));
}

void Hall::ShowRewardTimer(bool show) { _adReward->Show(show); }

bool Hall::RewardDue()
{
    const int advert = gameInfo ? gameInfo->getLocalInt("Advert", 0) : 0;
    return advert == 2 || advert == 5;
}
