/*
 * Sets up the shop's widget and takes it down again. The constructor loads the tutorials, the
 * shared pictures and the tooltips, then reads the settings and adds the skip button;
 * clearSettings drops the panels and banner, and the destructor runs it first. LoadTexture also
 * serves the purchase slots.
 */
#include "Shop/Shop.h"

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "Interface/HandButtonSimple.h"
#include "Interface/MyToolTip.h"
#include "Menus/StepSlider.h"
#include "Render/Texture.h"
#include "Shop/Banner.h"
#include "Shop/BannerPanel.h"
#include "Shop/EyeButton.h"
#include "Shop/IgnoreMousePanel.h"
#include "Shop/SlidingPanel.h"
#include "math/Random.h"

namespace {

constexpr int kClampAddress = 1;
const IPoint kSkipButtonCentre(940, 738);

} // namespace

Render::Texture* Shop::LoadTexture(const std::string& id)
{
    // A null texture is handed back as it is, so callers have to test for it before drawing.
    Render::Texture* texture = Core::ResourceManagerImpl::Instance().GetTexture(id, true);
    if (texture)
        texture->SetAddressMode(kClampAddress);
    return texture;
}

Shop::Shop(const std::string& name, const Core::XmlNode* element)
    : GUI::Widget(name, element), taskQueue(this), tutorial(this, &tutorialTargets), vevez(this),
      wiggleTimer(RandomFloatBetween(30.0f, 60.0f))
{
    // Points at a member, so it is valid only as long as this Shop lives.
    tutorialTask = &tutorial;
    tutorial.LoadTutorials("Tutorial_Shop.xml");

    texLeftPanel = LoadTexture("#LeftPanel");
    texRightPanel = LoadTexture("#RightPanel");
    texTopPanel = LoadTexture("#TopPanel");
    texBottomPanel = LoadTexture("#BottomPanel");
    texCell = LoadTexture("#Cell");
    texShadowSlot = LoadTexture("#ShadowSlot");
    texShadowDesignSlot = LoadTexture("#ShadowDesignSlot");
    texTooltipMoney = LoadTexture("#TooltipMoney");

    priceTooltip = std::make_unique<MyToolTip>("", IPoint(0, 0), IPoint(0, 0), 200, "#HintMarket", false);
    helpTooltip = std::make_unique<MyToolTip>("", IPoint(0, 0), IPoint(0, 5), 200, "#HelpWindow", true);

    // If the text is absent, noMoneyText keeps its initial value.
    if (TText* words = Core::ResourceManagerImpl::Instance().GetText("NoMoney"))
        noMoneyText = *words;

    LoadSettings();
    mainMenuLogo.LoadSettings();
    // Without gameInfo, or with nothing stored, the level number is 0.
    absoluteLevelNumber = gameInfo ? gameInfo->getLocalInt("AbsoluteLevelNumber", 0) : 0;
    deferredVevezStart = Message();
    deferredStory = Message();

    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    skipButtons.Add(std::make_shared<HandButtonSimple>(
        "SkipButton", this, kSkipButtonCentre, resources.GetTexture("SkipMult_normal", true),
        resources.GetTexture("SkipMult_active", true), resources.GetTexture("SkipMult_pressed", true)));
}

void Shop::clearSettings()
{
    extrasPanel.reset();
    morePanel.reset();
    menuPanelLeft.reset();
    menuPanelRight.reset();
    shopPanelLeft.reset();
    shopPanelRight.reset();
    menuPanel.reset();
    shopPanel.reset();
    designPanel.reset();
    premiumShopPanel.reset();
    usersPanel.reset();
    panelTooltip.reset();
    bannerPanel.reset();
    freemiumPanel.reset();
    finishPanel.reset();
    skipHistoryPanel.reset();
    banner.reset();
    // Cleared together with the panels, so that neither pointer outlives what it pointed to.
    designLeftButton = nullptr;
    designRightButton = nullptr;
}

Shop::~Shop()
{
    // The members would be released anyway, but only after this body; doing it here lets panels
    // and then tooltips go while the task queue, tutorial and other members still exist.
    clearSettings();
    priceTooltip.reset();
    helpTooltip.reset();
}
