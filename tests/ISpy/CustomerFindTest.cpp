// A customer on a real board: the demo's pantry level through the game's
// load with the demo's desk read by the board's settings; the developer's find of
// the requested item sends it flying to the bubble and its landing reaches
// the customer through the board.
#include "../App/GameFixture.h"
#include "Core/ResourceManagerImpl.h"
#include "CustomerTestSupport.h"
#include "Scene/DescriptionFile.h"

namespace {

class CustomerOnBoard : public CustomerTest
{
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        UseDemoPantry(state, level);
    }
    void TearDown() override
    {
        ReleaseDemoPantry();
        CustomerTest::TearDown();
    }

    LevelInfo level;
};

TEST_F(CustomerOnBoard, AFoundItemFliesToTheBubbleAndItsLandingReachesTheCustomer)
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

    // Until the board hands out its requests itself, the test hands one over.
    const ItemRequest request = board.requests.back();
    ASSERT_TRUE(board.desk.StartCustomer(request));
    LevelState = LevelState::Playing;
    for (int i = 0; i < 100 && board.desk.customers[0]->state != CustomerWaiting; ++i)
        board.desk.Update(0.05f);
    Customer& customer = *board.desk.customers[0];
    ASSERT_EQ(CustomerWaiting, customer.state);
    EXPECT_TRUE(board.desk.IsNeeded(request.items.front()->objectId));

    EXPECT_FALSE(board.desk.OnMouseDown(IPoint(-500, -500)));
    state.info.setBool("DevMode", true);
    board.desk.AcceptMessage(Message("KeyPress", "43"));
    ASSERT_EQ(1, CountNamed(board.received, "OnFindISpyItem"));
    EXPECT_TRUE(request.items.front()->IsTaken());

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
    EXPECT_EQ(request.items.front(), customer.lastItem);
}

} // namespace
