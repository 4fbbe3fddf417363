// The customer desk: its description read with the places, faces and
// pictures, the places opened by "StartDesk" and "StartCustomers", the face
// chosen for each request, the developer key and the desk's queries.
#include <set>

#include "CustomerTestSupport.h"

namespace {

class Desk : public CustomerTest
{
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        write("faces/a.xml", "<Skeleton/>");
        write("faces/b.xml", "<Skeleton/>");
        board.currentLevel = &level;
    }

    // Three places at y 100, 200 and 300 and the faces of the paths.
    void load(const std::vector<std::string>& facePaths)
    {
        std::string faces;
        for (const std::string& path : facePaths)
            faces += "<Face path='" + path + "' scale='0.5' y='12'/>";
        description = std::make_unique<PictureXml>(
            "<Desk shiftX='-300' font='DeskFont'><Customers texID='p'>"
            "<Customer x='10' y='100' pause_start='2' shiftX='-200'><Text x='60' y='80'/></Customer>"
            "<Customer x='10' y='200'><Text x='60' y='80'/></Customer>"
            "<Customer x='10' y='300'><Text x='60' y='80'/></Customer></Customers>"
            "<Faces>" + faces + "</Faces>"
            "<Items><Item type='Sprite' texID='p' x='5' y='6'/><Item type='Text'/></Items></Desk>");
        board.desk.Load(description->root(), &board);
    }
    // Face ids 0 to n - 1 free, without face models.
    void freeIds(int n)
    {
        for (int id = 0; id < n; ++id)
            board.desk.faceIds.Mark(id);
    }
    std::vector<int> states() const
    {
        std::vector<int> s;
        for (auto& c : board.desk.customers)
            s.push_back(c->state);
        return s;
    }

    LevelInfo level;
    std::unique_ptr<PictureXml> description;
};

TEST_F(Desk, LoadReadsPlacesFacesAndPictures)
{
    load({"faces/a.xml", "faces/b.xml"});
    CustomerDesk& desk = board.desk;
    ASSERT_EQ(3u, desk.customers.size());
    EXPECT_EQ(IPoint(10, 200), desk.customers[1]->position);
    EXPECT_EQ(2.0f, desk.customers[0]->pauseStart);
    EXPECT_EQ(IPoint(60, 80), desk.customers[0]->textOffset);
    // Built inert: invisible until the desk frees it.
    EXPECT_EQ(CustomerLeaving, desk.customers[2]->state);
    ASSERT_EQ(2u, desk.faces.size());
    EXPECT_EQ(0.5f, desk.faces[1]->scale);
    EXPECT_EQ(12.0f, desk.faces[1]->y);
    EXPECT_EQ(IPoint(40, 0), desk.faces[1]->origin);
    EXPECT_TRUE(desk.faceIds.IsAvailable(1));
    EXPECT_EQ(1u, desk.deskItems.size()); // "Text" items are not kept
    EXPECT_EQ("DeskFont", deskFontName);
    EXPECT_EQ(-300.0f, desk.shiftX);
}

TEST_F(Desk, AnUnreadableFaceFileIsNamedAndEndsTheReading)
{
    load({"faces/a.xml", "faces/missing.xml", "faces/b.xml"});
    EXPECT_TRUE(logHas("faces/missing.xml"));
    EXPECT_EQ(1u, board.desk.faces.size());
    EXPECT_EQ(3u, board.desk.customers.size());
    EXPECT_TRUE(board.desk.deskItems.empty());
}

TEST_F(Desk, StartDeskOpensThePlacesOfTheTutorialStage)
{
    load({"faces/a.xml"});
    board.desk.AcceptMessage(Message("StartDesk", 1));
    EXPECT_EQ((std::vector<int>{CustomerFree, CustomerLeaving, CustomerLeaving}), states());
    board.desk.AcceptMessage(Message("StartCustomers", 1));
    EXPECT_EQ((std::vector<int>{CustomerFree, CustomerFree, CustomerFree}), states());

    // Taken faces come back.
    board.desk.faceIds.Take(0);
    board.desk.AcceptMessage(Message("StartDesk", 2));
    EXPECT_TRUE(board.desk.faceIds.IsAvailable(0));
}

TEST_F(Desk, FaceChoice)
{
    load({});
    board.desk.AcceptMessage(Message("StartDesk", 0));
    CustomerDesk& desk = board.desk;

    // A free "customer_id" of the request's first item wins.
    freeIds(12);
    ItemRequest request = asking({"a"});
    request.items[0]->customerId = 5;
    EXPECT_EQ(5, desk.ChooseFace(request));
    EXPECT_FALSE(desk.faceIds.IsAvailable(5));

    // Never one of the three highest free ids.
    std::set<int> chosen;
    for (int i = 0; i < 300; ++i) {
        desk.faceIds.MoveBack();
        chosen.insert(desk.ChooseFace(asking({"a"})));
    }
    EXPECT_EQ(0, *chosen.begin());
    EXPECT_EQ(8, *chosen.rbegin());

    // The level's own list, and its end once every id of it is taken.
    desk.faceIds.MoveBack();
    level.customerIds = {3, 4};
    level.count = 2;
    EXPECT_EQ((std::set<int>{3, 4}), (std::set<int>{desk.ChooseFace(asking({"a"})), desk.ChooseFace(asking({"a"}))}));
    const int third = desk.ChooseFace(asking({"a"}));
    EXPECT_TRUE(third >= 0 && third != 3 && third != 4);

    // Too few ids for the level's customers.
    level.count = 3;
    desk.ChooseFace(asking({"a"}));
    EXPECT_TRUE(logHas("Not enough customers, please edit Levels.xml"));

    // The first level's tutorial always shows face 9.
    state.info.HintClear("TrainISpyHello1");
    EXPECT_EQ(9, desk.ChooseFace(asking({"a"})));
}

TEST_F(Desk, StartCustomerFillsTheFirstFreePlace)
{
    load({"faces/a.xml"});
    CustomerDesk& desk = board.desk;
    desk.AcceptMessage(Message("StartDesk", 0));
    level.customer = -2; // no face
    ASSERT_TRUE(desk.StartCustomer(asking({"a"})));
    EXPECT_EQ(CustomerArriving, desk.customers[0]->state);
    EXPECT_EQ(nullptr, desk.customers[0]->face);

    level.customer = 0;
    ASSERT_TRUE(desk.StartCustomer(asking({"b"})));
    EXPECT_EQ(desk.faces[0].get(), desk.customers[1]->face);
    EXPECT_FALSE(desk.faceIds.IsAvailable(0));

    // An id without a face in the list starts the place faceless.
    desk.faceIds.Mark(7);
    level.customer = 7;
    ASSERT_TRUE(desk.StartCustomer(asking({"c"})));
    EXPECT_EQ(nullptr, desk.customers[2]->face);
    // No free place left: the request is not used.
    EXPECT_FALSE(desk.StartCustomer(asking({"d"})));

    EXPECT_TRUE(desk.IsNeeded("b"));
    EXPECT_FALSE(desk.IsNeeded("d"));
    EXPECT_FALSE(desk.IsNeeded(""));
    EXPECT_FALSE(desk.AllGone());
}

TEST_F(Desk, DeveloperPlusFindsAnItemForTheFirstWaitingCustomer)
{
    load({});
    CustomerDesk& desk = board.desk;
    desk.AcceptMessage(Message("StartDesk", 0));
    desk.StartCustomer(asking({"a"}));
    desk.StartCustomer(asking({"b"}));
    LevelState = LevelState::Playing;
    for (int i = 0; i < 400; ++i)
        desk.Update(0.01f);
    ASSERT_EQ(CustomerWaiting, desk.customers[0]->state);
    EXPECT_TRUE(customerWaiting);
    desk.AcceptMessage(Message("KeyPress", "43"));
    EXPECT_EQ(CustomerWaiting, desk.customers[0]->state); // developer mode off
    state.info.setBool("DevMode", true);
    desk.AcceptMessage(Message("KeyPress", "43"));
    EXPECT_EQ(CustomerServed, desk.customers[0]->state);
    EXPECT_EQ(CustomerWaiting, desk.customers[1]->state);

    desk.AcceptMessage(Message("OnEndFlyItem", "a"));
    EXPECT_EQ(CustomerLeaving, desk.customers[0]->state);
    for (int i = 0; i < 300; ++i)
        desk.Update(0.01f);
    EXPECT_EQ(CustomerGone, desk.customers[0]->state);
    // The gone customer's coins come first.
    desk.AcceptMessage(Message("KeyPress", "43"));
    EXPECT_EQ(CustomerFree, desk.customers[0]->state);
    EXPECT_EQ(CustomerWaiting, desk.customers[1]->state);
}

} // namespace

TEST_F(Desk, TheIdleDrawEndsWhenOnlyAPlaceBeyondTheFifthIsIdle)
{
    std::string places;
    for (int i = 0; i < 6; ++i)
        places += "<Customer x='10' y='" + std::to_string(100 + 50 * i) + "'><Text x='60' y='80'/></Customer>";
    description = std::make_unique<PictureXml>("<Desk><Customers texID='p'>" + places + "</Customers></Desk>");
    board.desk.Load(description->root(), &board);
    ASSERT_EQ(board.desk.customers.size(), 6u);
    for (auto& c : board.desk.customers)
        c->state = CustomerFree;
    board.desk.customers[5]->state = CustomerWaiting;

    // Past the idle wait (13 s less 2 for the one idle place): the draw
    // would look among the first five for ever.
    board.desk.Update(12.0f);
    EXPECT_EQ(board.desk.customers[5]->state, CustomerWaiting);
}

