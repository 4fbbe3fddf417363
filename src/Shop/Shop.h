#pragma once
// The hub screen of the game, alone in the layer "Shop" over the scene: it
// draws the frame, the sliding panels, the slots of the purchases, the
// design strip, the money and the story overlays over whatever scene lies
// below, and drives that scene by messages. What it shows follows from its
// mode.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "GUI/TText.h"
#include "GUI/Widget.h"
#include "Interface/DialogPlayer.h"
#include "Interface/HandButtonList.h"
#include "Interface/LetterTextHolder.h"
#include "Menus/Newspaper.h"
#include "Screens/MainMenuLogo.h"
#include "Shop/MoneyCounter.h"
#include "Shop/PurchaseSlot.h"
#include "Shop/SlotIcons.h"
#include "Shop/VariantButton.h"
#include "Tasks/LetterReader.h"
#include "Tasks/TaskQueue.h"
#include "Tasks/TaskTutorial.h"
#include "Vevez/VevezISpy.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class Banner;
class BannerPanel;
class EyeButton;
class IgnoreMousePanel;
class MyToolTip;
class SlidingPanel;
class StepSlider;
namespace Render {
class Texture;
}

enum ShopMode
{
    ModeShop = 0,
    ModeEye = 1,
    ModeDesign = 2,
    ModeVariants = 3,
    ModeMainMenu = 4,
    ModeStory = 5,
    ModeVevez = 6
};

enum StoryKind
{
    StoryNewspaper = 1,
    StoryPhone = 2,
    StoryMult = 3,
    StoryLetter = 4,
    StoryEndGame = 5,
    StoryDialog = 6
};

class Shop : public GUI::Widget
{
public:
    // Design slots visible at once on the strip.
    static constexpr int kVisibleDesignSlots = 6;
    // The height of the menu panel at which the letter in the post stands
    // where it draws itself and takes the mouse; elsewhere it moves with the
    // panel and sees no mouse.
    static constexpr float kLetterPanelY = 676.0f;

    Shop(const std::string& name, const Core::XmlNode* element);
    ~Shop() override;
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;

    // Builds panels, buttons, slider, panel tooltip, slots and banner from
    // "Shop_Settings.xml"; what is missing is logged by name.
    void LoadSettings();
    // The texture with bilinear filtering and clamped addressing.
    static Render::Texture* LoadTexture(const std::string& id);

    void Update(float dt) override;
    void Draw() override;

    // ---- input: each mode decides who takes an event; what the shop does
    // not use goes on to the scene on screen (ShopInput.cpp)
    bool MouseDown(IPoint point) override;
    // A press and a release at the same point.
    void MouseDoubleClick(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int delta) override;
    void UpdatePanelTooltip(IPoint point);

    // ---- panel choreography: the panels of the mode slide in or out; the
    // moves that start are counted in movingPanels and end in "End move"
    void PanelsIn();
    // As PanelsIn, but the left shop panel moves only when it is not in,
    // and the page panel comes whatever the purchases (leaving the variants).
    void PanelsInIfNeeded();
    void PanelsOut();
    // Every panel out at once, no message.
    void HidePanelsNow();
    // The black veil over the scene; on also slides the panels out.
    void SetVeil(bool on, float delay, float rate);

    // ---- the buy flow (ShopBuy.cpp)
    // The designs of page slot a fly out of it; the panels leave.
    void EnterBuyMode(int a);
    // The designs of design slot a fly out of the strip; the panels leave.
    void EnterDesignVariants(int a);
    void DrawPriceTooltip();
    void DrawPrice();
    void DrawHelpPage();
    void DrawHelpDesign();

    // ---- queries, level money, the vevez game, tutorial arrows
    // (ShopQueries.cpp)
    Message QueryState(const Message& query) override;
    void CollectLevelMoney(bool withLetter);
    // A name with a separator or ".." is logged and starts nothing.
    void StartVevez(const std::string& levelName, const std::string& layerName);
    void AddArrowTutorial(const Message& message);

    // ---- developer mode (ShopDeveloper.cpp)
    // The level counted as played perfectly: its money from the script's
    // parameters, the counters, the story after it, an overlay line and the
    // saved state, which is kept before in devSnapshots.
    void FastFinishLevel();
    // The last kept state saved back and read again; nothing without one.
    void UndoFastFinish();
    // The sliding panels made again from the settings file (ShopSettings.cpp).
    void ReloadPanels();

    // ---- the game flow's messages (ShopMessages.cpp, ShopMenu.cpp,
    // ShopStories.cpp); a name the shop does not know goes to the hall
    void AcceptMessage(const Message& message) override;

    void DrawFrame();
    void DrawPage();
    void DrawDesign();
    void DrawMainMenu();
    void DrawVevez();
    void UpdateVariants(float dt);
    void UpdateDesignScroll(float dt);
    // a: signed steps; positive moves the strip toward the first purchases.
    void StartDesignScroll(int a);
    int DesignVisibleFirst() const;
    int DesignVisibleEnd() const;

    // Whether the settings file was read; without it the shop draws only
    // its veil and leaves all input to the scene.
    bool HasSettings() const { return settingsRead; }

    // The fields, in the order their owners rely on; the other parts of the
    // shop (input, messages, buy flow) work on them directly.
    float panelsDelay = 0.0f;
    std::vector<std::string> devLines;
    // Saved game states of the developer undo key, as the file's bytes.
    std::vector<std::string> devSnapshots;
    DialogPlayer dialogPlayer;
    Render::Texture* texLeftPanel = nullptr;
    Render::Texture* texRightPanel = nullptr;
    Render::Texture* texTopPanel = nullptr;
    Render::Texture* texBottomPanel = nullptr;
    Render::Texture* texCell = nullptr;
    Render::Texture* texShadowSlot = nullptr;
    Render::Texture* texShadowDesignSlot = nullptr;
    Render::Texture* texTooltipMoney = nullptr;
    std::unique_ptr<SlidingPanel> extrasPanel;
    std::unique_ptr<SlidingPanel> morePanel;
    std::unique_ptr<SlidingPanel> menuPanelLeft;
    std::unique_ptr<SlidingPanel> menuPanelRight;
    std::unique_ptr<SlidingPanel> shopPanelLeft;
    std::unique_ptr<SlidingPanel> shopPanelRight;
    std::unique_ptr<SlidingPanel> menuPanel;
    std::unique_ptr<SlidingPanel> shopPanel;
    std::unique_ptr<SlidingPanel> premiumShopPanel;
    std::unique_ptr<SlidingPanel> usersPanel;
    std::unique_ptr<SlidingPanel> designPanel;
    std::unique_ptr<SlidingPanel> finishPanel;
    std::unique_ptr<BannerPanel> bannerPanel;
    std::unique_ptr<IgnoreMousePanel> freemiumPanel;
    MainMenuLogo mainMenuLogo;
    EyeButton* designLeftButton = nullptr;
    EyeButton* designRightButton = nullptr;
    HandButtonList buttons;
    TaskQueue taskQueue;
    TaskTutorial::OwnerButtons tutorialTargets;
    TaskTutorial tutorial;
    float afterFirstLevelTimer = 0.0f;
    float startHintTimer = 0.0f;
    std::unique_ptr<SlidingPanel> skipHistoryPanel;
    std::unique_ptr<MyToolTip> panelTooltip;
    HandButtonList skipButtons;
    std::unique_ptr<Banner> banner;
    float noMoneyFlash = 0.0f;
    TText noMoneyText;
    int absoluteLevelNumber = 0;
    std::string gardenProgress;
    Message deferredVevezStart;
    Message deferredStory;
    bool animating = false;
    int mode = ModeShop;
    int nextMode = ModeShop;
    int previousMode = ModeShop;
    float menuAlpha = 0.0f;
    VevezISpy vevez;
    int storyKind = 0;
    int panelShift = 0;
    int movingPanels = 0;
    int scrollKind = 3;
    int scrollSteps = 0;
    int scrollDirection = 1;
    float scrollOffset = 0.0f;
    float scrollPhase = 0.0f;
    float scrollSpeed = 2.0f;
    float scrollTargetSpeed = 2.0f;
    float slotSpacing = 98.0f;
    float designSelectDelay = 0.0f;
    int designFirst = -1;
    int designActive = -1;
    float veilRate = 0.5f;
    float veilLevel = 0.0f;
    bool veilOn = false;
    float modeTimer = -1.0f;
    int firstPageSlot = 0;
    int currentVariant = 0;
    SlotIcons slotIcons;
    LetterTextHolder letterText;
    std::unique_ptr<StepSlider> stepSlider;
    LetterReader letterReader;
    Newspaper newspaper;
    bool helpMode = false;
    float helpFade = 0.0f;
    IPoint lastMouse;
    float wiggleTimer = 0.0f;
    std::vector<PurchaseSlot> slots;
    std::vector<PurchaseSlot> designSlots;
    IRect designClip = IRect(371, 0, 386, 107);
    bool anySlotHovered = false;
    MoneyCounter moneyCounter;
    std::vector<VariantButton> variants;
    int shownPrice = 0;
    std::unique_ptr<MyToolTip> priceTooltip;
    std::unique_ptr<MyToolTip> helpTooltip;
    float pricePulse = 0.0f;
    bool priceShown = false;
    float gardenTime = 0.0f;
    float idleTimer = 0.0f;
    bool eyeArmed = false;
    std::string currentHistory;
    TaskTutorial* tutorialTask = nullptr;

private:
    // Which hand-shake an end message of a group of panel moves belongs to.
    enum class Handshake { EndMove, CrossBuy, CrossMenu };

    // The hall when no garden layer is on screen, else the garden; null
    // when that scene does not exist.
    GUI::Widget* sceneOnScreen() const;
    void tellScene(const Message& message);
    void tellHall(const Message& message);
    void tellGarden(const Message& message);
    bool hallBusy() const;
    // The page's background: the premium panel in the premium edition's
    // sixth iteration, else the shop panel.
    SlidingPanel* pagePanel() const;
    bool playerBool(const char* name, bool def) const;
    int playerInt(const char* name, int def) const;

    // A move of a group counted in movingPanels. An instant panel delivers
    // its end message inside the move: that arrival and the move cancel out.
    bool countedMove(SlidingPanel* panel, const std::string& state, const Message& end);
    // Starts a panel's move; `arrived` is set when the panel delivered its
    // end message inside the move (held back while the move started).
    bool startMove(SlidingPanel* panel, const std::string& state, const Message& end, bool& arrived);
    // A move whose end message is not counted; true when that message was
    // or will be delivered.
    bool uncountedMove(SlidingPanel* panel, const std::string& state, const Message& end);
    // After a group has started: with nothing left to wait for it completes
    // at once, as the last arrival would.
    void finishGroup(Handshake kind);
    // The panels of the current mode come in as one counted group; with
    // onlyIfNeeded the page panel comes in in place of the offer panel and
    // the left panel moves only when it is not in already.
    void panelsInGroup(bool onlyIfNeeded);
    // The help and price tooltips put away at once.
    void hideTooltips();
    // In the vevez game only the menu panel comes in.
    void vevezPanelsIn();
    void completeEndMove();
    void completeCrossBuy();
    void completeCrossMenu();
    void setDesignButtons(bool design);

    // Mouse parts (ShopInput.cpp).
    void movePanels(IPoint point, bool* taken);
    void moveByMode(IPoint point, bool taken);
    bool pressPanels(IPoint point, bool* toMode);
    // Result of the press; *toScene tells whether the press goes on.
    bool pressByMode(IPoint point, bool* toScene);
    void releasePanels(IPoint point);
    void passMoveToScene(IPoint point);
    // The letter's share of a press in the shop or the design strip: true
    // when the handling ends there, with its result.
    bool pressLetter(IPoint point, bool* result);
    void closeMenuHints();
    void developerMoneyKeys(IPoint point);

    // Buy parts (ShopBuy.cpp).
    bool pressPageSlots();
    bool pressDesignSlots();
    bool releasePageSlots();
    bool releaseDesignSlots();
    // True when a variant took the press; leaves the variants when none did.
    bool pressVariants(IPoint point);
    bool releaseVariants(IPoint point);
    void buyVariant(VariantButton& variant);
    void previewDesignSlots(IPoint point);
    void previewVariants(IPoint point);
    void leaveVariants();
    void addVariants(int purchase, FPoint start, int priceKind);

    // Developer parts (ShopDeveloper.cpp). "KeyPress": the pass before
    // every other name, then the key table; dropped outside developer mode.
    void acceptKeyPress(const Message& message);
    void developerPrePass(const Message& message);
    void developerKeys(const Message& message);
    void startDeveloperVevez();
    void wiggleFirstFreeSlot();
    void buyNextPurchase();
    void sellLastPurchase();
    // Page slot i shown bought or free, its design slot the other way, and
    // the hall's active purchase set to it.
    void markSlotBought(int i, bool bought);
    // At most three lines, the oldest dropped first.
    void addDevLine(const std::string& line);
    // Of a level played perfectly, by the script's "GetISpyParameters".
    int perfectLevelMoney(int levelNumber) const;

    // False, logged, for a vevez level name with a separator or "..".
    static bool vevezNameAllowed(const std::string& name);

    // Message parts: each answers whether it knew the name.
    bool acceptFlowMessage(const Message& message);
    bool acceptMenuMessage(const Message& message);
    bool acceptStoryMessage(const Message& message);
    // The tutorial's steps (ShopTutorial.cpp).
    bool acceptTutorialMessage(const Message& message);
    // Drops what the task queue ran and runs the tutorial with these steps,
    // tagged with the first.
    void queueTutorial(std::initializer_list<const char*> names, bool needSwitch);
    // The farmer goes to where he stands for the step.
    void startTrainWindow(const char* step);
    void onEndMove();
    void onCrossBuyMode();
    void onCrossMenuMode();
    void onStartDesignMode();
    void onCrossDesignMode();
    void onBackButtonPress();
    void onBackUpPanel(const Message& message);
    void onFromMainMenuToShop();
    void onFromShopToMainMenu();
    void onFromISpyToMainMenu();
    void onInitShop();
    void onStartInitShop();
    // The slots from the player's progress; pickWiggle lets the first
    // affordable free slot wiggle. Returns whether one was picked.
    bool setUpSlots(bool pickWiggle);
    void restDesignStrip();
    // Story mode of that kind; a help page shown is put away.
    void beginStory(int kind);
    void onHistoryInfo(const Message& message);
    void onStartSavedStory(const Message& message);
    // Starts the history of the type; false for a type the caller does not take.
    bool startHistory(const std::string& type, const Message& message, float newspaperDelay);
    void onEndHistoryMode();
    void onEndHistory(const Message& message);
    void onSkipHistoryButtonPress();

    // Set while a counted move is being started, and the end messages that
    // arrived inside it.
    bool startingMove = false;
    int arrivalsWhileStarting = 0;

    void clearSettings();
    // The help overlay's fade; true while it keeps the rest of the shop still.
    bool updateHelpFade(float dt);
    void updateTutorialChecks(float dt);
    void updateVeil(float dt);
    void updateByMode(float dt);
    void updatePanels(float dt);
    void updateStartHint(float dt);
    // The four slots of the page that exist.
    int pageEnd() const;
    bool gardenOnScreen() const;
    bool needBanner() const;
    bool premiumIteration() const;
    void drawSideBars();
    void drawPanels();
    void drawDeveloperLines();
    void drawLetter();
    void drawVariants();

    bool settingsRead = false;
};

// The tutorial step that the next "StartTrainWindow" hands to the farmer.
extern std::string currentTrainStep;
