// What the editors' screens show on the real device: the localisation and
// group editors' black screen with the selected object's picture centred
// on a white square, shrunk to fit; the group editor's object records; the
// item window's title strip, body and position read-out.
#include "Editors/GroupEditorWidget.h"
#include "Editors/ItemPropertyEditor.h"
#include "Editors/LocalEditorWidget.h"
#include "FakeEditorBoard.h"
#include "ItemEditorTestSupport.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "Support/TestTexts.h"
#include "Support/WorkingFolder.h"

namespace {

class EditorScreensDrawing : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        for (const char* font : {"arial", "DialogTextBold", "EditorFont", "EditorFont2", "GardenTitle"})
            RegisterBlockFont(font, 200);
        folder.write("ISpySettings.xml", "<ISpySettings/>");
    }
    // A red picture of that size, as an item's own.
    ItemTexturePtr redPicture(int w, int h)
    {
        Render::Texture* red = FileDevicePicture(*dev, "EditorScreensDrawing." + std::to_string(w) + "x" +
                                                           std::to_string(h),
                                                 w, h, [](int, int) { return 0xFFFF0000u; });
        return ItemTexturePtr(red, [](Render::Texture*) {});
    }
    // A one-pixel frame drawn at (x, y), give or take a pixel.
    static bool LitNear(int x, int y, Rgb colour)
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (Rgb(pixel(x + dx, y + dy)) == colour)
                    return true;
        return false;
    }
    ScopedGameInfo state;
    WorkingFolder folder;
};

TEST_F(EditorScreensDrawing, TheLocalisationEditorsPictureSitsOnAWhiteSquareShrunkToFit)
{
    LocalEditorWidget editor("Localization", static_cast<const Core::XmlNode*>(nullptr));
    char xml[] = "<picture textureId='none' x='0' y='0' objectId='wide'/>";
    rapidxml::xml_document<char> document;
    document.parse<0>(xml);
    editor.selectedItem.reset(new ISpyItem(document.first_node(), nullptr));
    editor.selectedItem->texture = redPicture(400, 100);

    fillScreen(0xFF00FF00u);
    editor.Draw();
    EXPECT_EQ(Rgb(pixel(408, 498)), (Rgb{255, 0, 0})) << "the middle of the picture";
    EXPECT_EQ(Rgb(pixel(500, 498)), (Rgb{255, 0, 0})) << "400 wide drawn 200 wide";
    EXPECT_EQ(Rgb(pixel(408, 540)), (Rgb{255, 255, 255})) << "100 high drawn 50 high, on the square";
    EXPECT_EQ(Rgb(pixel(408, 610)), (Rgb{0, 0, 0})) << "the veil outside the square";
}

TEST_F(EditorScreensDrawing, TheGroupEditorShowsItsRecordsAndTheSelectedObjectOnA160Square)
{
    FakeEditorBoard board;
    board.AddObject("first");
    board.AddObject("second");
    GroupEditorWidget editor("EditGroup", static_cast<const Core::XmlNode*>(nullptr));
    editor.board = &board;
    editor.AcceptMessage(Message("Clear"));
    // A press on the second record, (2, 480) down to (2, 460), marks and selects it.
    editor.MouseDown(IPoint(12, 470));
    ASSERT_EQ(editor.selectedPairIndex, 1);
    board.objects[1]->texture = redPicture(400, 100);

    fillScreen(0xFF00FF00u);
    editor.Draw();
    EXPECT_EQ(Rgb(pixel(200, 490)), (Rgb{255, 255, 255})) << "the first record";
    EXPECT_EQ(Rgb(pixel(240, 490)), (Rgb{255, 255, 255})) << "drawn 250 wide";
    EXPECT_EQ(Rgb(pixel(200, 470)), (Rgb{255, 125, 125})) << "the marked record";
    EXPECT_EQ(Rgb(pixel(260, 490)), (Rgb{0, 0, 0})) << "the black screen beside the column";
    EXPECT_EQ(Rgb(pixel(380, 460)), (Rgb{255, 0, 0})) << "the picture's middle at (380, 460)";
    EXPECT_EQ(Rgb(pixel(450, 460)), (Rgb{255, 0, 0})) << "400 wide drawn 160 wide";
    EXPECT_EQ(Rgb(pixel(380, 500)), (Rgb{255, 255, 255})) << "100 high drawn 40 high, on the square";
    EXPECT_EQ(Rgb(pixel(380, 550)), (Rgb{0, 0, 0})) << "above the square";

    // The column scrolls with the wheel: the first record moves up by 20.
    editor.pairScroll = 20;
    clear();
    editor.Draw();
    EXPECT_EQ(Rgb(pixel(200, 510)), (Rgb{255, 255, 255}));
    EXPECT_EQ(Rgb(pixel(200, 490)), (Rgb{255, 125, 125}));
}

TEST_F(EditorScreensDrawing, TheItemWindowHasABlueTitleStripAGreyBodyAndAPositionReadOut)
{
    EditingBoard board("<Types><Type name='General'><item name='objectId' type='string' value=''/>"
                       "<item name='x' type='int' value='0'/></Type></Types>");
    ItemPropertyEditor::windowPosition = math::Vector3(200.0f, 100.0f, 0.0f);
    ItemPropertyEditor editor(&board);
    editor.LoadItem(EditedItem("<picture textureId='p' x='1' y='2' objectId='c'/>"), "");
    ASSERT_EQ(editor.rows.size(), 2u);

    clear();
    editor.Draw();
    // Two rows: the strip from y 3 to 23 over the window's corner, the body
    // from 3 down to 3 - (40 + 24) - 6.
    EXPECT_EQ(Rgb(pixel(350, 113)), (Rgb{0, 0, 255})) << "the title strip";
    const Rgb header = pixel(396, 108);
    EXPECT_GT(header.g, 100) << "the type chooser's green header on the strip";
    EXPECT_LT(header.b, 150);
    EXPECT_EQ(Rgb(pixel(199, 70)), (Rgb{230, 230, 230})) << "the body, left of the rows";
    EXPECT_EQ(Rgb(pixel(199, 38)), (Rgb{230, 230, 230})) << "down to its bottom";
    EXPECT_EQ(Rgb(pixel(190, 70)), (Rgb{0, 0, 0})) << "left of the window";
    EXPECT_TRUE(LitNear(197, 70, Rgb{0, 0, 255})) << "the body's blue outline";
    EXPECT_TRUE(LitNear(943, 85, Rgb{255, 255, 255})) << "the read-out's white frame";
    EXPECT_EQ(Rgb(pixel(968, 85)), (Rgb{0, 0, 0})) << "inside the frame, no text glyph there";
}

} // namespace
