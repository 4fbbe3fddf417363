// What the appear objects put on the screen, read back from the headless
// device: the reveal kinds of a layer, its scaling about its centre, the
// main picture fading in, and the floor object's turned picture.
#include "AppearTestSupport.h"
#include "SceneDrawingTest.h"

#include "Scene/FloorAppearObject.h"
#include "Scene/VevezAppearObject.h"

namespace {

class AppearDrawing : public SceneDrawingTest
{
protected:
    // An object at (100, 100) whose one layer is read from the given
    // "Layer" element, mid-way through its arrival.
    template <class Kind = VevezAppearObject>
    std::unique_ptr<Kind> midArrival(const std::string& layer, const std::string& objectKeys = "")
    {
        AppearSettingsFile file("<S><Object name='Thing' " + objectKeys + ">" + layer + "</Object></S>");
        XmlText xml("<Object type='x' texID='ad-main' x='100' y='100' yBound='0'/>");
        auto o = std::make_unique<Kind>(xml.root(), "Thing");
        o->StartBuying(true, -1000.0f);
        return o;
    }
};

TEST_F(AppearDrawing, ALayerRevealsItsPictureByItsKind)
{
    White("ad-main", 40, 20);
    White("ad-layer", 40, 20);
    const struct {
        const char* kind;
        int left;  // at x 102
        int right; // at x 138, past the soft edge
    } cases[] = {
        {"NotAlpha", 255, 255},
        {"Alpha", 127, 127},
        {"FromLeft", 255, 0},
        {"FromRight", 0, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto o = midArrival(std::string("<Layer texName='ad-layer' pause='0' timeAppear='1' stateAppear='") +
                            c.kind + "'/>");
        AppearLayer& layer = o->layers.front();
        layer.phase = AppearLayer::Appearing;
        layer.progress = 0.5f;
        clear();
        o->Draw();
        EXPECT_NEAR(grey(102, 110), c.left, 2);
        EXPECT_NEAR(grey(138, 110), c.right, 2);
    }
    // A waiting layer draws nothing; a living one at its alpha.
    auto o = midArrival("<Layer texName='ad-layer' pause='0' timeAppear='1' stateAppear='NotAlpha'/>");
    clear();
    o->Draw();
    EXPECT_EQ(grey(105, 110), 0);
    o->layers.front().phase = AppearLayer::Living;
    o->layers.front().alpha = 0.25f;
    o->Draw();
    EXPECT_NEAR(grey(105, 110), 64, 2);
}

TEST_F(AppearDrawing, ALayerScalesAboutItsCentreAtItsPosition)
{
    White("ad-main", 40, 20);
    White("ad-small", 20, 20);
    auto o = midArrival("<Layer texName='ad-small' pause='0' timeAppear='1' stateAppear='NotAlpha'>"
                        "<Pos x='50' y='50'/><CenterPos x='10' y='10'/>"
                        "<ScaleSpline><Key key='2'/><Key key='2'/></ScaleSpline></Layer>");
    o->layers.front().phase = AppearLayer::Shown;
    o->Draw();
    // Unscaled it would cover 150..170; twice as large about (160, 160).
    EXPECT_EQ(grey(142, 142), 255);
    EXPECT_EQ(grey(178, 178), 255);
    EXPECT_EQ(grey(138, 160), 0);
    EXPECT_EQ(grey(182, 160), 0);
}

TEST_F(AppearDrawing, TheMainPictureShowsOnlyOnceBoughtAtItsFadeAlpha)
{
    White("ad-main", 40, 20);
    White("ad-layer", 40, 20);
    auto o = midArrival("<Layer texName='ad-layer' pause='0' timeAppear='1' stateAppear='NotAlpha'>"
                        "<Pos x='0' y='100'/></Layer>");
    o->layers.front().phase = AppearLayer::Shown;
    o->Draw();
    EXPECT_EQ(grey(110, 110), 0); // buying: layers only
    EXPECT_EQ(grey(110, 210), 255);
    o->buying = false;
    o->fadeAlpha = 0.5f;
    clear();
    o->Draw();
    EXPECT_NEAR(grey(110, 110), 127, 2);
    EXPECT_EQ(grey(110, 210), 0);
}

TEST_F(AppearDrawing, TheFloorObjectTurnsOnlyItsMainPicture)
{
    White("ad-main", 40, 20);
    White("ad-aura", 10, 10);
    AppearSettingsFile file("<S><Object name='Rug' angle='90'>"
                            "<Layer texName='ad-main' pause='0' timeAppear='1' stateAppear='NotAlpha'/></Object></S>");
    XmlText xml("<Object type='FloorAppearObject' texID='ad-main' texAuraID='ad-aura' x='300' y='300' "
                "yBound='0'><posAura x='50' y='0'/></Object>");
    FloorAppearObject o(xml.root(), "Rug");
    o.Draw();
    // Turned a quarter about (300, 300): x 280..300, y 300..340.
    EXPECT_EQ(grey(290, 330), 255);
    EXPECT_EQ(grey(320, 310), 0);

    o.StartBuying(true, -1000.0f);
    o.layers.front().phase = AppearLayer::Shown;
    clear();
    o.Draw(); // the layers stay unturned
    EXPECT_EQ(grey(320, 310), 255);
    EXPECT_EQ(grey(290, 330), 0);

    clear();
    o.DrawAura(3.14159265f / 7.0f); // aura at 0.8, unturned, beside the position
    EXPECT_NEAR(grey(355, 305), 204, 2);
    EXPECT_EQ(grey(320, 310), 0); // the glow is 0 at this time
    EXPECT_EQ(dev->GetBlendMode(), 0);

    clear();
    o.DrawBlink(); // at 0.5, turned
    EXPECT_NEAR(grey(290, 330), 127, 2);
    EXPECT_EQ(grey(320, 310), 0);
}

} // namespace
