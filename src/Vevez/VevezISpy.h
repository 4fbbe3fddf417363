#pragma once
// The controller of the vevez game, one for the whole program and a member
// of the shop: it holds the level being played and the count of items still
// to do, shows the counter panel with its text and the hint jar, plays the
// dialogs before and after a level, talks to the game logic of the scripts
// ("VevezISpyLogic") and tells the shop when the game is over. The field of
// the scene and its items reach it through `current`.
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "GUI/TText.h"
#include "Interface/DialogPlayer.h"
#include "Vevez/VevezNameText.h"
#include "SceneGraph/SplinePath.h"
#include "Vevez/VevezQuestBanka.h"
#include "math/IPoint.h"
#include "math/Vector3.h"

class Shop;
class VevezISpyItem;
class VevezISpyBox;
class VevezISpyHole;
namespace Render {
class Texture;
}

class VevezISpy
{
public:
    enum PanelState { PanelIn = 0, PanelOut = 1, PanelLeaving = 2 };

    // Becomes `current`; the panel hidden until a level starts.
    explicit VevezISpy(Shop* owner);
    ~VevezISpy();
    VevezISpy(const VevezISpy&) = delete;
    VevezISpy& operator=(const VevezISpy&) = delete;

    // "VevezISpy_Settings.xml" and the dialogs of "DialogWindowBeforeISpy.xml";
    // an unreadable settings file changes nothing.
    void LoadSettings();
    void Start(const std::string& name);
    void Update(float dt);
    void Draw();
    void AcceptMessage(const Message& message);
    void MouseMove(const IPoint& point);
    void MouseUp(const IPoint& point);
    // Whether the jar let its butterfly go.
    bool MouseDown(const IPoint& point);

    std::string GetLevelName() const { return levelName; }
    int GetCount() const { return count; }
    // The lists belong to the field.
    void SetNameTexts(std::vector<VevezNameText>* names) { activeNames = names; }
    void SetNameTextLists(std::vector<VevezNameText>* first, std::vector<VevezNameText>* second)
    {
        activeNames = first;
        secondNames = second;
    }
    // The second id only when it is not empty.
    void SetLastTexts(const std::string& id, const std::string& secondId);
    void SetFindText(const std::string& id);
    void SetEndText(const std::string& id);
    // The counter's text for the count, laid out anew.
    void LayoutText();

    // ---- the fields, read by the shop, the field and the tests
    // The counter text's layout width ("width" of the settings' "text").
    std::string width;
    // Clicks in the field that hit nothing, toward the butterfly tutorial.
    int wrongClicks = 0;
    // Empty while no level runs.
    std::string levelName;
    // Its dialogs' end goes to the shop, which passes it back.
    DialogPlayer dialogPlayer;
    std::string font;
    // The text table's: the words before the count, the texts for none, one,
    // and one in the second stage of "Paint".
    TText* findText = nullptr;
    TText* endText = nullptr;
    TText* lastText = nullptr;
    TText* lastText2 = nullptr;
    IPoint textPos;
    // "end_text" of the settings: read and kept, not used.
    IPoint endTextPos;
    int count = 0;
    math::Vector3 panelPos;
    // From -150 (below the screen's edge) to 0 (shown).
    float panelY = -150.0f;
    // Seconds until the before-dialog starts; 0 starts it on the next
    // update, -1 once it has started.
    float timer = -1.0f;
    // "Nails" waits for the hall to be shown before it shakes.
    bool waitingForHall = false;
    std::string beforeDialog;
    int panelState = PanelOut;
    Render::Texture* panelTexture = nullptr;
    // How far the panel has come in, 0 to 1.
    float slide = 0.0f;
    VevezQuestBanka jar;
    Shop* shop = nullptr;
    // The field's lists of counter texts; null until a level is loaded.
    std::vector<VevezNameText>* activeNames = nullptr;
    std::vector<VevezNameText>* secondNames = nullptr;
    std::string afterDialog;
    bool itemsEmpty = false;
    // After the level is won the scripts' "GoToHallRightNow" is called.
    bool gotoHall = false;
    TText text;

    // ---- the vevez game's program-wide state
    static VevezISpy* current;
    // The field's level editor is on.
    static bool editMode;
    // A dialog of the controller is on screen: the field takes no clicks and
    // the shop passes no mouse moves to the scene.
    static bool dialogShown;
    // The counter text while fewer than two items are left.
    static TText* currentText;
    // Where found items fly to.
    static math::Vector3 flyTarget;
    // A copy of the field's items: those on their way to the panel are
    // drawn over it.
    static std::vector<std::shared_ptr<VevezISpyItem>> flyingItems;
    // The box of a "Paint" level, where the tins fly to.
    static std::shared_ptr<VevezISpyBox> box;
    // The holes of a "Moles" level, which count the moles out together.
    static std::vector<std::shared_ptr<VevezISpyHole>> holes;
    // The scale of a found item along its flight ("spline_size").
    static SceneGraph::SplinePath<float> sizeCurve;

private:
    // Starts a dialog of the file; one it lacks is logged and ends at once.
    void startDialog(const std::string& name, bool after);
    void onKillDialog(const Message& message);
    void onWin(const Message& message);
    void onWrongClick();
    void onEmptyItems(const Message& message);
    void onDecrement();
    // A count from a script or a data file, when it is a whole number of
    // zero or more; a bad one is logged and the count kept.
    bool readCount(const Message& message, const std::string& variable, int& into) const;
    bool setCountFromText(const std::string& data);
    void tellShop(const Message& message) const;
    void tellJarCursor(const std::string& type, bool quick);
    // The counter text for a count of two or more.
    std::string countText() const;
    void updatePanel(float dt);
};

// Hands the message to the scripts' "VevezISpyLogic"; a failing script is
// logged and the caller goes on.
void CallVevezISpyLogic(const Message& message);
