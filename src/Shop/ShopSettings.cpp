// The shop's settings reader: panels, buttons, the design strip's slider and
// the slots, from "Shop_Settings.xml".
#include "Shop/Shop.h"

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/PlayerNotices.h"
#include "Core/ShownPath.h"
#include "Core/ResourceManagerImpl.h"
#include "Interface/HandButtonSimple.h"
#include "Interface/MyToolTip.h"
#include "Menus/StepSlider.h"
#include "Render/FileAccess.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"
#include "Shop/Banner.h"
#include "Shop/BannerPanel.h"
#include "Shop/EyeButton.h"
#include "Shop/IgnoreMousePanel.h"
#include "Shop/SlidingPanel.h"

namespace {

const char* const kTitle = "Shop settings";
// The two end stops handed to the step slider of the design strip.
const IPoint kFirstStop(144, -2);
const IPoint kLastStop(509, 20);

// False without gameInfo, so code behind a true result may use gameInfo without testing it again.
bool globalBool(const char* name) { return gameInfo && gameInfo->getGlobalBool(name, false); }
bool premium() { return gameInfo && gameInfo->PremiumMode(); }

// The root's first child of the name; a missing one is logged, as the shop
// needs every element it reads.
const Core::XmlNode* child(const Core::XmlNode* root, const char* name)
{
    const Core::XmlNode* element = root->first_node(name);
    if (!element)
        Core::LogError(kTitle, std::string("no element \"") + name + "\"; the shop goes without it");
    return element;
}

// Gives null when the element is absent, so every panel pointer has to be tested before use.
// Assigning the result to a member destroys the panel held there, even when the new value is null.
template <class Panel>
std::unique_ptr<Panel> panelFrom(GUI::Widget* owner, const Core::XmlNode* root, const char* name)
{
    const Core::XmlNode* element = child(root, name);
    return element ? std::make_unique<Panel>(owner, element) : nullptr;
}

// The panel's button of the name, logged when the panel lacks it.
HandButton* buttonOf(const SlidingPanel* panel, const char* panelName, const char* name)
{
    // A null panel counts as a missing button and is logged as one. Callers test the panel first,
    // since its absence has already been logged by child.
    HandButton* button = panel ? panel->FindItem(name) : nullptr;
    if (!button)
        Core::LogError(kTitle, std::string("no button \"") + name + "\" in \"" + panelName + "\"");
    return button;
}

IPoint halfSize(const Render::Texture* texture)
{
    // Without a texture the offset is zero. The halves are whole numbers, so a width of 65 gives
    // 32.
    if (!texture)
        return IPoint(0, 0);
    const IRect r = texture->GetTextureRect();
    return IPoint(r.width / 2, r.height / 2);
}

} // namespace

// Nothing of the old setup is cleared until the file has been found and parsed, so a failure
// returns with the panels untouched. After that a missing element costs only its own part: it is
// logged, and the reading goes on.
void Shop::LoadSettings()
{
    letterReader.ResetState();
    // Must come before the slots are built further down, as GetPurchaseCount decides how many
    // there are.
    slotIcons.Load();

    // Without its settings the shop is an empty hall with no way on: the
    // player is told as well as the log.
    const std::string fileName = premium() ? "Premium\\Shop_Settings.xml" : "Shop_Settings.xml";
    const std::string told =
        " so the shop cannot open. A plain main menu takes its place, where PLAY starts the next level.";
    // A missing file is told apart from an unreadable one only so that the player gets the fitting
    // notice; both end the loading.
    if (!Render::FileExists(fileName)) {
        Core::LogError(kTitle, "\"" + fileName + "\" is missing; the shop shows only its veil");
        Core::TellPlayer("The shop's settings " + Core::ShownPath(fileName) + " are missing," + told);
        return;
    }
    const DescriptionFile document(fileName, kTitle);
    const Core::XmlNode* root = document.root();
    if (!root) {
        Core::TellPlayer("The shop's settings " + Core::ShownPath(fileName) + " are damaged," + told);
        return;
    }
    clearSettings();
    // Set as soon as the file has a root, whatever elements turn out to be missing; the
    // "HasSettings" query answers from it.
    settingsRead = true;

    if (premium()) {
        extrasPanel = panelFrom<SlidingPanel>(this, root, "ExtrasPanel");
        premiumShopPanel = panelFrom<SlidingPanel>(this, root, "PremiumShopPanel");
    }
    if (gameInfo && gameInfo->ShowMoreGames())
        morePanel = panelFrom<SlidingPanel>(this, root, "MorePanel");
    menuPanelLeft = panelFrom<SlidingPanel>(this, root, "MenuPanelLeft");
    menuPanelRight = panelFrom<SlidingPanel>(this, root, "MenuPanelRight");
    usersPanel = panelFrom<SlidingPanel>(this, root, "UsersPanel");
    menuPanel = panelFrom<SlidingPanel>(this, root, "MenuPanel");
    shopPanel = panelFrom<SlidingPanel>(this, root, "ShopPanel");
    shopPanelLeft = panelFrom<SlidingPanel>(this, root, "ShopPanelLeft");
    shopPanelRight = panelFrom<SlidingPanel>(this, root, "ShopPanelRight");
    skipHistoryPanel = panelFrom<SlidingPanel>(this, root, "SkipHistoryPanel");
    finishPanel = panelFrom<SlidingPanel>(this, root, "FinishPanel");

    if (globalBool("need_banner"))
        bannerPanel = panelFrom<BannerPanel>(this, root, "BannerPanel");
    if (globalBool("showFreemium")) {
        freemiumPanel = panelFrom<IgnoreMousePanel>(this, root, "FreemiumPanel");
        if (freemiumPanel) {
            if (HandButton* logo = buttonOf(freemiumPanel.get(), "FreemiumPanel", "FreemiumLogo")) {
                const IPoint size = logo->GetSize();
                // Takes the configured offset as the logo's top left corner and moves it by half
                // the size to the centre. A 200 by 80 logo with offsets 10 and 5 is placed at
                // (110, 45).
                logo->SetPosition(IPoint(size.x / 2 + gameInfo->getGlobalInt("logoX", 0),
                                         size.y / 2 + gameInfo->getGlobalInt("logoY", 0)));
            }
        }
    }

    if (shopPanelLeft) {
        // The shop starts outside design mode, so the back button is hidden until setDesignButtons
        // changes the pair.
        if (HandButton* back = buttonOf(shopPanelLeft.get(), "ShopPanelLeft", "Back"))
            back->SetVisible(false);
        // The result is not needed: the call is made so that a missing button is logged while the
        // settings are read.
        buttonOf(shopPanelLeft.get(), "ShopPanelLeft", "Design");
    }

    // Emptied before the element is looked up, so a file without "Shop" leaves no buttons from an
    // earlier load.
    buttons.Clear();
    if (const Core::XmlNode* shop = child(root, "Shop")) {
        const Core::XmlNode* list = shop->first_node("Button");
        // A missing "Button" list gives a null start, and the loop does not run.
        for (const Core::XmlNode* b = list ? list->first_node("ButtonDog") : nullptr; b;
             b = b->next_sibling("ButtonDog")) {
            const Core::XmlNode* state = b->first_node("state");
            const Core::XmlNode* place = b->first_node("position");
            if (!state || !place) {
                Core::LogError(kTitle, "the button \"" + Core::GetStringAttr(b, "name") +
                                           "\" needs a \"state\" and a \"position\"; it is left out");
                // Only this button is dropped; the ones after it are still read.
                continue;
            }
            Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
            Render::Texture* normal = resources.GetTexture(Core::GetStringAttr(state, "normal"), true);
            const IPoint corner(Core::GetIntAttr(place, "x"), Core::GetIntAttr(place, "y"));
            // The file gives the top left corner and the button is placed by its centre: corner
            // (100, 50) with a 64 by 32 normal texture gives (132, 66). The normal texture alone
            // sets the offset, so active and pressed images of another size do not shift it.
            buttons.Add(std::make_shared<HandButtonSimple>(
                Core::GetStringAttr(b, "name"), this, corner + halfSize(normal), normal,
                resources.GetTexture(Core::GetStringAttr(state, "active"), true),
                resources.GetTexture(Core::GetStringAttr(state, "pressed"), true)));
        }
    }

    designPanel = panelFrom<SlidingPanel>(this, root, "designPanel");
    if (designPanel) {
        // The cast gives null both for a missing button and for one that is not an EyeButton, so
        // later code has to test the pointer. The button belongs to designPanel, and the pointer
        // is valid only as long as that panel lives.
        designLeftButton = dynamic_cast<EyeButton*>(buttonOf(designPanel.get(), "designPanel", "left"));
        designRightButton = dynamic_cast<EyeButton*>(buttonOf(designPanel.get(), "designPanel", "right"));
    }

    // Dropped first, so that a file without the element leaves no slider rather than the old one.
    stepSlider.reset();
    if (const Core::XmlNode* slider = child(root, "Begunok"))
        stepSlider = std::make_unique<StepSlider>(slider, this, kFirstStop, kLastStop, premium() ? 21 : 17);

    panelTooltip = std::make_unique<MyToolTip>("", IPoint(0, 0), IPoint(0, 0), 200, "#GUI_TooltipTexture", true);
    panelTooltip->SetShowDelay(0.5f);

    // Both lists are filled by appending, so without clearing them a second load would double the
    // slots.
    slots.clear();
    designSlots.clear();
    const int spacing = int(slotSpacing);
    // Page slots repeat their four columns: slot 5 has i % 4 = 1 and, with a spacing of 200,
    // stands at x = 369, the same place as slot 1. Which page is seen is not decided here.
    for (int i = 0; i < slotIcons.GetPurchaseCount(); ++i)
        slots.emplace_back(slotIcons, &moneyCounter, texCell, texShadowSlot, IPoint(spacing * (i % 4) + 169, 45), i,
                           false);
    // One design slot for each page slot, with the same index, but laid out in a single row: with
    // a spacing of 200, slot 5 stands at x = 1180. The last argument marks it as a design slot.
    for (int j = 0; j < int(slots.size()); ++j)
        designSlots.emplace_back(slotIcons, &moneyCounter, texCell, texShadowDesignSlot,
                                 IPoint(spacing * j + 180, 53), j, true);

    // -1 is no slot's index, so the strip starts without a first slot, and its left button starts
    // disabled.
    designFirst = -1;
    if (designLeftButton)
        designLeftButton->Disable();

    vevez.LoadSettings();

    // The map keeps a plain pointer into shopPanelRight. The old entry goes first, so if the new
    // panel lacks the button the tutorial finds no target instead of a destroyed one.
    tutorialTargets.erase("StartGame");
    if (HandButton* start = shopPanelRight ? buttonOf(shopPanelRight.get(), "ShopPanelRight", "StartGame") : nullptr)
        tutorialTargets["StartGame"] = start;

    if (globalBool("need_banner"))
        if (const Core::XmlNode* element = child(root, "Banner"))
            banner = Banner::Load(element);
}

// Rebuilds the panels and the pointers into them and nothing else: slots, the shop's own buttons,
// the slider and the vevez settings keep their state.
void Shop::ReloadPanels()
{
    // The choice is made afresh on each call, so a change of premium mode since the last load
    // brings in the other file.
    const std::string fileName = premium() ? "Premium\\Shop_Settings.xml" : "Shop_Settings.xml";
    // A file that cannot be read leaves every panel as it was.
    const DescriptionFile document(fileName, kTitle, "the panels stay as they were");
    const Core::XmlNode* root = document.root();
    if (!root)
        return;
    // Reset outside the premium test, so that both panels disappear when premium mode no longer
    // holds.
    extrasPanel.reset();
    premiumShopPanel.reset();
    if (premium()) {
        extrasPanel = panelFrom<SlidingPanel>(this, root, "ExtrasPanel");
        premiumShopPanel = panelFrom<SlidingPanel>(this, root, "PremiumShopPanel");
    }
    if (gameInfo && gameInfo->ShowMoreGames()) {
        morePanel.reset();
        morePanel = panelFrom<SlidingPanel>(this, root, "MorePanel");
    }
    // From here each assignment destroys the old panel together with its buttons, and an element
    // missing from the file leaves the member null.
    menuPanelLeft = panelFrom<SlidingPanel>(this, root, "MenuPanelLeft");
    menuPanelRight = panelFrom<SlidingPanel>(this, root, "MenuPanelRight");
    shopPanelLeft = panelFrom<SlidingPanel>(this, root, "ShopPanelLeft");
    shopPanelRight = panelFrom<SlidingPanel>(this, root, "ShopPanelRight");
    menuPanel = panelFrom<SlidingPanel>(this, root, "MenuPanel");
    usersPanel = panelFrom<SlidingPanel>(this, root, "UsersPanel");
    skipHistoryPanel = panelFrom<SlidingPanel>(this, root, "SkipHistoryPanel");
    shopPanel = panelFrom<SlidingPanel>(this, root, "ShopPanel");
    designPanel = panelFrom<SlidingPanel>(this, root, "designPanel");
    finishPanel = panelFrom<SlidingPanel>(this, root, "FinishPanel");
    if (globalBool("need_banner"))
        bannerPanel = panelFrom<BannerPanel>(this, root, "BannerPanel");
    // The new left panel shows the button of the mode, as the flow left it.
    setDesignButtons(mode == ModeDesign || mode == ModeVariants);
    // The old pointers died with the old designPanel, so they are looked up again after it was
    // replaced. FindItem is called directly, so here a missing button is not logged.
    designLeftButton = designPanel ? dynamic_cast<EyeButton*>(designPanel->FindItem("left")) : nullptr;
    designRightButton = designPanel ? dynamic_cast<EyeButton*>(designPanel->FindItem("right")) : nullptr;
    // The tutorial's pointer to the start button went with the old panel.
    tutorialTargets.erase("StartGame");
    // Looked up only after shopPanelRight has been rebuilt, or the map would point into the
    // destroyed panel.
    if (HandButton* start = shopPanelRight ? shopPanelRight->FindItem("StartGame") : nullptr)
        tutorialTargets["StartGame"] = start;
}
