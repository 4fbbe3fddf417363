// The garden's frame read back from the headless device: the depth order
// puts the far object under the near one, and the smog the progress places
// (higher once the hall's purchase 8 is bought).
#include "GardenFrameSupport.h"
#include "GardenSceneTestSupport.h"

#include "Hall/Hall.h"
#include "Render/Primitives.h"

namespace {

// A square of one grey level.
class GreySquare : public GardenObject
{
public:
    GreySquare(const std::string& name, int x_, int y_, float yBound_, int level_, Render::Texture* picture_)
        : GardenObject(name), level(level_), picture(picture_)
    {
        x = static_cast<float>(x_);
        y = static_cast<float>(y_);
        yBound = yBound_;
    }
    void Draw() override
    {
        Render::PushColor(Color(level, level, level, 255));
        picture->Draw(static_cast<int>(x), static_cast<int>(y));
        Render::PopColor();
    }
    int level;
    Render::Texture* picture;
};

using GardenFrame = GardenFrameTest;

TEST_F(GardenFrame, TheFarObjectIsDrawnUnderTheNearOne)
{
    Render::Texture* square = White("GardenFrameSquare", 40, 40);
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    // Far: higher on the screen (larger y); near: lower. They overlap in
    // the middle, and the map's name order is the opposite of the depth's.
    garden.objects["A_Near"] = new GreySquare("A_Near", 120, 100, 0, 200, square);
    garden.objects["B_Far"] = new GreySquare("B_Far", 100, 120, 0, 100, square);
    Purchase p;
    p.name = "Pair";
    p.variants = {{"A_Near", "B_Far"}};
    garden.purchases.push_back(p);
    garden.Draw();
    EXPECT_EQ(grey(110, 150), 100) << "only the far square";
    EXPECT_EQ(grey(130, 130), 200) << "the overlap shows the near square";
    EXPECT_EQ(grey(150, 105), 200) << "only the near square";
    EXPECT_EQ(grey(50, 50), 0);
}

TEST_F(GardenFrame, TheProgressPlacesTheSmogOverTheFarm)
{
    EffectScope effects;
    TempFolder bank;
    WriteAll(bank.file("smog.xml"), "<Effects version='2'><Effect name='smog'><ParticleSystem name='s'"
                                    " numOfParticles='2' lifeInitial='1' startTime='1'/></Effect></Effects>");
    ASSERT_TRUE(EffectLibrary::Instance().loadXml(bank.file("smog.xml"), "SceneTest"));
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    garden.ApplyProgress();
    EXPECT_EQ(OnlyEffectAt(garden.smogEffects), FPoint(70, 550));
    // Applied again, the old smog is finished and one new stands there.
    garden.ApplyProgress();
    effects.update(0.1f);
    EXPECT_EQ(OnlyEffectAt(garden.smogEffects), FPoint(70, 550));

    // The hall's purchase 8 bought shows the garden's purchase 3, and the
    // smog stands higher; not at the very first start.
    for (int i = 0; i < 5; ++i) {
        Purchase p;
        p.name = "P" + std::to_string(i);
        p.variants = {{}, {}};
        garden.purchases.push_back(p);
    }
    Hall hall("Hall", static_cast<const Core::XmlNode*>(nullptr));
    hall.Purchases().resize(9);
    hall.Purchases()[8].chosenVariant = 1;
    garden.ApplyProgress();
    effects.update(0.1f);
    EXPECT_EQ(OnlyEffectAt(garden.smogEffects), FPoint(70, 570));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(garden.purchases[i].chosenVariant, i == 3 ? 1 : 0) << i;
    game.info.setBool("FirstGameStart", true);
    garden.ApplyProgress();
    EXPECT_EQ(garden.purchases[3].chosenVariant, 0);
}

} // namespace
