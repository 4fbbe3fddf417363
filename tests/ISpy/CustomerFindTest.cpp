// A customer on a real board: the demo's pantry level through the game's
// load with the demo's desk read by the board's settings; the player's click
// comes through the window onto the middle of the requested item's picture
// and goes the board's click road, which finds the item; it flies to the
// bubble and its landing reaches the customer through the board.
#include <memory>

#include "../App/GameFixture.h"
#include "Core/Window.h"
#include "Core/ResourceManagerImpl.h"
#include "CustomerTestSupport.h"
#include "Scene/DescriptionFile.h"
#include "Support/CursorApplication.h"
#include "Support/PlatformEvents.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

using Platform::EventType;

// The level widget as far as this road goes: a press on the screen is the
// board's.
class BoardRoad : public GUI::Widget
{
public:
    explicit BoardRoad(ISpyField& board_) : GUI::Widget("BoardRoad"), board(board_) {}
    bool MouseDown(IPoint point) override { return board.MouseDown(point); }
    ISpyField& board;
};

class CustomerOnBoard : public CustomerTest
{
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        UseDemoPantry(state, level);
        app.EndLoading();
        window = std::make_unique<Core::Window>(app, true, "customer find", "CustomerFindTestClass");
        ASSERT_TRUE(window->isOpen());
        // The layer of the fixture's level widget, on a screen of its own.
        screen = std::make_unique<LiveLayer>(Core::guiManager.getLayer("ISpyField"));
        screen->add(new BoardRoad(board));
    }
    void TearDown() override
    {
        screen.reset();
        window.reset();
        ReleaseDemoPantry();
        CustomerTest::TearDown();
    }

    // A click as the window reports it: client pixels, y downward.
    void click(IPoint p)
    {
        window->HandleMessage(MouseEvent(EventType::MouseMove, p.x, 767 - p.y));
        window->HandleMessage(MouseEvent(EventType::LeftButtonDown, p.x, 767 - p.y));
        window->HandleMessage(MouseEvent(EventType::LeftButtonUp, p.x, 767 - p.y));
    }

    LevelInfo level;
    CursorApplication app;
    std::unique_ptr<Core::Window> window;
    std::unique_ptr<LiveLayer> screen;
};

TEST_F(CustomerOnBoard, AClickOnTheItemsPictureFindsItAndItsLandingReachesTheCustomer)
{
    DescriptionFile settings("ISpySettings.xml", "test");
    ASSERT_TRUE(settings.root());
    board.LoadSettings(settings.root());
    ASSERT_EQ(3u, board.desk.customers.size());
    EXPECT_EQ(10u, board.desk.faces.size());
    EXPECT_EQ(logged().find("refused"), std::string::npos) << logged();
    for (const auto& face : board.desk.faces)
        EXPECT_TRUE(face->skeleton.HasAnimation("Neitr") && face->skeleton.HasAnimation("Click_2")) << face->path;
    board.Init(&level);
    // The load opened every place.
    for (const auto& place : board.desk.customers)
        EXPECT_TRUE(place->IsFree());
    ASSERT_FALSE(board.requests.empty());

    // The fixture's level widget does not hand out requests: the test does.
    const ItemRequest request = board.requests.back();
    ASSERT_TRUE(board.desk.StartCustomer(request));
    LevelState = LevelState::Playing;
    for (int i = 0; i < 100 && board.desk.customers[0]->state != CustomerWaiting; ++i)
        board.desk.Update(0.05f);
    Customer& customer = *board.desk.customers[0];
    ASSERT_EQ(CustomerWaiting, customer.state);
    const ISpyItemPtr wanted = request.items.front();
    EXPECT_TRUE(board.desk.IsNeeded(wanted->objectId));

    // Beside the picture nothing is found; on its middle, where every
    // picture of the demo's is opaque, the item is.
    const IRect r = wanted->GetRect();
    const IPoint middle(r.x + r.width / 2 + GetFieldOffsetX(), r.y + r.height / 2);
    click(IPoint(800, 700)); // above the shelf, clear of every picture
    EXPECT_EQ(0, CountNamed(board.received, "OnFindISpyItem"));
    click(middle);
    ASSERT_EQ(1, CountNamed(board.received, "OnFindISpyItem")) << wanted->objectId << " at " << middle.x << ", "
                                                                << middle.y;
    EXPECT_TRUE(wanted->IsTaken());

    for (int i = 0; i < 400 && !CountNamed(board.received, "OnEndFlyItem"); ++i) {
        for (const ISpyItemPtr& item : request.items)
            item->Update(0.02f);
        board.desk.Update(0.02f);
    }
    ASSERT_EQ(1, CountNamed(board.received, "OnEndFlyItem"));
    if (request.items.size() == 1) {
        EXPECT_EQ(CustomerLeaving, customer.state);
        EXPECT_EQ(1, CountNamed(widget->received, "Find Item"));
    } else {
        EXPECT_EQ(request.items.size() - 1, customer.request.items.size());
    }
    EXPECT_EQ(wanted, customer.lastItem);
}

} // namespace
