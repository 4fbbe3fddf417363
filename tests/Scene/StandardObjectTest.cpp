// The standard object: its keys and what it saves, the appearing timings,
// and the click test that starts its "EffOnClick" effect, also through a
// real click on a layer.
#include "SceneTestSupport.h"


namespace {

// A 20 x 10 picture kept in a 32 x 16 texture, transparent in its column 5.
ShapeTexture* Well()
{
    ShapeTexture* picture = FileMask("so-well", 20, 10, [](int x, int) { return x != 5; });
    picture->padTo(32, 16);
    return picture;
}

struct Made
{
    explicit Made(const std::string& attributes, const std::string& inner = "")
        : xml("<Object type='StandartObject' texID='so-well' x='50' y='60' yBound='1' " + attributes + ">" + inner +
              "</Object>"),
          object(xml.root(), "Well")
    {
    }
    XmlText xml;
    GardenStandartObject object;
};

TEST(StandardObject, SavesItsOwnKeysOnlyAwayFromTheDefaultsAndNoAuraAlpha)
{
    Well();
    FileMask("so-aura", 4, 4);
    Made plain("local_time_scale='1' alphaAura='0.5'");
    EXPECT_EQ(Saved(plain.object), "<Object name=\"Well\" x=\"50\" y=\"60\" yBound=\"1\" type=\"StandartObject\" "
                                   "texID=\"so-well\" />");

    Made full("effName='Smoke' local_time_scale='2' texAuraID='so-aura' alphaAura='0.5'",
              "<posAura x='1' y='2'/><EffOnClick name='Puff' num_simult='3'/>");
    EXPECT_EQ(full.object.auraAlpha, 0.5f);
    const std::string saved = Saved(full.object);
    EXPECT_EQ(saved, "<Object name=\"Well\" x=\"50\" y=\"60\" yBound=\"1\" type=\"StandartObject\" "
                     "effName=\"Smoke\" local_time_scale=\"2\" texID=\"so-well\" texAuraID=\"so-aura\">"
                     "<posAura x=\"1\" y=\"2\" /><EffOnClick name=\"Puff\" num_simult=\"3\" /></Object>");
    XmlText again(saved);
    GardenStandartObject copy(again.root(), "Well");
    EXPECT_EQ(copy.auraAlpha, 1.0f);
    EXPECT_EQ(Saved(copy), saved);
}

TEST(StandardObject, ABoughtObjectHidesForItsPauseThenProgressesAtItsTimeScale)
{
    Well();
    Made made("buyPause='1' buyTimeScale='0.5'");
    GardenStandartObject& o = made.object;
    o.StartBuying(true, -1000.0f);
    EXPECT_EQ(o.appearAlpha, 0.0f);
    for (int i = 0; i < 4; ++i)
        o.Update(0.25f);
    EXPECT_EQ(o.buyCountdown, 0.0f);
    EXPECT_EQ(o.buyProgress, 0.0f);
    for (int i = 0; i < 8; ++i)
        o.Update(0.25f);
    EXPECT_EQ(o.buyProgress, 1.0f); // 2 s of progress, not yet past 1
    EXPECT_TRUE(o.buying);
    o.Update(0.25f);
    EXPECT_FALSE(o.buying);
    EXPECT_EQ(o.buyProgress, 0.0f);
}

TEST(StandardObject, AClickStartsTheEffectOnlyOnAnOpaquePixelOfTheUploadedSize)
{
    EffectScope effects;
    Well();
    Made made("", "<EffOnClick name='Puff' x='60' y='65'/>");
    GardenStandartObject& o = made.object;
    const struct {
        IPoint click;
        bool starts;
    } cases[] = {
        {{50, 60}, true},   // the left and lower edges belong to the picture
        {{49, 60}, false},  {{50, 59}, false},
        {{55, 62}, false},  // transparent column
        {{81, 75}, false},  // inside the texture's size, outside the picture
        {{82, 62}, false},  // x + texture width
        {{60, 76}, false},  // y + texture height
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.click.x << "," << c.click.y);
        o.clickEffects.MarkAllFinished();
        effects.update(0.0f);
        ASSERT_TRUE(o.clickEffects.proxies().empty());
        EXPECT_FALSE(o.MouseDown(c.click));
        EXPECT_EQ(o.clickEffects.proxies().size(), c.starts ? 1u : 0u);
    }
}

// A scene widget of one standard object, as the scenes pass clicks on.
class OneObjectScene : public GUI::Widget
{
public:
    explicit OneObjectScene(GardenObject& object_) : GUI::Widget("Scene"), object(object_)
    {
        setRectangle(IRect(0, 0, 1024, 768));
    }
    bool MouseDown(IPoint point) override
    {
        object.MouseDown(point);
        return true;
    }
    GardenObject& object;
};

TEST(StandardObject, ARealClickOnTheSceneStartsTheEffectOnlyOverTheOpaquePicture)
{
    EffectScope effects;
    Well();
    Made made("", "<EffOnClick name='Puff' x='60' y='65' rand_x_diff='100'/>");
    LiveLayer live("StandardObjectScene");
    live.add(new OneObjectScene(made.object));
    live.click(55, 62); // transparent
    EXPECT_TRUE(made.object.clickEffects.proxies().empty());
    live.click(52, 63);
    EXPECT_EQ(OnlyEffectAt(made.object.clickEffects), FPoint(52, 63));
}

} // namespace
