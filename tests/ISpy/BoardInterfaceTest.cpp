// The board's interface read from its "Interface" element: which layers make
// items, the order in which items take a press, sliding in and out, the
// buttons of a sliding item, the wide-only item, and the hint item's
// "ClickOnHint".
#include <string>

#include "HintTestSupport.h"
#include "ISpy/ISpyHintButterfly.h"
#include "ISpy/ISpyInterface.h"
#include "Interface/HandButtonSimple.h"

namespace {

// A panel layer at (x, y) with one button "name" centred at (20, 20).
std::string PanelLayer(const std::string& name, int x, int y, const std::string& extra = "")
{
    return "<layer type='panel' x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' " + extra +
           "><Buttons><Button name='" + name +
           "'><position x='20' y='20'/><textures normal='N' active='A' pressed='P'/></Button></Buttons></layer>";
}

class BoardInterface : public HintTest
{
protected:
    void SetUp() override
    {
        HintTest::SetUp();
        for (const char* id : {"N", "A", "P"})
            White(id, 40, 40);
    }
    void TearDown() override
    {
        ui.Clear();
        HintTest::TearDown();
    }
    void load(const std::string& layers)
    {
        xml = std::make_unique<PictureXml>("<Interface><Layers>" + layers + "</Layers></Interface>");
        ui.LoadLayers(xml->root(), widget);
    }
    HandButtonSimple& button(int item)
    {
        return static_cast<HandButtonSimple&>(*ui.items[item]->buttons.Buttons().front());
    }
    // Fully slid in and drawn, so that the buttons know where they are.
    void showAndSettle()
    {
        ui.ShowAll();
        for (int i = 0; i < 50; ++i)
            ui.Update(0.1f);
        ui.DrawItems();
    }

    std::unique_ptr<PictureXml> xml;
    ISpyInterface ui;
};

TEST_F(BoardInterface, LayersOfTheTwoKnownTypesMakeItemsInOrderAndOthersAreLoggedAndSkipped)
{
    load(PanelLayer("a", 10, 20, "shiftY='-30.5' deltaTime='2' textureId='N'") + "<layer type='clock'/>" +
         "<layer type='hintbank' x='5' y='6' drawOnlyInWideScreen='true'/>");
    ASSERT_EQ(ui.items.size(), 2u);
    EXPECT_EQ(ui.items[0]->GetTypeName(), "IterfaceItem");
    EXPECT_EQ(ui.items[0]->position, IPoint(10, 20));
    EXPECT_FLOAT_EQ(ui.items[0]->shiftY, -30.5f);
    EXPECT_FLOAT_EQ(ui.items[0]->deltaTime, 2.0f);
    EXPECT_NE(ui.items[0]->texture, nullptr);
    EXPECT_FALSE(ui.items[0]->wideOnly);
    EXPECT_EQ(ui.items[0]->buttons.Size(), 1);
    EXPECT_EQ(ui.items[1]->GetTypeName(), "ISpyHintButterfly");
    EXPECT_TRUE(ui.items[1]->wideOnly);
    EXPECT_EQ(ui.items[1]->GetState(), IterfaceItem::Out);
    EXPECT_NE(log.logged().find("\"clock\""), std::string::npos);

    ISpyInterface none;
    none.LoadLayers(nullptr, widget);
    EXPECT_TRUE(none.items.empty());
    EXPECT_NE(log.logged().find("no \"Interface\""), std::string::npos);
}

TEST_F(BoardInterface, OfTwoItemsUnderAPointTheFirstTakesThePress)
{
    load(PanelLayer("first", 100, 100, "deltaTime='1'") + PanelLayer("second", 100, 100, "deltaTime='1'"));
    showAndSettle();
    ui.MouseMove(IPoint(120, 120));
    EXPECT_TRUE(ui.MouseDown(IPoint(120, 120)));
    EXPECT_EQ(button(0).GetTargetTexture(), White("P", 40, 40));
    EXPECT_EQ(button(1).GetTargetTexture(), White("A", 40, 40)); // hovered, never asked

    ISpyInterface hidden;
    EXPECT_FALSE(hidden.MouseDown(IPoint(120, 120)));
}

TEST_F(BoardInterface, ASlidingItemsButtonsIgnoreMovesButTakePresses)
{
    load(PanelLayer("p", 100, 100, "deltaTime='1' shiftY='50'"));
    showAndSettle();
    ui.MouseMove(IPoint(120, 120));
    ui.AcceptMessage("Out");
    ui.Update(0.5f);
    EXPECT_FLOAT_EQ(ui.items[0]->t, 0.5f);
    ui.MouseMove(IPoint(300, 300)); // not followed while sliding: still hovered
    EXPECT_TRUE(ui.MouseDown(IPoint(300, 300)));

    // Fully in, a move away does count.
    ui.MouseUp(IPoint(300, 300));
    showAndSettle();
    ui.MouseMove(IPoint(300, 300));
    EXPECT_FALSE(ui.MouseDown(IPoint(300, 300)));
}

TEST_F(BoardInterface, ItemsSlideInAtTheirSpeedAndOutInOneSecond)
{
    load(PanelLayer("fast", 0, 0, "deltaTime='2' shiftY='80'") + PanelLayer("still", 0, 0, "shiftY='-40'"));
    ui.Update(1.0f); // not shown: nothing moves
    EXPECT_FLOAT_EQ(ui.items[0]->t, 0.0f);
    ui.ShowAll();
    ui.Update(0.25f);
    EXPECT_FLOAT_EQ(ui.items[0]->t, 0.5f);
    EXPECT_FLOAT_EQ(ui.items[0]->GetSlideOffset().y, 40.0f);
    ui.Update(1.0f);
    EXPECT_FLOAT_EQ(ui.items[0]->t, 1.0f);
    EXPECT_FLOAT_EQ(ui.items[0]->GetSlideOffset().y, 0.0f);
    // Without a speed the item never comes in.
    EXPECT_FLOAT_EQ(ui.items[1]->t, 0.0f);
    EXPECT_FLOAT_EQ(ui.items[1]->GetSlideOffset().y, -40.0f);

    ui.AcceptMessage("Out");
    ui.Update(0.5f);
    EXPECT_FLOAT_EQ(ui.items[0]->t, 0.5f);
    ui.Update(0.5f);
    EXPECT_FLOAT_EQ(ui.items[0]->t, 0.0f);
}

TEST_F(BoardInterface, AnItemIsDrawnAtItsSlideAndAWideOnlyOneNotInANarrowWindow)
{
    load(PanelLayer("p", 300, 200, "textureId='N' deltaTime='1' shiftY='100'") +
         PanelLayer("w", 600, 200, "textureId='N' deltaTime='1' drawOnlyInWideScreen='true'"));
    ui.ShowAll();
    ui.Update(0.5f);
    ASSERT_FALSE(dev->IsWideScreen());
    ui.DrawItems();
    EXPECT_GT(grey(310, 260), 200); // 50 above its place
    EXPECT_LT(grey(310, 210), 50);
    EXPECT_LT(grey(610, 210), 50);
}

TEST_F(BoardInterface, TheJarItemTellsTheBoardOfEveryClickOnTheJarEvenWhenUnseen)
{
    widget->answer = "NotEmpty";
    load("<layer type='hintbank' x='0' y='0' deltaTime='1' drawOnlyInWideScreen='true'/>");
    showAndSettle();

    ui.MouseMove(IPoint(500, 500)); // away from the jar: no word to the board
    EXPECT_FALSE(ui.MouseDown(IPoint(500, 500)));
    EXPECT_EQ(CountNamed(widget->received, "ClickOnHint"), 0);

    ui.MouseMove(IPoint(940, 60));
    EXPECT_TRUE(ui.MouseDown(IPoint(940, 60)));
    ASSERT_EQ(CountNamed(widget->received, "ClickOnHint"), 1);
    EXPECT_EQ(widget->received.back().getData(), "true");

    // The jar is busy now: the click is refused and still reported.
    ui.MouseMove(IPoint(940, 60));
    EXPECT_FALSE(ui.MouseDown(IPoint(940, 60)));
    EXPECT_EQ(widget->received.back().getData(), "false");

    // "InitButterflies" reaches the jar whether shown or not.
    gameInfo->setLocalInt("HintsCount", 5);
    ui.shown = false;
    ui.AcceptMessage("InitButterflies");
    EXPECT_EQ(static_cast<ISpyHintButterfly&>(*ui.items[0]).butterflies.size(), 5u);
}

} // namespace
