// The static picture object: its keys, the strict hover test on its aura
// picture, its rectangle, "SetTexture", saving and the buy pause.
#include "SceneTestSupport.h"

#include "Render/Texture.h"

namespace {

// An object of the given attributes and inner elements; its pictures are
// filed under their ids beforehand.
struct Made
{
    // The position has fractions on purpose: rectangles and hover tests use whole pixels, 100 and
    // 200, while saving must give back 100.7 and 200.2.
    Made(const std::string& attributes, const std::string& inner = "")
        : xml("<Object type='staticTexture' x='100.7' y='200.2' yBound='5' " + attributes + ">" + inner +
              "</Object>"),
          object(xml.root(), "Fence")
    {
    }
    // Must stay declared before the object: members are built in the order of declaration, and the
    // object is read from this XML.
    XmlText xml;
    GardenStaticTexture object;
};

TEST(StaticTexture, ThePictureIdIsTheNameUnlessTexIdSaysOtherwise)
{
    ShapeTexture* byName = FileMask("Fence", 10, 10);
    ShapeTexture* byId = FileMask("st-picture", 12, 8);
    Made plain("");
    EXPECT_EQ(plain.object.textureId, "Fence");
    EXPECT_EQ(plain.object.texture, byName);
    EXPECT_EQ(byName->GetAddressMode(), 1);
    EXPECT_EQ(byName->filterValue(), 1);

    Made named("texID='st-picture'");
    EXPECT_EQ(named.object.texture, byId);
    // The corner is the position without its fractions, the size that of the picture.
    EXPECT_EQ(named.object.GetRect(), IRect(100, 200, 12, 8));

    // No picture at all: nothing to draw and a rectangle without size.
    Made none("texID=''");
    // A picture is still filed as "Fence", so a texID that is present but empty does not fall back
    // to the name.
    EXPECT_EQ(none.object.texture, nullptr);
    EXPECT_EQ(none.object.GetRect(), IRect(100, 200, 0, 0));
}

TEST(StaticTexture, OnlyExactlyTrueMakesAnActiveObject)
{
    FileMask("Fence", 10, 10);
    const struct {
        const char* value;
        bool active;
    } cases[] = {{"true", true}, {"True", false}, {"1", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Made made(std::string("activeObject='") + c.value + "'");
        EXPECT_EQ(made.object.activeObject, c.active);
    }
}

// A 20 x 10 aura picture, transparent in its column 3, placed at (5, 6) from
// the object, whose corner therefore lands on (105, 206).
struct WithAura : Made
{
    // Active by default, so that the highlight follows the hover test directly and not the
    // children.
    explicit WithAura(const std::string& more = "activeObject='true'")
        : Made("texID='st-picture' texAuraID='st-aura' alphaAura='0.5' " + more, "<posAura x='5' y='6'/>")
    {
    }
    // Has to run before an object is made, because the constructor looks its pictures up by id.
    static void file()
    {
        FileMask("st-picture", 12, 8);
        FileMask("st-aura", 20, 10, [](int x, int) { return x != 3; });
    }
};

TEST(StaticTexture, TheAuraHoverTestIsStrictAndLooksAtOpaquePixels)
{
    WithAura::file();
    WithAura made;
    GardenStaticTexture& o = made.object;
    EXPECT_EQ(o.auraPosition, IPoint(5, 6));
    EXPECT_EQ(o.auraAlpha, 0.5f);
    // The aura covers x 105 to 124 and y 206 to 215, but the test is strict on both sides: 105 < x
    // < 125 and 206 < y < 216. So the first column and row never count, while the last ones, 124
    // and 215, do. The transparent column 3 lies at 105 + 3 = 108.
    const struct {
        IPoint point;
        bool under;
    } cases[] = {
        {{106, 210}, true},  {{105, 210}, false}, {{124, 210}, true},  {{125, 210}, false},
        {{110, 207}, true},  {{110, 206}, false}, {{110, 215}, true},  {{110, 216}, false},
        {{108, 210}, false}, // the transparent column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        o.MouseMove(c.point);
        EXPECT_EQ(o.IsUnderMouse(), c.under);
        EXPECT_EQ(o.IsHighlighted(), c.under);
    }
}

TEST(StaticTexture, AnInactiveObjectTakesItsHighlightFromItsChildren)
{
    WithAura::file();
    CreatorScope creator;
    XmlText xml("<Object type='staticTexture' texID='st-picture' texAuraID='st-aura' x='100.7' y='200.2' "
                   "yBound='0'><posAura x='5' y='6'/><Children>"
                   "<Child name='Lamp' type='Plain' x='0' y='0' yBound='0'/></Children></Object>");
    GardenStaticTexture parent(xml.root(), "Fence");
    GardenObject* lamp = parent.GetChildren().at(0);

    parent.MouseMove(IPoint(110, 210));
    EXPECT_TRUE(parent.IsUnderMouse());
    // The pointer is on the aura, yet an inactive parent gains no highlight from that.
    EXPECT_FALSE(parent.IsHighlighted());
    lamp->highlighted = true;
    // The highlight is worked out anew during MouseMove, so the child's flag is set before the
    // call. The point is far off the aura, which leaves the child as the only source.
    parent.MouseMove(IPoint(0, 0));
    EXPECT_FALSE(parent.IsUnderMouse());
    EXPECT_TRUE(parent.IsHighlighted());
}

TEST(StaticTexture, WithoutAnAuraPictureHoverChangesNothingAndNoAuraIsSaved)
{
    FileMask("st-picture", 12, 8);
    Made made("texID='st-picture' alphaAura='0.3' activeObject='true'", "<posAura x='5' y='6'/>");
    GardenStaticTexture& o = made.object;
    // The posAura element is in the XML but is not taken over without an aura picture, and neither
    // it nor alphaAura is saved.
    EXPECT_EQ(o.auraPosition, IPoint(0, 0));
    // Set by hand so that a change would show: the object is active and not under the mouse, so a
    // hover test that ran would clear it.
    o.highlighted = true;
    o.MouseMove(IPoint(101, 201));
    EXPECT_FALSE(o.IsUnderMouse());
    EXPECT_TRUE(o.IsHighlighted());
    EXPECT_EQ(Saved(o), "<Object name=\"Fence\" x=\"100.7\" y=\"200.2\" yBound=\"5\" activeObject=\"true\" "
                        "type=\"staticTexture\" texID=\"st-picture\" />");
}

TEST(StaticTexture, SavesItsAuraAfterTheBaseAndReadsBackTheSame)
{
    WithAura::file();
    WithAura made;
    const std::string saved = Saved(made.object);
    EXPECT_EQ(saved, "<Object name=\"Fence\" x=\"100.7\" y=\"200.2\" yBound=\"5\" activeObject=\"true\" "
                     "type=\"staticTexture\" texID=\"st-picture\" alphaAura=\"0.5\" texAuraID=\"st-aura\">"
                     "<posAura x=\"5\" y=\"6\" /></Object>");
    // Text that is read and saved again must come out the same, or objects would drift with each
    // round of saving.
    EXPECT_EQ(SavedAgain<GardenStaticTexture>(saved, "Fence"), saved);
}

TEST(StaticTexture, SetTextureTakesTheIdAsItIs)
{
    FileMask("st-picture", 12, 8);
    ShapeTexture* other = FileMask("st-other", 3, 3);
    // Mode 0 differs from the 1 expected of a picture taken at construction, so the check below
    // shows that the message leaves the picture's settings alone.
    other->SetAddressMode(0);
    Made made("texID='st-picture'");
    made.object.AcceptMessage(Message("SetTexture", "st-other"));
    EXPECT_EQ(made.object.texture, other);
    EXPECT_EQ(other->GetAddressMode(), 0);
    EXPECT_EQ(made.object.textureId, "st-picture"); // saved as it was read
}

TEST(StaticTexture, ABoughtObjectWaitsItsPauseInvisibleThenShowsWhole)
{
    FileMask("st-picture", 12, 8);
    Made made("texID='st-picture' buyPause='2'");
    GardenStaticTexture& o = made.object;
    // The 7 passed here does not replace the pause of 2 s from the XML: four updates of 0.5 s use
    // up the wait, where 7 s would take fourteen.
    o.StartBuying(true, 7.0f);
    EXPECT_EQ(o.appearAlpha, 0.0f);
    for (int frame = 0; frame < 4; ++frame)
        o.Update(0.5f);
    EXPECT_TRUE(o.buying); // the countdown has just reached 0
    // The countdown reached 0 in the fourth update, and only the next one ends the buying, with no
    // gradual appearing after it.
    o.Update(0.5f);
    EXPECT_FALSE(o.buying);
    EXPECT_EQ(o.buyCountdown, 0.0f);
    // The object's own time runs during the pause too: five updates of 0.5 s.
    EXPECT_EQ(o.time, 2.5f);
}

} // namespace
