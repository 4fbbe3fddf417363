// A customer's place drawn on the headless device: where the card stands
// as it slides in, leans back and slides out, what the bubble shows (the
// label, the wanted item's picture with no heart left, a silhouette, the
// item received while leaving) and the label's fade during a picture hint.
#include <functional>

#include "CustomerTestSupport.h"
#include "FaceTestSupport.h"

namespace {

const uint32_t kRed = 0xFFFF0000u;
const uint32_t kGreen = 0xFF00FF00u;

class PlaceDrawing : public CustomerTest
{
public:
    void SetUp() override
    {
        CustomerTest::SetUp();
        WritePicture(*dev, "Textures/ISpy/red.png", 20, 20, [](int, int) { return kRed; });
        // Clear hearts: a missing picture is drawn as a checker.
        WritePicture(*dev, "ISpyHeart.png", 20, 20, [](int, int) { return 0u; });
        // An earlier test's heart went up as the checker: it reads the
        // picture at its next bind.
        Core::ResourceManagerImpl::Instance().GetTexture("ISpyHeart", true)->Release();
        savedCard_ = customerCardTexture;
        customerCardTexture = nullptr;
    }
    void TearDown() override
    {
        customerCardTexture = savedCard_;
        CustomerTest::TearDown();
    }

    // A findable item of the red picture.
    ISpyItemPtr redItem(const std::string& objectId)
    {
        PictureXml element("<picture textureId='red' x='0' y='0' objectId='" + objectId + "'><text1 value='" +
                           objectId + "'/></picture>");
        return ISpyItemPtr(new ISpyPurchase(element.root(), &board));
    }
    // The place drawn alone on a white screen.
    void drawOnWhite(Customer& customer)
    {
        beginFrame();
        fillScreen(0xFFFFFFFFu);
        customer.Draw();
    }

private:
    Render::Texture* savedCard_ = nullptr;
};

// The bubble's middle: the place at (100, 200), its text at (60, 80).
const int kBubbleX = 160, kBubbleY = 280;

struct BubbleCase
{
    const char* what;
    std::function<void(Customer&, PlaceDrawing&)> set;
    Rgb expected;
};

TEST_F(PlaceDrawing, TheBubbleShowsTheLabelThePictureOrTheSilhouette)
{
    const Rgb white{255, 255, 255}, red{255, 0, 0}, shade{85, 85, 85};
    const std::vector<BubbleCase> cases = {
        {"waiting with hearts: the label", [](Customer&, PlaceDrawing&) {}, white},
        {"no heart left: the wanted item's picture", [](Customer& c, PlaceDrawing&) { c.hearts = 0; }, red},
        {"silhouette mode", [](Customer& c, PlaceDrawing&) { c.silhouette = true; }, shade},
        {"the picture hint's middle", [](Customer& c, PlaceDrawing&) { c.hintTime = 5.0f; }, red},
        {"the picture hint with the magnet on",
         [](Customer& c, PlaceDrawing&) {
             c.hintTime = 5.0f;
             c.magnetWasOn = true;
         },
         white},
        {"leaving: the item received",
         [](Customer& c, PlaceDrawing& t) {
             c.state = CustomerLeaving;
             c.clock = 2.0f;
             c.request.items.clear();
             c.lastItem = t.redItem("got");
         },
         red},
    };
    for (const BubbleCase& bubble : cases) {
        auto customer = place(100, 200);
        ItemRequest request;
        request.items.push_back(redItem("want"));
        request.texts.push_back("");
        request.name = "";
        arrive(*customer, request);
        bubble.set(*customer, *this);
        drawOnWhite(*customer);
        EXPECT_TRUE(near(pixel(kBubbleX, kBubbleY), bubble.expected, 4)) << bubble.what;
        // Nothing but the bubble's picture is drawn there: its corner stays.
        EXPECT_TRUE(near(pixel(kBubbleX + 14, kBubbleY + 14), white)) << bubble.what;
    }
}

TEST_F(PlaceDrawing, TheLabelIsHiddenFromHalfASecondToNineAndAHalfOfTheHint)
{
    auto customer = place();
    arrive(*customer, asking({"a"}));
    const std::vector<std::pair<float, float>> alphaAt = {
        {0.0f, 1.0f}, {0.25f, 0.5f}, {0.5f, 0.0f}, {5.0f, 0.0f}, {9.5f, 0.0f}, {9.75f, 0.5f}, {10.0f, 1.0f}};
    for (const auto& [hintTime, alpha] : alphaAt) {
        customer->hintTime = hintTime;
        EXPECT_NEAR(alpha, customer->LabelAlpha(), 1e-5f) << hintTime;
    }
    customer->hintTime = 5.0f;
    customer->magnetOn = true;
    EXPECT_EQ(1.0f, customer->LabelAlpha()) << "the magnet shows no picture";
}

TEST_F(PlaceDrawing, TheCardSlidesInLeansBackAndSlidesOut)
{
    customerCardTexture = FileDevicePicture(*dev, "test.card", 170, 110, [](int, int) { return kGreen; });
    struct Slide
    {
        int state;
        float clock;
        int left; // the card's left edge on the screen
    };
    // From shiftX -200 at position x 100.
    const std::vector<Slide> slides = {
        {CustomerArriving, 0.5f, 0},     {CustomerWaiting, 0.3f, 100}, {CustomerServed, 0.0f, 100},
        {CustomerLeaving, 1.5f, 100},    {CustomerLeaving, 0.75f, 110}, // leaning back before it goes
        {CustomerLeaving, 0.25f, -50},
    };
    for (const Slide& slide : slides) {
        auto customer = place(100, 200, "shiftX='-200'");
        arrive(*customer, asking({"a"}));
        customer->state = slide.state;
        customer->clock = slide.clock;
        drawOnWhite(*customer);
        const int right = slide.left + 170;
        EXPECT_TRUE(near(pixel(right - 2, 300), Rgb{0, 255, 0})) << slide.state << " at " << slide.clock;
        EXPECT_TRUE(near(pixel(right + 2, 300), Rgb{255, 255, 255})) << slide.state << " at " << slide.clock;
    }

    // Nothing before its arrival, nor on a free place.
    auto hidden = place(100, 200);
    hidden->Start(nullptr, asking({"a"}));
    ASSERT_LT(hidden->clock, 0.0f);
    drawOnWhite(*hidden);
    EXPECT_TRUE(near(pixel(200, 300), Rgb{255, 255, 255}));
}

TEST_F(PlaceDrawing, TheFadedDrawingShowsTheFaceOfEveryPlaceButTheWaitingAndServed)
{
    WritePicture(*dev, "face.png", 10, 10, [](int, int) { return kGreen; });
    FaceModel model({"Neitr"});
    model.face->SetMood("Neitr", 3);
    struct FadedCase
    {
        int state;
        bool faceShown;
    };
    const std::vector<FadedCase> cases = {
        {CustomerFree, true},    {CustomerArriving, true}, {CustomerLeaving, true},
        {CustomerGone, true},    {CustomerWaiting, false}, {CustomerServed, false},
    };
    for (const FadedCase& c : cases) {
        auto customer = place(100, 200);
        arrive(*customer, asking({"a"}));
        customer->face = model.face.get();
        customer->state = c.state;
        beginFrame();
        fillScreen(0xFFFFFFFFu);
        customer->DrawFaded(1.0f);
        bool green = false;
        for (int y = 200; y < 240 && !green; ++y)
            for (int x = 130; x < 160 && !green; ++x)
                green = near(pixel(x, y), Rgb{0, 255, 0}, 8);
        EXPECT_EQ(c.faceShown, green) << "state " << c.state;
    }
}

} // namespace
