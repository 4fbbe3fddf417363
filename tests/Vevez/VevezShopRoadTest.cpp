// The vevez game as a player meets it in the barn: the real shop over the
// real hall, both loaded from a layer file, the level's field stood in for
// by the hall's answer to "GetHintPosition" and by the "Init" it sends, and
// the mouse coming through the engine's input state. The level's dialog is
// clicked away, the panel comes in, and a click on the ready jar sends the
// butterfly to the point the field names, where its wing shows on the
// screen, while the jar's lid lifts off.
#include <gtest/gtest.h>

#include "App/GameTypeCreators.h"
#include "App/LayerWidgets.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/WidgetFactory.h"
#include "Hall/HallTestSupport.h"
#include "Shop/ShopFlowSupport.h"
#include "Support/TestTexts.h"
#include "Vevez/VevezISpy.h"

namespace {

constexpr Rgb kWing{230, 20, 20};
const IPoint kJar(937, 57);
// Where the field says an item waits, clear of the panels.
const FPoint kItem(300.0f, 420.0f);

// The hall whose vevez field has an item left at kItem.
class HintingHall : public Hall
{
public:
    HintingHall(const std::string& name, const Core::XmlNode* element) : Hall(name, element) {}
    Message QueryState(const Message& query) override
    {
        if (!query.is("GetHintPosition"))
            return Hall::QueryState(query);
        ++asked;
        Message answer("NotEmpty");
        answer.getVariables().setFPoint("point", kItem);
        return answer;
    }
    int asked = 0;
};

const char* const kLayers = "<Layers><Layer name='Hall'><Controls><Hall name='Hall'/></Controls></Layer>"
                            "<Layer name='Shop'><Controls><Shop name='Shop'/></Controls></Layer></Layers>";

class VevezShopRoad : public ShopFlowTest
{
protected:
    static void SetUpTestSuite()
    {
        ShopFlowTest::SetUpTestSuite();
        FileDevicePicture(*dev, "ButterflyWing", 40, 40, [](int, int) { return OpaqueArgb(kWing); });
        LoadTexts({{"roadFind", "", "Find"}, {"roadHello", "", "Hello"}});
    }
    void SetUp() override
    {
        ShopFlowTest::SetUp();
        folder.write("Hall_Purchases.xml", HallFile(""));
        folder.write("VevezISpy_Settings.xml",
                     "<VevezISpy><settings x='300' y='0' texture='#Cell' font='arial'>"
                     "<text textId='roadFind' x='250' y='34' width='430'/><end_text x='250' y='34'/>"
                     "</settings></VevezISpy>");
        folder.write("DialogWindowBeforeISpy.xml", "<DialogsFile><Dialogs Name='Leafs'>"
                                                   "<Phrase nameWindow='DialogLeft' textId='roadHello'/>"
                                                   "</Dialogs></DialogsFile>");
        folder.write("Road.xml", kLayers);
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        Core::inputState.setListener(&Core::screen);

        WidgetFactory::clear();
        WidgetFactory::Register("Hall", &CreateGameWidget<HintingHall>);
        WidgetFactory::Register("Shop", &CreateGameWidget<Shop>);
        Core::guiManager.LoadLayers("Road.xml");
        WidgetFactory::clear();
        Core::screen.pushLayer("Hall");
        Core::screen.pushLayer("Shop");
        live = dynamic_cast<Shop*>(FindLayerWidget("Shop", "Shop"));
        realHall = dynamic_cast<HintingHall*>(FindLayerWidget("Hall", "Hall"));
        ASSERT_NE(live, nullptr);
        ASSERT_NE(realHall, nullptr);
        gameInfo->ContinueSavedGame();
        frames(0.1f);
    }
    void TearDown() override
    {
        Core::inputState.setListener(nullptr);
        Core::screen.Clear();
        Core::guiManager.clear();
        ShopFlowTest::TearDown();
    }

    static void frames(float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            Core::screen.Update(dt);
            clear();
            beginFrame();
            Core::screen.Draw();
        }
    }
    // Points on the virtual screen, handed on as the window hands on its
    // pixel rows (origin top left).
    static void move(IPoint p)
    {
        Core::inputState.OnMouse(p.x, 767 - p.y);
        frames(0.05f);
    }
    static void click(IPoint p)
    {
        move(p);
        Core::inputState.OnLeftButtonDown();
        Core::inputState.OnLeftButtonUp();
    }
    static bool wingAround(FPoint p, int half = 30)
    {
        for (int y = int(p.y) - half; y <= int(p.y) + half; y += 2)
            for (int x = int(p.x) - half; x <= int(p.x) + half; x += 2)
                if (near(pixel(x, y), kWing, 40))
                    return true;
        return false;
    }

    Shop* live = nullptr;
    HintingHall* realHall = nullptr;
};

TEST_F(VevezShopRoad, AClickOnTheReadyJarSendsTheButterflyToTheItemTheFieldNames)
{
    Message start("StartVevezISpy");
    start.getVariables().setString("nameHistory", "Leafs");
    start.getVariables().setString("layer", "Hall");
    live->AcceptMessage(start);
    ASSERT_EQ(live->mode, ModeVevez);
    EXPECT_EQ(realHall->GetMode(), Hall::kVevezMode);
    // The field has loaded the level.
    Message init("Init", "Leafs");
    init.getVariables().setInt("count_item", 3);
    ASSERT_EQ(VevezISpy::current, &live->vevez);
    VevezISpy::current->AcceptMessage(init);
    frames(0.3f);
    ASSERT_EQ(live->vevez.dialogPlayer.CurrentName(), "Leafs");

    click(IPoint(500, 300));
    frames(1.5f);
    EXPECT_FALSE(VevezISpy::dialogShown);
    EXPECT_FLOAT_EQ(live->vevez.panelY, 0.0f) << "the panel came in after the dialog";
    frames(0.05f);
    EXPECT_FALSE(wingAround(kItem)) << "the butterfly is still in its jar";

    click(kJar);
    EXPECT_EQ(realHall->asked, 1);
    EXPECT_EQ(live->vevez.jar.GetState(), VevezQuestBanka::Releasing);
    EXPECT_EQ(live->vevez.jar.lid.GetState(), VevezQuestBankaCover::Lifting);
    frames(1.0f);
    EXPECT_EQ(live->vevez.jar.lid.GetState(), VevezQuestBankaCover::Hanging) << "off the jar, on its cord";

    // 1.25 s out of the jar and 2.5 s to the item, where it sits a second.
    frames(3.0f);
    ASSERT_EQ(live->vevez.jar.butterfly.GetState(), VevezButterfly::Sitting);
    EXPECT_TRUE(wingAround(kItem));
    EXPECT_TRUE(gameInfo->HintWasShowed("TrainQuestDialog20"));

    click(kJar);
    EXPECT_EQ(realHall->asked, 1) << "the jar is spent until it charges again";
}

} // namespace
