// What the board answers while a level runs: the hint's target among the
// items a customer wants (each item asking "Is Need" through the level
// widget, as in the game), whether an item is wanted, where the item of a
// type lies for a tutorial pointer, the requests the customers take, and
// the relaxed customers' switch.
#include <set>
#include <string>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "CustomerTestSupport.h"

namespace {

// The level widget's part in the queries: it hands them to the live board.
class QueryMailbox : public GUI::Widget
{
public:
    QueryMailbox() : GUI::Widget("ISpyField") {}
    Message QueryState(const Message& query) override { return theBoard ? theBoard->QueryState(query) : Message(); }
};

class BoardQueries : public CustomerTest
{
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        fieldOffsetX = 204.0f;
        Core::guiManager.clear();
        Layer* layer = new Layer("ISpyField");
        layer->addWidget(new QueryMailbox);
        Core::guiManager.addLayer(layer);
        widget = nullptr;
    }

    // A findable item on the board with its hint points, board coordinates
    // from its corner.
    ISpyItemPtr onBoard(const std::string& objectId, int x, int y, std::vector<IPoint> points = {{1, 1}})
    {
        ISpyItemPtr item = purchase(objectId, x, y);
        item->hitPoints = std::move(points);
        board.objects.push_back(item);
        return item;
    }
    // A waiting customer at the desk asking for the items.
    Customer& asks(const std::vector<ISpyItemPtr>& items)
    {
        board.desk.customers.push_back(place(100, 200 + 160 * int(board.desk.customers.size())));
        Customer& customer = *board.desk.customers.back();
        ItemRequest request;
        for (const ISpyItemPtr& item : items) {
            request.items.push_back(item);
            request.texts.push_back("left");
        }
        request.name = "request";
        arrive(customer, request);
        return customer;
    }
    Message hint() { return board.QueryState(Message("GetHintPosition")); }
    std::string need(const std::string& objectId)
    {
        return board.QueryState(Message("Is Need", objectId)).getPublisher();
    }
};

TEST_F(BoardQueries, TheHintPointsInScreenCoordinatesAtAWantedItemStillInPlace)
{
    const ISpyItemPtr cup = onBoard("cup", 100, 100, {{1, 1}, {3, 2}});
    const ISpyItemPtr hat = onBoard("hat", 400, 300, {{2, 2}});
    onBoard("vase", 600, 600);
    asks({cup, hat});

    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 40; ++i) {
        Message answer = hint();
        ASSERT_TRUE(answer.is("NotEmpty"));
        const FPoint p = answer.getVariables().getFPoint("point");
        seen.insert({int(p.x), int(p.y)});
    }
    // Every point of the two wanted items, the board's x moved by 204;
    // never the vase, which nobody wants.
    const std::set<std::pair<int, int>> expected = {{305, 101}, {307, 102}, {606, 302}};
    EXPECT_EQ(seen, expected);

    // With both wanted items away, nothing is left to point at.
    for (const ISpyItemPtr& item : {cup, hat})
        dynamic_cast<ISpyPurchase&>(*item).state = ISpyPurchase::Flying;
    EXPECT_TRUE(hint().is("Empty"));
    EXPECT_FALSE(hint().getVariables().findName("point"));
}

TEST_F(BoardQueries, AWantedItemWithoutHintPointsIsPointedAtInItsMiddle)
{
    const ISpyItemPtr cup = onBoard("cup", 100, 100, {});
    asks({cup});
    Message answer = hint();
    ASSERT_TRUE(answer.is("NotEmpty"));
    // The 4 x 4 picture's middle.
    EXPECT_EQ(answer.getVariables().getFPoint("point"), FPoint(306.0f, 102.0f));
}

TEST_F(BoardQueries, WithoutAWaitingCustomerNothingIsWanted)
{
    const ISpyItemPtr cup = onBoard("cup", 100, 100);
    EXPECT_TRUE(hint().is("Empty")) << "no customer";

    Customer& customer = asks({cup});
    const struct
    {
        const char* what;
        int state;
        std::string id;
        const char* answer;
    } cases[] = {
        {"waiting, asks for it", CustomerWaiting, "cup", "ItemFound"},
        {"arriving, asks for it", CustomerArriving, "cup", "ItemFound"},
        {"an item nobody asks for", CustomerWaiting, "hat", "ItemNotFound"},
        {"no objectId", CustomerWaiting, "", "ItemNotFound"},
        {"the customer has left", CustomerLeaving, "cup", "ItemNotFound"},
        {"the customer is gone", CustomerGone, "cup", "ItemNotFound"},
        {"served", CustomerServed, "cup", "ItemNotFound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        customer.state = c.state;
        EXPECT_EQ(need(c.id), c.answer);
    }
    customer.state = CustomerLeaving;
    EXPECT_TRUE(hint().is("Empty"));
    EXPECT_TRUE(board.QueryState(Message("Where")).getPublisher().empty()) << "other queries get the empty answer";
}

TEST_F(BoardQueries, TheItemOfATypeIsFoundOnlyWhileInPlaceAndAMissKeepsTheTutorialItem)
{
    PictureXml element("<picture textureId='p' x='50' y='60' objectId='eye'><attributes type='ShowHint'/>"
                       "</picture>");
    const ISpyItemPtr eye(new ISpyPurchase(element.root(), &board));
    board.objects = {purchase("cup", 10, 10), eye};

    const IRect found = board.FindItemRectByType("ShowHint");
    EXPECT_EQ(found, IRect(eye->GetPosition().x, eye->GetPosition().y, 4, 4));
    EXPECT_EQ(board.tutorialItem, eye);
    EXPECT_EQ(board.pointedItem, eye);

    dynamic_cast<ISpyPurchase&>(*eye).state = ISpyPurchase::Rising;
    EXPECT_EQ(board.FindItemRectByType("ShowHint"), IRect(-1000, -1000, -1, -1)) << "found and flying";
    EXPECT_EQ(board.FindItemRectByType("Coin"), IRect(-1000, -1000, -1, -1)) << "no such item";
    EXPECT_EQ(board.tutorialItem, eye);
    EXPECT_EQ(board.pointedItem, eye);
}

TEST_F(BoardQueries, ACustomerTakesTheLastRequestAndNothingFromAnEmptyList)
{
    EXPECT_FALSE(board.HasRequests());
    EXPECT_FALSE(board.TakeRequest().has_value());
    board.requests = {single("cup"), single("hat")};
    ASSERT_TRUE(board.HasRequests());
    const std::optional<ItemRequest> taken = board.TakeRequest();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->name, "hat");
    ASSERT_EQ(board.requests.size(), 1u);
    EXPECT_EQ(board.requests.front().name, "cup");
    EXPECT_EQ(board.requestsIssued, 0) << "only the desk's next customer counts";
}

TEST_F(BoardQueries, SwitchingRelaxedCustomersOffPullsALateCustomerBackBeforeItsLimit)
{
    const ISpyItemPtr cup = onBoard("cup", 100, 100);
    Customer& customer = asks({cup});
    customer.clock = 100.0f;
    board.SetRelaxedCustomers(true);
    EXPECT_EQ(board.relaxedCustomers, 1);
    EXPECT_FLOAT_EQ(customer.clock, 100.0f);

    board.SetRelaxedCustomers(false);
    EXPECT_EQ(board.relaxedCustomers, 0);
    // One item at 20 s a heart: six seconds before the limit, give or take three.
    EXPECT_GE(customer.clock, 11.0f);
    EXPECT_LT(customer.clock, 17.0f);
    EXPECT_FLOAT_EQ(board.GetDeskProgress(), 0.0f);
    EXPECT_FALSE(board.IsMagnetActive());
}

} // namespace
