// The demo's road into a level, on the demo's own layers, scripts and data,
// run frame by frame as the main loop runs it: the shop's PLAY runs
// StartNextLevel (data/ispyintro.lua), which prepares the level, brings the
// intro over the screen, has the level loaded once the level's layer lies
// under the intro, and starts it when the intro has gone. A new player's
// first level greets with its tutorial, and its customer wears the
// greeting's face. Levels played in a row move on through the level list,
// so the player meets every board early.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../App/DemoGame.h"
#include "../App/GameFixture.h"
#include "App/MyApplication.h"
#include "Core/ControllerManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/WidgetFactory.h"
#include "ISpy/Customer.h"
#include "ISpy/ISpyLoadScreen.h"
#include "ISpy/ISpyWidget.h"
#include "ItemTestSupport.h"
#include "SceneGraph/EffectLibrary.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

namespace {

namespace fs = std::filesystem;

// One message the level widget was sent, and what the screen showed then.
struct Received
{
    std::string name;
    bool levelOnScreen;
    bool introShown; // all its texts on, before it goes
    bool introOnScreen;
};

// The demo's level widget, made from its layer, keeping the road's
// messages in their order.
class RoadLevelWidget : public ISpyWidget
{
public:
    explicit RoadLevelWidget(const std::string& name) : ISpyWidget(name) { road = this; }
    ~RoadLevelWidget() override
    {
        if (road == this)
            road = nullptr;
    }
    void AcceptMessage(const Message& message) override
    {
        const auto* intro = dynamic_cast<ISpyLoadScreen*>(
            Core::guiManager.getLayer("ISpyLoadScreen")->getWidget("ISpyLoadScreen"));
        for (const char* step : {"preinit level", "init level", "OnHideCrossISpy"})
            if (message.is(step))
                received.push_back({step, Core::screen.isLayerOnScreen("ISpyField"), intro && intro->IsShown(),
                                    Core::screen.isLayerOnScreen("ISpyLoadScreen")});
        ISpyWidget::AcceptMessage(message);
    }
    std::vector<Received> received;
    static RoadLevelWidget* road;
};
RoadLevelWidget* RoadLevelWidget::road = nullptr;

class DemoRoad : public DemoScreenTest<>
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        // The recording widget takes the word first, and keeps it.
        makeDemo(DemoDataFolder(), [] {
            WidgetFactory::Register("ISpyWidget", [](const Core::XmlNode* element) -> GUI::Widget* {
                return new RoadLevelWidget(Core::GetStringAttr(element, "name"));
            });
        });
        // The demo's picture descriptions stay out: their ids would outlive
        // the test and stand in for the pictures later tests file under the
        // same ids. The road needs none of them.
        Core::DoString("LoadText('text/Tutorial.xml')");
        EffectLibrary::Instance().clear();
        EffectLibrary::Instance().loadXml("effects/ISpy.xml", "DemoRoad");
        Core::messageManager.ClearAll();
        for (const char* file : {"layers\\Transitions.xml", "layers\\ISpyStatistic.xml", "layers\\ISpyField.xml",
                                 "layers\\ISpyLoadScreen.xml"})
            Core::guiManager.LoadLayers(file);
        Core::guiManager.addLayer(new Layer("Before"));
        Core::screen.pushLayer("Before");
        widget = RoadLevelWidget::road;
    }
    void clearOwn() override
    {
        EffectLibrary::Instance().clear();
        Core::ResourceManagerImpl::Instance().ClearTexts();
    }

    ScopedGameInfo state;
    UserFolder user;
    GlobalLogCapture log;
    RoadLevelWidget* widget = nullptr; // the layer's
};

TEST_F(DemoRoad, PlayPreparesTheLevelLoadsItUnderTheIntroAndStartsItWhenTheIntroHasGone)
{
    ASSERT_NE(widget, nullptr) << "the demo's level layer makes the level widget";
    Core::DoString("StartNextLevel()");
    for (float t = 0.0f; t < 20.0f && Core::screen.isLayerOnScreen("ISpyLoadScreen"); t += kFrame)
        frame();
    ASSERT_FALSE(Core::screen.isLayerOnScreen("ISpyLoadScreen")) << "the intro has gone";
    frame();

    ASSERT_EQ(widget->received.size(), 3u);
    const Received& preinit = widget->received[0];
    EXPECT_EQ(preinit.name, "preinit level");
    EXPECT_FALSE(preinit.levelOnScreen || preinit.introOnScreen) << "the level is chosen before the intro comes";
    const Received& init = widget->received[1];
    EXPECT_EQ(init.name, "init level");
    EXPECT_TRUE(init.levelOnScreen && init.introShown) << "loaded by the cross-fade, the intro shown over it";
    const Received& start = widget->received[2];
    EXPECT_EQ(start.name, "OnHideCrossISpy");
    EXPECT_TRUE(start.levelOnScreen && !start.introOnScreen) << "started when the intro has gone";
    EXPECT_TRUE(Core::screen.isLayerOnScreen("ISpyField"));
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

TEST_F(DemoRoad, ANewPlayersFirstLevelGreetsWithItsTutorialAndTheGreetingsFace)
{
    Core::DoString("StartNextLevel()");
    for (float t = 0.0f; t < 20.0f && Core::screen.isLayerOnScreen("ISpyLoadScreen"); t += kFrame)
        frame();
    frame();
    ASSERT_EQ(widget->levelId, "FirePlace2");
    EXPECT_TRUE(widget->tutorial.IsCurrentStep("TrainISpyHello1")) << widget->tutorial.CurrentStepName();
    EXPECT_TRUE(widget->helloTutorialPending);
    EXPECT_TRUE(gameInfo->HintWasShowed("TrainISpyHello1")) << "the greeting is seen once it shows";

    // Only the first place opens for the greeting; its customer came before
    // the greeting was seen and asks for the tutorial's hat.
    const auto& places = widget->field.desk.customers;
    ASSERT_EQ(places.size(), 3u);
    const Customer& first = *places[0];
    EXPECT_FALSE(first.IsFree());
    ASSERT_EQ(first.face, widget->field.desk.faces.at(9).get());
    ASSERT_FALSE(first.request.items.empty());
    EXPECT_EQ(first.request.items.front()->objectId, "Shapka_c105");
    EXPECT_TRUE(places[1]->IsFree() && places[2]->IsFree()) << "the others wait for the greeting";

    // Once it is seen, a customer wears a face of the draw.
    widget->field.AcceptMessage(Message("StartCustomers", 1));
    for (int i = 0; i < 3; ++i)
        frame();
    for (std::size_t i = 1; i < places.size(); ++i) {
        if (places[i]->IsFree())
            continue;
        EXPECT_NE(places[i]->face, widget->field.desk.faces.at(9).get()) << i;
    }
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

TEST_F(DemoRoad, LevelsInARowBringEveryBoardOnceInTheFirstEightHoweverSoonTheGardenGrows)
{
    // The intro's road is the tests' above: here the intro is left out and
    // each PLAY's choice is read as the level widget makes it.
    Core::DoString("StartLevelBehindIntro = function(preinit) SetUpISpyFieldWidget() "
                   "ISpyFieldWidget():AcceptMessage(preinit) return true end");
    const char* const expected[] = {"FirePlace2", "Barn_1",  "Orchard_1", "Kitchen1_1",
                                    "Pond_1",     "Barn_2",  "Attic_1",   "Barn_3"};
    // The garden's next iteration, four purchases on, after the second and
    // the fifth level: the names left unplayed lead the next iteration.
    const std::map<int, int> purchasesAfter = {{2, 4}, {5, 8}};
    std::vector<std::string> played;
    for (int level = 1; level <= 8; ++level) {
        Core::DoString("StartNextLevel()");
        played.push_back(widget->levelId);
        EXPECT_EQ(gameInfo->getLocalInt("AbsoluteLevelNumber", 0), level - 1);
        widget->CompleteLevel(true);
        if (purchasesAfter.count(level)) {
            std::string progress(20, '0');
            progress.replace(0, std::size_t(purchasesAfter.at(level)), std::size_t(purchasesAfter.at(level)), '1');
            gameInfo->SetGardenProgress(progress);
            gameInfo->getGardenIter();
        }
    }
    EXPECT_EQ(played, std::vector<std::string>(std::begin(expected), std::end(expected)));

    // A level left unfinished is offered again.
    Core::DoString("StartNextLevel()");
    const std::string ninth = widget->levelId;
    widget->FastFinishLevel();
    Core::DoString("StartNextLevel()");
    EXPECT_EQ(widget->levelId, ninth);
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

TEST_F(DemoRoad, EachBonusLevelOfTheCollectorsPagePlaysItsOwnLevelAndCountsItsOwnCustomers)
{
    state.info.SetPremium(true);
    // The level ids the page's icons name, and the customers the level list
    // gives each.
    std::vector<std::string> bonusLevels;
    PictureXml page(ReadAll("Premium/BonusLevels_Settings.xml"));
    ASSERT_TRUE(page.root());
    for (auto* item = page.root()->first_node("Item"); item; item = item->next_sibling("Item"))
        if (Core::GetStringAttr(item, "type") == "LevelIcon")
            bonusLevels.push_back(Core::GetStringAttr(item, "levelId"));
    ASSERT_FALSE(bonusLevels.empty());
    std::map<std::string, std::string> countOf;
    PictureXml list(ReadAll("Premium/Levels.xml"));
    ASSERT_TRUE(list.root() && list.root()->first_node("LevelMap"));
    for (auto* level = list.root()->first_node("LevelMap")->first_node("level"); level;
         level = level->next_sibling("level"))
        countOf[Core::GetStringAttr(level, "id")] = Core::GetStringAttr(level, "count");

    for (const std::string& id : bonusLevels) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(countOf.count(id)) << "a level of the collector's level list";
        Core::DoString("StartLevelBehindIntro(Message('preinit bonus level', '" + id + "'))");
        for (float t = 0.0f; t < 20.0f && Core::screen.isLayerOnScreen("ISpyLoadScreen"); t += kFrame)
            frame();
        frame();
        EXPECT_EQ(widget->levelId, id) << "the level played is the one its icon names";
        ASSERT_TRUE(widget->customersText);
        EXPECT_EQ(widget->customersText->getParams().at("customers"), countOf.at(id));
        EXPECT_EQ(std::to_string(widget->levels.at(id).count), countOf.at(id)) << "served to the end";
        Core::screen.popLayer();
        frame();
    }
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

} // namespace
