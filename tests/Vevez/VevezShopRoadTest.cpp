// The vevez game as a player meets it in the barn: the real shop over the
// real hall, both loaded from a layer file, and the mouse coming through the
// engine's input state. The level's dialog is clicked away, the panel comes
// in, and a click on the ready jar sends the butterfly to the point the
// hall names, where its wing shows on the screen, while the jar's lid lifts
// off. And a level of nails from the level file, each hammered in by a
// click, counts the panel down to its end text.
#include <gtest/gtest.h>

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

class VevezShopRoad : public ShopHallLayersTest
{
protected:
    static void SetUpTestSuite()
    {
        ShopHallLayersTest::SetUpTestSuite();
        FileDevicePicture(*dev, "ButterflyWing", 40, 40, [](int, int) { return OpaqueArgb(kWing); });
        LoadTexts({{"roadFind", "", "Find"}, {"roadHello", "", "Hello"}});
    }
    void SetUp() override
    {
        ShopHallLayersTest::SetUp();
        folder.write("Hall_Purchases.xml", HallFile(""));
        folder.write("VevezISpy_Settings.xml",
                     "<VevezISpy><settings x='300' y='0' texture='#Cell' font='arial'>"
                     "<text textId='roadFind' x='250' y='34' width='430'/><end_text x='250' y='34'/>"
                     "</settings></VevezISpy>");
        folder.write("DialogWindowBeforeISpy.xml", "<DialogsFile><Dialogs Name='Leafs'>"
                                                   "<Phrase nameWindow='DialogLeft' textId='roadHello'/>"
                                                   "</Dialogs></DialogsFile>");
        startGame<HintingHall>();
        hintingHall = static_cast<HintingHall*>(realHall);
    }
    static bool wingAround(FPoint p, int half = 30)
    {
        for (int y = int(p.y) - half; y <= int(p.y) + half; y += 2)
            for (int x = int(p.x) - half; x <= int(p.x) + half; x += 2)
                if (near(pixel(x, y), kWing, 40))
                    return true;
        return false;
    }

    HintingHall* hintingHall = nullptr;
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
    EXPECT_EQ(hintingHall->asked, 1);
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
    EXPECT_EQ(hintingHall->asked, 1) << "the jar is spent until it charges again";
}

// The real hall, whose field loads a level of three nails.
class VevezNailsRoad : public ShopHallLayersTest
{
protected:
    static void SetUpTestSuite()
    {
        ShopHallLayersTest::SetUpTestSuite();
        LoadTexts({{"roadFind", "", "Hammer in"}, {"roadNails", "", "nails"}, {"roadLast", "", "One more"},
                   {"roadEnd", "", "All in"}});
    }
    void SetUp() override
    {
        ShopHallLayersTest::SetUp();
        folder.write("Hall_Purchases.xml", HallFile(""));
        std::string nails;
        for (int x : {200, 400, 600})
            nails += "<item type='Nail' name='n" + std::to_string(x) + "' texID='Cell' x='" + std::to_string(x) +
                     "' y='300' yBound='-600' angle='0' size='1' texID_Down='Cell' name_eff_up='' name_eff_down=''"
                     " eff_x='0' eff_y='0' holdTime='-1' state='up' name_text='roadNails'/>";
        folder.write("VevezISpy_Settings.xml",
                     "<VevezISpy><settings x='300' y='0' texture='#Cell' font='arial'>"
                     "<text textId='roadFind' x='250' y='34' width='430'/><end_text x='250' y='34'/></settings>"
                     "<spline_size><key value='1'/><key value='1'/></spline_size>"
                     "<level name='Nails' sound_find='NailHit' last_text='roadLast' end_text='roadEnd'>" +
                         nails + "</level></VevezISpy>");
        // The level goes on without a dialog of its own.
        folder.write("DialogWindowBeforeISpy.xml", "<DialogsFile/>");
        startGame<Hall>();
    }
};

TEST_F(VevezNailsRoad, EachNailClickedCountsThePanelDownToItsEndText)
{
    Message start("StartVevezISpy");
    start.getVariables().setString("nameHistory", "Nails");
    start.getVariables().setString("layer", "Hall");
    live->AcceptMessage(start);
    ASSERT_EQ(realHall->GetMode(), Hall::kVevezMode);
    EXPECT_EQ(live->vevez.GetCount(), 3);
    EXPECT_EQ(live->vevez.text.getText(), "Hammer in 3 nails");

    // The quake first, then 22 seconds to the level's (missing) dialog.
    frames(23.0f);
    ASSERT_FLOAT_EQ(live->vevez.panelY, 0.0f) << "the panel is in";
    const char* const expected[] = {"Hammer in 2 nails", "One more", "All in"};
    int n = 0;
    for (int x : {230, 430, 630}) {
        click(IPoint(x, 325));
        frames(0.2f);
        EXPECT_EQ(live->vevez.text.getText(), expected[n++]) << "after the nail at " << x;
    }
    EXPECT_EQ(live->vevez.GetCount(), 0);
    EXPECT_TRUE(live->vevez.itemsEmpty);
}

} // namespace
