// Where a board item answers a click and where it draws: the hit test over
// a picture whose left half is opaque, turned and zoomed, with and without
// its alpha mask, and the same item read back from the headless device.
#include "ItemTestSupport.h"

namespace {

// Opaque white in the left half, clear in the right.
uint32_t LeftHalf(int x, int, int width) { return x < width / 2 ? 0xFFFFFFFFu : 0x00000000u; }

class ItemHit : public ItemTest
{
protected:
    // An item of the 8 x 8 half-opaque picture at (100, 100), its pivot
    // moved to the picture's centre (104, 104).
    std::unique_ptr<ISpyItem> item(const std::string& attributes, bool mask)
    {
        const std::string id = mask ? "half" : "half-nomask";
        if (!board.looseTextures.count(id)) {
            picture(id, 8, 8, [](int x, int y) { return LeftHalf(x, y, 8); });
            board.looseTextures[id] = Render::Texture::TextureFromPath("Textures/ISpy/" + id + ".png", mask, 16);
        }
        auto made = make("<picture textureId='" + id + "' x='100' y='100' objectId='h' " + attributes + "/>");
        made->SetPosition(IPoint(100, 100));
        return made;
    }
};

TEST_F(ItemHit, TheMaskTurnsAndStretchesWithThePicture)
{
    const struct
    {
        const char* name;
        const char* attributes;
        bool mask;
        IPoint point;
        bool hit;
    } cases[] = {
        {"straight, opaque half", "", true, IPoint(101, 101), true},
        {"straight, clear half", "", true, IPoint(106, 101), false},
        {"straight, left of the picture", "", true, IPoint(99, 101), false},
        {"no mask: the clear half counts", "", false, IPoint(106, 101), true},
        {"no mask: outside is outside", "", false, IPoint(110, 101), false},
        {"a quarter turn puts the opaque half below", "angle='90'", true, IPoint(106, 101), true},
        {"a quarter turn clears the top", "angle='90'", true, IPoint(101, 107), false},
        {"a quarter turn the other way", "angle='-90'", true, IPoint(101, 107), true},
        {"zoom 2 halves the width", "xZoom='2'", true, IPoint(103, 101), true},
        {"zoom 2: the clear half moves in", "xZoom='2'", true, IPoint(105, 101), false},
        {"zoom 2: the old left edge is outside", "xZoom='2'", true, IPoint(101, 101), false},
        {"zoom 1 in x, 2 in y", "yZoom='2'", true, IPoint(101, 107), false},
        {"turned and zoomed", "angle='90' xZoom='2'", true, IPoint(101, 103), true},
        {"turned and zoomed, clear", "angle='90' xZoom='2'", true, IPoint(101, 105), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(item(c.attributes, c.mask)->IsPointInside(c.point), c.hit);
    }
}

TEST_F(ItemHit, AnItemThatAlwaysHitsTakesEveryPoint)
{
    auto always = item("", true);
    always->alwaysHit = true;
    for (const IPoint& p : {IPoint(106, 101), IPoint(-50, 900)})
        EXPECT_TRUE(always->IsPointInside(p));
    always->drawOffset = FPoint(50.0f, 50.0f);
    always->alwaysHit = false;
    EXPECT_TRUE(always->IsPointInside(IPoint(101, 101))) << "the draw offset moves only the picture";
}

// The turned, stretched item as level files place it (pivot 206 right of
// the picture's centre): every pixel it lights is one its hit test takes.
TEST_F(ItemHit, ATurnedStretchedItemDrawsWhereItsHitTestSays)
{
    picture("big-half", 32, 32, [](int x, int y) { return LeftHalf(x, y, 32); });
    auto turned = make("<picture textureId='big-half' x='100' y='300' angle='90' xZoom='2' objectId='t'/>");
    clear();
    turned->Draw();

    int lit = 0, agreeing = 0, inside = 0;
    for (int y = 190; y < 235; ++y)
        for (int x = 290; x < 355; ++x) {
            const bool on = pixel(x, y).r > 128;
            const bool hit = turned->IsPointInside(IPoint(x, y));
            lit += on;
            inside += hit;
            agreeing += on == hit;
        }
    // The opaque half lands 8 high (zoomed) and 32 wide (turned) at x 306
    // to 338, y 205 to 213.
    EXPECT_NEAR(lit, 32 * 8, 40);
    EXPECT_NEAR(inside, 32 * 8, 40);
    EXPECT_GT(agreeing, 65 * 45 - 70) << "only edge pixels may differ";
    EXPECT_GT(pixel(322, 209).r, 128);
    EXPECT_TRUE(turned->IsPointInside(IPoint(322, 209)));
    EXPECT_EQ(pixel(322, 217).r, 0) << "the clear half";
}

TEST_F(ItemHit, AlphaAndVisibilityDimThePictureAndAShadeDrawsNone)
{
    picture("white", 20, 20);
    auto faint = make("<picture textureId='white' x='100' y='100' alpha='128' objectId='f'/>");
    faint->SetPosition(IPoint(100, 100));
    clear();
    faint->Draw();
    EXPECT_NEAR(pixel(110, 110).r, 128, 2);
    faint->visibility = 0.5f;
    clear();
    faint->Draw();
    EXPECT_NEAR(pixel(110, 110).r, 64, 2);

    PictureXml xml("<picture textureId='white' x='100' y='100' objectId='s'><attributes type='Shade'/></picture>");
    bool findable = false;
    const ISpyItemPtr shade = board.CreateItem(xml.root(), findable);
    shade->SetPosition(IPoint(100, 100));
    clear();
    shade->Draw();
    EXPECT_EQ(pixel(110, 110).r, 0);
}

TEST_F(ItemHit, AChildDrawsMovedAndTurnedByItsParent)
{
    picture("white", 20, 20);
    auto child = make("<picture textureId='white' x='100' y='100' objectId='c'/>");
    child->SetPosition(IPoint(100, 100));
    child->parentName = "p";
    child->parentTransform = math::Vector3(50.0f, 0.0f, 90.0f);
    clear();
    child->Draw();
    EXPECT_GT(pixel(160, 110).r, 128) << "moved only";
    EXPECT_EQ(pixel(110, 110).r, 0);

    child->rotateWithParent = true;
    clear();
    child->Draw();
    // Turned a quarter about (150, 100) after the move: the picture's centre
    // (110, 110) lands at (140, 60).
    EXPECT_GT(pixel(140, 60).r, 128);
    EXPECT_EQ(pixel(160, 110).r, 0);
}

} // namespace
