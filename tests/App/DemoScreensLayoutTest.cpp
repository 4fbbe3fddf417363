// The demo's screens read back as the device draws them: on every screen a
// player reaches, no text is hidden by a picture drawn after it (an arrow,
// a frame, a panel), and none runs past the picture it is written on or
// past the screen; the pictures that belong on others stand on them, those
// that belong beside others stand clear of them (the hint jars' labels and
// cords, the garden's sign over its little game), and the cut-scene lies in
// the middle of its board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "App/MyApplication.h"
#include "Core/ControllerManager.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/LuaHost.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "DemoGame.h"
#include "GUI/Widget.h"
#include "ISpy/ISpyWidget.h"
#include "Render/Texture.h"
#include "SceneGraph/LayeredAnimation.h"
#include "Shop/Shop.h"
#include "Tasks/TaskTutorial.h"
#include "Vevez/VevezISpy.h"
#include "GameFixture.h"
#include "Support/DrawnLayout.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

namespace {

namespace fs = std::filesystem;

// How one picture must lie on the screen against another.
struct Placing
{
    const char* picture;
    const char* other;
    bool on; // wholly on the other picture; else clear of it
};

// The vevez game's jar: its card and the gauge on it beside the glass, its
// bow on its lid.
std::vector<Placing> VevezJarPlacings()
{
    return {{"#BankaHintColor2", "#BankaBack", false},
            {"#BankaHint", "#BankaBack", false},
            {"#BankaCord", "#BankaCover", true}};
}

// What the frame's draws of the pictures do against the placings, a line a
// fault.
std::string misplaced(DrawnLayout& layout, const std::vector<Placing>& placings)
{
    std::ostringstream faults;
    auto& resources = Core::ResourceManagerImpl::Instance();
    for (const Placing& p : placings) {
        Render::Texture* picture = resources.GetTexture(p.picture);
        Render::Texture* other = resources.GetTexture(p.other);
        if (!picture || !other) {
            faults << "no picture " << (picture ? p.other : p.picture) << "\n";
            continue;
        }
        const auto found =
            p.on ? layout.offGround(picture->handle, other->handle) : layout.across(picture->handle, other->handle);
        for (const DrawnLayout::Fault& f : found)
            faults << p.picture << " at " << f.text << " " << f.what << " " << p.other << " at " << f.other << "\n";
    }
    return faults.str();
}

Shop* shopWidget()
{
    Layer* layer = Core::guiManager.getLayer("Shop");
    return layer ? dynamic_cast<Shop*>(layer->getWidget("Shop")) : nullptr;
}

// The newspaper waits for a click anywhere: its page says so.
std::string silentOnItsClose(DrawnLayout&)
{
    Shop* shop = shopWidget();
    if (!shop)
        return "no shop\n";
    for (const Newspaper::Text& t : shop->newspaper.Texts()) {
        TText text = t.text;
        if (text.getText() == "Click to close")
            return "";
    }
    return "the newspaper does not say that a click closes it\n";
}

// The cut-scene's board, its frame picture, reaches as far beyond its
// window on every side (screen pixels, y upward): the picture in its middle.
std::string offCentreOnItsBoard(DrawnLayout& layout)
{
    Render::Texture* board = Core::ResourceManagerImpl::Instance().GetTexture("#MultBackground");
    if (!board)
        return "no board\n";
    const float left = float(LayeredAnimation::kWindowX);
    const float right = left + float(LayeredAnimation::kWindowWidth);
    const float top = 768.0f - float(LayeredAnimation::kWindowY);
    const float bottom = top - float(LayeredAnimation::kWindowHeight);
    const float midX = (left + right) / 2.0f, midY = (bottom + top) / 2.0f;
    // How far the board goes on from the window's edge, in quarter pixels
    // (the device may draw a picture half a pixel off the grid).
    auto reach = [&](float x, float y, float dx, float dy) {
        auto onScreen = [&] { return x > 0.0f && x < 1024.0f && y > 0.0f && y < 768.0f; };
        auto solid = [&] { return layout.opacityOf(board->handle, x, y) >= 0.5f; };
        auto step = [&] {
            x += dx / 4.0f;
            y += dy / 4.0f;
        };
        x += dx / 8.0f;
        y += dy / 8.0f;
        for (int skipped = 0; skipped < 3 && onScreen() && !solid(); ++skipped)
            step();
        int quarters = 0;
        for (; onScreen() && solid(); step())
            ++quarters;
        return float(quarters) / 4.0f;
    };
    const float l = reach(left, midY, -1.0f, 0.0f);
    const float r = reach(right, midY, 1.0f, 0.0f);
    const float t = reach(midX, top, 0.0f, 1.0f);
    const float b = reach(midX, bottom, 0.0f, -1.0f);
    const float least = std::min({l, r, t, b}), most = std::max({l, r, t, b});
    if (least > 0.0f && most - least <= 1.0f)
        return "";
    std::ostringstream out;
    out << "the board reaches " << l << " left of the picture, " << r << " right, " << t << " above and " << b
        << " below\n";
    return out.str();
}

class DemoScreensLayout : public DemoScreenTest<>
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        // As the game's start takes it from the install's settings: the
        // garden shows its sign during its little game.
        state.info.setBool("need_banner", true);
        makeDemo();
        loadAsTheStartDoes();
    }
    // Plays the level as a player who clicks what is asked for, one find a
    // second, until its tutorial shows the step.
    void findUntilStep(const std::string& step)
    {
        Layer* layer = Core::guiManager.getLayer("ISpyField");
        GUI::Widget* field = layer ? layer->getWidget("ISpyField") : nullptr;
        ASSERT_NE(field, nullptr) << "a level on the screen";
        for (int find = 0; find < 20; ++find) {
            if (CurrentISpyTutorial && CurrentISpyTutorial->IsCurrentStep(step))
                return;
            Message answer = field->QueryState(Message("GetHintPosition"));
            if (answer.is("NotEmpty")) {
                const FPoint point = answer.getVariables().getFPoint("point");
                click(IPoint(int(point.x), int(point.y)));
            }
            runFor(1.0f);
        }
        FAIL() << "the tutorial's step " << step << " never came";
    }

    // What the game saves goes to a folder of the test's own; the player
    // plays for the first time.
    UserFolder user;
    ScopedGameInfo state{""};
};

TEST_F(DemoScreensLayout, NoTextIsHiddenOrCutOnTheDemosScreens)
{
    const struct
    {
        const char* screen;
        const char* bringUp;
        float seconds;
        bool writes = true;
        // With a step: the level on the screen is played until its tutorial
        // shows it. An empty bringUp lets the screen before run on.
        const char* step = nullptr;
        // Whether the screen is the one meant, when its bringUp may not
        // have got that far.
        bool (*reached)() = nullptr;
        // How pictures must lie against others.
        std::vector<Placing> placings = {};
        // A check of its own, a line a fault.
        std::string (*check)(DrawnLayout&) = nullptr;
    } screens[] = {
        // A first-time player: the farmer welcomes a newcomer to the farm,
        // not a player coming back.
        {"the main menu over the barn", "ChangeScreen('Shop', 'ShowMainMenu')", 4.0f, true, nullptr,
         [] { return LuaGlobal<std::string>("farmerSaid") == "RadurHelloNew;"; }},
        {"the demos page", "ChangeScreen('MainMenu')", 3.0f},
        {"the players page", "ChangeScreen('PlayerSelect')", 2.0f},
        {"the extras menu", "ChangeScreen('Extras')", 3.0f},
        {"the bonus levels", "ChangeScreen('BonusLevels')", 3.0f},
        // Its games' names show in their tooltips only.
        {"the more-games page", "ChangeScreen('MoreGames')", 4.0f, false},
        {"the cut-scene", "ShowCutScene()", 4.0f, true, nullptr, nullptr, {}, offCentreOnItsBoard},
        {"the hint over the demos page",
         "ChangeScreen('MainMenu') RunLuaThread(function() Thread():Wait(2) ShowHintDemo() end)", 4.0f},
        // Out of the main menu into the shop first: the menu keeps a story
        // for later. The post waits for a new player's greeting to end, which
        // the player skips here, as he may.
        {"the newspaper over the shop",
         "ChangeScreen('Shop') RunLuaThread(function() Thread():Wait(2) "
         "if ShopState() == 3 then TellShop('FromMainMenuToShop') end Thread():Wait(2) "
         "TellShop('SkipHelloTrainYes') while shopTutorialStep do Thread():Wait(0.2) end Thread():Wait(8) "
         "local info = Message('HistoryInfo') info:getVariables():setString('nameHistory', 'NewspaperBarn') "
         "info:getVariables():setString('typeHistory', 'newspaper') ShopWidget():AcceptMessage(info) end)",
         20.0f, true, nullptr,
         [] {
             Shop* shop = shopWidget();
             return shop && shop->newspaper.GetState() == Newspaper::Shown;
         },
         {}, silentOnItsClose},
        // The jar's bow is tied on its lid, not across the glass.
        {"the first level's greeting", "StartNextLevel()", 12.0f, true, nullptr, nullptr,
         {{"#BankaCord", "#BankaCover", true}}},
        // Her coins: the arrows of the steps after the first find point at
        // the customer's card, whose price they must leave readable.
        {"the first level's coins", "", 6.0f, true, "TrainISpyHello2"},
        // The barn's game of nails: the quake, then its dialog over the
        // barn, which ends by itself and brings the panel with its jar.
        {"the nails game's dialog",
         "sceneUnder.Shop = 'Hall' ChangeScreen('Shop') RunLuaThread(function() Thread():Wait(3) "
         "if ShopState() == 3 then TellShop('FromMainMenuToShop') end Thread():Wait(3) "
         "StartVevezLevel('Nails', 'Hall') end)",
         40.0f, true, nullptr, [] { return VevezISpy::dialogShown; }, {{"#NextClick", "#HintWindow", true}}},
        // Its jar: the card with the charge's gauge hangs beside the glass.
        {"the nails game's panel", "", 30.0f, true, nullptr,
         [] { return !VevezISpy::dialogShown && VevezISpy::current && VevezISpy::current->panelY == 0.0f; },
         VevezJarPlacings()},
    };
    // What the farmer is given to say, in order.
    Core::DoString("farmerSaid = '' local add = LP_AddTalkAction "
                   "LP_AddTalkAction = function(delay, id, needAction) farmerSaid = farmerSaid .. id .. ';' "
                   "return add(delay, id, needAction) end");
    DrawnLayout layout(dev->gl(), DrawnLayout::FontPictures("Fonts.xml"));
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        if (s.step)
            findUntilStep(s.step);
        else if (*s.bringUp)
            Core::DoString(s.bringUp);
        runFor(s.seconds);
        layout.start();
        frame();
        layout.stop();
        if (s.reached) {
            EXPECT_TRUE(s.reached()) << "the screen is up";
        }
        EXPECT_EQ(layout.lines().empty(), !s.writes) << "the screen writes something";
        std::ostringstream faults;
        for (const DrawnLayout::Fault& f : layout.faults())
            faults << f << "\n";
        faults << misplaced(layout, s.placings);
        if (s.check)
            faults << s.check(layout);
        EXPECT_EQ(faults.str(), "");
    }
}

// The magazines game under the leaves, played in the garden as its
// purchase brings it: the garden's sign, drawn over the garden while it
// lasts, keeps clear of the game's counter panel and its hint jar.
TEST_F(DemoScreensLayout, TheGardensSignLeavesTheMagazinesGamesPanelAndJarInSight)
{
    Core::DoString("sceneUnder.Shop = 'Hall' ChangeScreen('Shop') RunLuaThread(function() Thread():Wait(3) "
                   "if ShopState() == 3 then TellShop('FromMainMenuToShop') end Thread():Wait(3) "
                   "ChangeScene('Garden', 'ShowGarden') "
                   "while Changing() or not Screen:isLayerOnScreen('Garden') do Thread():Wait(0.2) end "
                   "Thread():Wait(0.5) StartVevezLevel('Leafs', 'Garden') end)");
    auto panelIn = [] {
        return !VevezISpy::dialogShown && VevezISpy::current && VevezISpy::current->GetLevelName() == "Leafs" &&
               VevezISpy::current->panelY == 0.0f;
    };
    for (int second = 0; second < 90 && !panelIn(); ++second)
        runFor(1.0f);
    ASSERT_TRUE(panelIn()) << "the game's panel came in";
    Render::Texture* sign = Core::ResourceManagerImpl::Instance().GetTexture("#BannerFrame");
    ASSERT_NE(sign, nullptr);
    std::vector<Placing> placings = VevezJarPlacings();
    for (const char* picture : {"#BannerFrame", "#BannerOrchard", "#BannerMarket"})
        for (const char* other : {"#VevezPanel", "#BankaBack", "#BankaHint"})
            placings.push_back({picture, other, false});
    // The sign rests, slides away, changes its picture and comes back: a
    // frame a second over a whole round of it.
    DrawnLayout layout(dev->gl(), DrawnLayout::FontPictures("Fonts.xml"));
    std::ostringstream faults;
    bool shown = false;
    for (int second = 0; second < 10; ++second) {
        runFor(1.0f);
        layout.start();
        frame();
        layout.stop();
        shown = shown || layout.drew(sign->handle);
        for (const DrawnLayout::Fault& f : layout.faults())
            faults << f << "\n";
        faults << misplaced(layout, placings);
    }
    EXPECT_TRUE(shown) << "the sign is shown";
    EXPECT_EQ(faults.str(), "");
}

} // namespace
