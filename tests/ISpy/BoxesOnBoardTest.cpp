// A level of a chest with a butterfly in it and a cupboard whose door hides
// a jar, loaded through the game's own load and played through the board's
// clicks: the chest is never asked for, a click on it opens it and lets the
// butterfly out, and the butterfly, found where it lands, serves its
// customer; the jar can be found only with the door open.
#include "CustomerTestSupport.h"
#include "ISpy/ISpyBoxAnim.h"
#include "ISpy/ISpyBoxAnimChild.h"
#include "ISpy/ISpyButterfly.h"

namespace {

class BoxesOnBoard : public CustomerTest
{
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        fieldOffsetX = 204.0f;
        board.desk.board = &board;
        for (const char* id : {"lid", "door", "jar", "wing"})
            WritePicture(*dev, std::string("Textures/ISpy/") + id + ".png", 40, 40, [](int, int) { return ~0u; });
        // The chest's lid at (300, 300) lifts as it fades; the butterfly
        // waits under it and flies 200 right and 100 up when it opens. The
        // cupboard's closed door at (500, 300) has the open one as its
        // partner, which holds the jar.
        write("levels/Den_4.xml",
              "<level><objects>"
              "<picture textureId='lid' x='300' y='300' objectId='lid_1' name='Lid'>"
              "<attributes type='BoxAnim' offset_y='30'/></picture>"
              "<picture textureId='wing' x='300' y='300' objectId='fly_1' name='Butterfly'>"
              "<attributes type='Butterfly' parentBox='lid_1' x1='0' y1='0' s1='1' bright1='1' x2='200' "
              "y2='100' s2='1' bright2='1'/></picture>"
              "<picture textureId='door' x='500' y='300' objectId='closed_1'>"
              "<attributes type='BoxAnim' parentID='open_1'/></picture>"
              "<picture textureId='jar' x='500' y='300' objectId='jar_1' name='Jar'>"
              "<attributes type='BoxAnimChild' parentID='open_1'/></picture>"
              "<picture textureId='door' x='560' y='300' objectId='open_1'>"
              "<attributes type='BoxAnim' parentID='closed_1' first='true'/></picture>"
              "</objects></level>");
        write("levels/complex/Den_4_complex.xml", "<complexity><picture name='fly_1' complex='0.5'/>"
                                                  "<picture name='jar_1' complex='0.5'/>"
                                                  "<picture name='lid_1' complex='0.5'/></complexity>");
        level.id = "Den_4";
        level.path = "levels/Den_4.xml";
        level.count = 5;
        // The desk's tuning and a request for every findable item.
        tuning("Time_1_Heart = 40, Time_2_Heart = 30, Time_3_Heart = 20, Relax_Time_1_Heart = 60, "
               "Relax_Time_2_Heart = 50, Relax_Time_3_Heart = 40, Money_Base = 50, Money_1_Heart = 10, "
               "Money_2_Heart = 10, Money_3_Heart = 10, Money_Base_Excess = 5, customerAtLevel = 5");
    }

    ISpyItemPtr byId(const std::string& id) const
    {
        for (const ISpyItemPtr& item : board.objects)
            if (item->objectId == id)
                return item;
        return ISpyItemPtr();
    }
    // The request the board made for the item.
    ItemRequest requestFor(const std::string& id) const
    {
        for (const ItemRequest& request : board.requests)
            if (!request.items.empty() && request.items.front()->objectId == id)
                return request;
        ADD_FAILURE() << "nobody asks for " << id;
        return ItemRequest();
    }
    // The mouse moves to the board point and clicks there.
    bool clickAt(const IPoint& p)
    {
        const IPoint screen = p + IPoint(204, 0);
        board.MouseMove(screen);
        return board.MouseDown(screen);
    }
    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.02f) {
            for (const ISpyItemPtr& item : board.objects)
                item->Update(0.02f);
            board.desk.Update(0.02f);
        }
    }

    LevelInfo level;
};

TEST_F(BoxesOnBoard, AClickOpensTheChestTheButterflyFliesOutAndFindingItServesItsCustomer)
{
    board.Init(&level);
    ASSERT_EQ(board.objects.size(), 5u) << logged();
    auto* lid = dynamic_cast<ISpyBoxAnim*>(byId("lid_1").get());
    auto* fly = dynamic_cast<ISpyButterfly*>(byId("fly_1").get());
    ASSERT_TRUE(lid && fly);
    for (const ItemRequest& request : board.requests)
        for (const ISpyItemPtr& item : request.items)
            EXPECT_NE(item->objectId, "lid_1") << "a box is never asked for";

    board.desk.customers.push_back(place());
    Customer& customer = *board.desk.customers.back();
    arrive(customer, requestFor("fly_1"));

    // The click falls where the butterfly waits unseen: the lid takes it.
    EXPECT_TRUE(clickAt(IPoint(310, 320)));
    EXPECT_FALSE(fly->IsTaken());
    EXPECT_EQ(lid->state, ISpyBoxAnim::Away);
    EXPECT_EQ(CountNamed(board.received, "OpenBox"), 1);
    EXPECT_FALSE(fly->inBox);
    ASSERT_EQ(fly->flightState, ISpyButterfly::InFlight);

    run(5.0f);
    ASSERT_EQ(fly->flightState, ISpyButterfly::Perched);
    EXPECT_EQ(fly->topLeft.x, 500);
    EXPECT_TRUE(clickAt(fly->topLeft + IPoint(10, 20)));
    EXPECT_TRUE(fly->IsTaken());
    EXPECT_EQ(CountNamed(board.received, "OnFindISpyItem"), 1);
    run(4.0f);
    EXPECT_EQ(CountNamed(board.received, "OnEndFlyItem"), 1);
    EXPECT_EQ(customer.state, CustomerLeaving) << "served";
}

TEST_F(BoxesOnBoard, TheJarCanBeFoundOnlyWithTheCupboardOpen)
{
    board.Init(&level);
    auto* jar = dynamic_cast<ISpyBoxAnimChild*>(byId("jar_1").get());
    ASSERT_TRUE(jar);
    board.desk.customers.push_back(place());
    Customer& customer = *board.desk.customers.back();
    arrive(customer, requestFor("jar_1"));

    // Shut, the closed door takes the click on the jar's place.
    EXPECT_TRUE(clickAt(IPoint(520, 320)));
    EXPECT_FALSE(jar->IsTaken());
    run(0.5f);
    EXPECT_TRUE(clickAt(IPoint(520, 320)));
    EXPECT_TRUE(jar->IsTaken()) << "open, the jar is found";
}

} // namespace
