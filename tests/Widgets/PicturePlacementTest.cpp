// Where a panel and the engine cursor put their pictures: a mirrored panel
// draws into its own image rectangle with the u range reversed, and the
// cursor's picture hangs below the mouse point plus the hot-spot offset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Cursor.h"
#include "GUI/Panel.h"
#include "Render/Texture.h"

namespace {

// A picture of image size w x h stored in a device texture of tw x th that
// records the drawing calls made on it instead of drawing.
class RecordingTexture : public Render::Texture
{
public:
    RecordingTexture(int w, int h, int tw, int th)
    {
        bitmapWidth_ = w;
        bitmapHeight_ = h;
        textureWidth_ = tw;
        textureHeight_ = th;
    }
    void Bind(int stage, int mode) override { calls.push_back("Bind " + std::to_string(stage) + " " + std::to_string(mode)); }
    void DrawAt(const IPoint& p) override
    {
        calls.push_back("DrawAt " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    void DrawRectUV(const IRect& r, float uStart, float uEnd, float vStart, float vEnd) override
    {
        rect = r;
        uv = {uStart, uEnd, vStart, vEnd};
        calls.push_back("DrawRectUV");
    }
    bool IsTransparent(int, int) const override { return false; }

    std::vector<std::string> calls;
    IRect rect;
    std::vector<float> uv;
};

TEST(PanelPicture, MirroredPanelReversesUInItsOwnImageRectangle)
{
    RecordingTexture picture(10, 6, 16, 8);
    GUI::Panel panel("p", static_cast<const Core::XmlNode*>(nullptr));
    panel.setPosition(IPoint(40, 70));
    panel.setTexture(&picture);

    panel.Draw();
    ASSERT_EQ(picture.calls, std::vector<std::string>{"DrawAt 40 70"});

    picture.calls.clear();
    panel.AcceptMessage(Message("SetTextureFlippedHor", 1));
    panel.Draw();
    ASSERT_EQ(picture.calls, std::vector<std::string>{"DrawRectUV"});
    EXPECT_EQ(picture.rect, IRect(40, 70, 10, 6));
    ASSERT_EQ(picture.uv.size(), 4u);
    EXPECT_FLOAT_EQ(picture.uv[0], 10.0f / 16.0f); // u starts at the image's right edge
    EXPECT_FLOAT_EQ(picture.uv[1], 0.0f);
    EXPECT_FLOAT_EQ(picture.uv[2], 0.0f);
    EXPECT_FLOAT_EQ(picture.uv[3], 6.0f / 8.0f);

    picture.calls.clear();
    panel.AcceptMessage(Message("SetTextureFlippedHor", 0));
    panel.Draw();
    EXPECT_EQ(picture.calls, std::vector<std::string>{"DrawAt 40 70"});
}

// Shows a recording picture as its current one.
class PictureCursor : public Core::Cursor
{
public:
    explicit PictureCursor(Render::Texture* picture) { current = picture; }
};

class CursorHotSpotScope
{
public:
    explicit CursorHotSpotScope(IPoint offset) : saved(Core::cursorHotSpot) { Core::cursorHotSpot = offset; }
    ~CursorHotSpotScope() { Core::cursorHotSpot = saved; }

private:
    IPoint saved;
};

TEST(CursorPicture, TopLeftCornerSitsAtTheMousePlusTheHotSpot)
{
    struct Case
    {
        IPoint hotSpot;
        const char* drawn;
    };
    // A 32-pixel-high picture at mouse (100, 200); y grows upwards, so the
    // bottom-left corner is h below the top-left one.
    const Case cases[] = {
        {IPoint(0, 0), "DrawAt 100 168"},
        {IPoint(-15, 11), "DrawAt 85 179"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        CursorHotSpotScope scope(c.hotSpot);
        RecordingTexture picture(24, 32, 32, 32);
        PictureCursor cursor(&picture);
        cursor.Draw(IPoint(100, 200));
        EXPECT_EQ(picture.calls, (std::vector<std::string>{"Bind 0 0", c.drawn}));
    }
}

TEST(CursorPicture, NothingIsDrawnBeforeThePicturesAreLoaded)
{
    Core::Cursor cursor;
    cursor.Draw(IPoint(5, 5)); // must not reach a missing picture
    EXPECT_EQ(cursor.currentPicture(), nullptr);
}

} // namespace
