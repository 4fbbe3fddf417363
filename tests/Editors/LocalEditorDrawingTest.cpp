// What the localisation editor shows on the real device: the screen veiled
// black, and the selected object's picture centred on a white square,
// shrunk to fit it.
#include "Editors/LocalEditorWidget.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"

namespace {

class LocalEditorDrawing : public DeviceTest
{
protected:
    ScopedGameInfo state;
    WorkingFolder folder;
};

TEST_F(LocalEditorDrawing, ThePictureSitsOnAWhiteSquareShrunkToFit)
{
    folder.write("ISpySettings.xml", "<ISpySettings/>");
    LocalEditorWidget editor("Localization", static_cast<const Core::XmlNode*>(nullptr));
    Render::Texture* red =
        FileDevicePicture(*dev, "LocalEditorDrawing.wide", 400, 100, [](int, int) { return 0xFFFF0000u; });
    ASSERT_TRUE(red);
    char xml[] = "<picture textureId='none' x='0' y='0' objectId='wide'/>";
    rapidxml::xml_document<char> document;
    document.parse<0>(xml);
    editor.selectedItem.reset(new ISpyItem(document.first_node(), nullptr));
    editor.selectedItem->texture = ItemTexturePtr(red, [](Render::Texture*) {});

    fillScreen(0xFF00FF00u);
    editor.Draw();
    EXPECT_EQ(Rgb(pixel(408, 498)), (Rgb{255, 0, 0})) << "the middle of the picture";
    EXPECT_EQ(Rgb(pixel(500, 498)), (Rgb{255, 0, 0})) << "400 wide drawn 200 wide";
    EXPECT_EQ(Rgb(pixel(408, 540)), (Rgb{255, 255, 255})) << "100 high drawn 50 high, on the square";
    EXPECT_EQ(Rgb(pixel(408, 610)), (Rgb{0, 0, 0})) << "the veil outside the square";
}

} // namespace
