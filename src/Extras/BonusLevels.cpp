/*
 * Runs the page by passing each widget call on to its parts: decorative items, level icons, panel
 * frame and money counter. "Init" reads the settings file if it has not been read yet and resets
 * the money each time, while "LevelComplete" banks the level's money. Draw goes from back to
 * front, so the order of its loops decides what covers what. Clicks go to the icons, which act on
 * them themselves.
 */
#include "Extras/BonusLevels.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "GUI/WidgetReports.h"
#include "Interface/WideScreen.h"
#include "Render/Font.h"
#include "Scene/DescriptionFile.h"

namespace {

constexpr const char* kLogTitle = "BonusLevels";
constexpr int kReloadKey = 114; // 'r'

bool devMode() { return gameInfo && gameInfo->getBool("DevMode"); }

} // namespace

BonusLevels::BonusLevels(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element), frame("#BonusLevelPanel")
{
    construct();
}

BonusLevels::BonusLevels(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element), frame("#BonusLevelPanel")
{
    construct();
}

BonusLevels::~BonusLevels() = default;

void BonusLevels::construct()
{
    frame.FetchPanels();
    money.Reset();
}

void BonusLevels::LoadSettings()
{
    DescriptionFile document(kSettingsFile, kLogTitle);
    const Core::XmlNode* root = document.root();
    if (!root)
        return;
    // The old lists go once the new root is there; without this a reload would add the items a
    // second time.
    items.clear();
    icons.clear();
    for (const Core::XmlNode* e = root->first_node("Item"); e; e = e->next_sibling("Item")) {
        const std::string type = Core::GetStringAttr(e, "type");
        if (type == "LevelIcon")
            icons.push_back(std::make_shared<LevelIcon>(e));
        else if (auto item = BonusItem::Create(e, this))
            items.push_back(item);
    }
    // Items draw in list order, so they are sorted here once; the stable sort keeps file order
    // between items that DrawsBefore ranks alike.
    std::stable_sort(items.begin(), items.end(), DrawsBefore);
    if (icons.empty())
        Core::LogError(kLogTitle, std::string(kSettingsFile) + " has no \"LevelIcon\" item: the page offers no level");
    loaded = true;
}

void BonusLevels::BankLevelMoney()
{
    // A missing "MoneyInLevel" is reported but does not stop the banking call below.
    if (gameInfo && gameInfo->activePlayer && !gameInfo->activePlayer->store.has("MoneyInLevel"))
        Core::LogError(kLogTitle, "\"LevelComplete\" without the player's \"MoneyInLevel\": the level brings 0");
    money.BankLevelMoney();
}

void BonusLevels::AcceptMessage(const Message& message)
{
    if (message.is("KeyPress")) {
        // The reload key does not look at the loaded flag, so edited settings show up without a
        // restart.
        if (devMode() && Core::StringToInt(message.getData()) == kReloadKey)
            LoadSettings();
    } else if (message.is("Init")) {
        if (!loaded)
            LoadSettings();
        money.Reset();
    } else if (message.is("LevelComplete")) {
        BankLevelMoney();
    }
}

void BonusLevels::Draw()
{
    for (auto& item : items)
        item->Draw();
    for (auto& icon : icons)
        icon->Draw();
    // Tooltips get a loop of their own after the icons, or a later icon would paint over an
    // earlier one's tooltip.
    for (auto& icon : icons)
        icon->DrawTooltip();
    frame.DrawPanels();
    money.Draw(FPoint(0.0f, 0.0f));
    DrawWideScreenBars();
    if (devMode()) {
        const IPoint mouse = Core::inputState.GetMousePos();
        Render::SetCurrentFont("arial");
        Render::PrintStringAt(900, 10,
                              "Mouse position:" + std::to_string(mouse.x) + " ; " + std::to_string(mouse.y), 1.0f,
                              0, false, false);
    }
}

void BonusLevels::Update(float dt)
{
    for (auto& item : items)
        item->Update(dt);
    for (auto& icon : icons)
        icon->Update(dt);
    money.Update(dt);
}

void BonusLevels::MouseMove(IPoint point)
{
    for (auto& item : items)
        item->MouseMove(point);
    bool over = false;
    // The call stands left of ||, so each icon gets the move even after one has reported a hit;
    // the other way round, the icons after that one would be skipped.
    for (auto& icon : icons)
        over = icon->MouseMove(point) || over;
    if (over)
        GUI::SetCursorActive();
}

bool BonusLevels::MouseDown(IPoint /*point*/)
{
    // The click also reaches the widgets under the page: the layer's own
    // buttons.
    for (auto& icon : icons)
        icon->OnClick();
    return false;
}

void BonusLevels::MouseUp(IPoint /*point*/)
{
    for (auto& icon : icons)
        icon->MouseUp();
}
