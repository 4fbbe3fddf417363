/*
 * Builds the fixtures that the dialog tests run on. Pictures, font and text table are filed once
 * on the shared device, while player state, log capture and an empty message queue are made afresh
 * around each test. TextOf is the one source of the texts: the set-up writes its results into a
 * table file under the same ids. The layer helpers write XML to a temporary folder and load it
 * through the global GUI manager, which their destructor empties again.
 */
#include "DialogTestSupport.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "App/GameTypeCreators.h"
#include "Core/WidgetFactory.h"
#include "People/Portrait.h"
#include "Render/TextTable.h"
#include "Support/ClearFaces.h"

// Coordinates from 0 up to lowBorder - 1 are the low border and the last highBorder ones the high
// border. With 83 and 35 on the 256 wide picture, 0 to 82 give 0x40, 83 to 220 give 0x80 and 221
// to 255 give 0xC0.
int BubbleLevel(int coordinate, int lowBorder, int highBorder)
{
    if (coordinate < lowBorder)
        return 0x40;
    if (coordinate >= kBubbleSize - highBorder)
        return 0xC0;
    return 0x80;
}

// An id without an entry gives an empty string. A new id must also go into the list in
// SetUpTestSuite, or it never reaches the text table.
std::string TextOf(const std::string& id)
{
    if (id == "dlgShort")
        return "AA";
    if (id == "dlg19")
        return std::string(19, 'A');
    if (id == "dlgWide")
        return std::string(40, 'A');
    if (id == "dlgLong")
        return std::string(60, 'A');
    if (id == "dlgTall")
        return "AAAA\nAAAA\nAAAA\nAAAA\nAAAA";
    if (id == "dlgBlock") {
        const std::string line(40, 'A');
        return line + "\n" + line + "\n" + line + "\n" + line + "\n" + line;
    }
    return "";
}

void DialogTest::SetUpTestSuite()
{
    DeviceTest::SetUpTestSuite();
    static bool ready = false;
    // The flag is set only once a device exists, so a suite that starts without one leaves the
    // work to a later call.
    if (ready || !dev)
        return;
    ready = true;
    FileDevicePicture(*dev, "HintWindow", kBubbleSize, kBubbleSize, [](int x, int y) {
        // Alpha is full, red carries the column level and green the row level, so one pixel read
        // back tells which of the nine pieces it came from: (0, 0) is 0xFF404000.
        return 0xFF000000u | uint32_t(BubbleLevel(x, 83, 35)) << 16 | uint32_t(BubbleLevel(y, 90, 35)) << 8;
    });
    auto solid = [](uint32_t argb) { return [argb](int, int) { return argb; }; };
    FileDevicePicture(*dev, "HintWindowShade", kBubbleSize, kBubbleSize, solid(kShadeColour));
    FileDevicePicture(*dev, "circle_frame", 64, 64, solid(kFrameColour));
    FileDevicePicture(*dev, "NextClick", 32, 32, solid(kHintColour));
    FileDevicePicture(*dev, "NextClickButton", 32, 32, solid(kHintButtonColour));
    FileDevicePicture(*dev, "dlgButton", 40, 20, solid(kButtonColour));
    FileDevicePicture(*dev, "dlgClear", 4, 4, solid(0x00000000u));
    RegisterBlockFont("dlgBlock", kGlyphGrey);

    // Never deleted, so the folder object lasts as long as the program, like the texts loaded from
    // it.
    static TempFolder* folder = new TempFolder;
    std::string rows;
    for (const char* id : {"dlgShort", "dlg19", "dlgWide", "dlgLong", "dlgTall", "dlgBlock"}) {
        // The replacement holds no line break itself, so searching on from the same place finds
        // the next one and the loop ends.
        std::string text = TextOf(id);
        // The table's cells take a line break as an escaped one.
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
            text.replace(at, 1, "&#10;");
        rows += std::string("<Row><Cell><Data>") + id + "</Data></Cell><Cell><Data>font=dlgBlock</Data></Cell>"
                "<Cell><Data>" + text + "</Data></Cell></Row>";
    }
    WriteAll(folder->file("dialog-texts.xml"),
             "<Workbook xmlns:ss='urn:schemas-microsoft-com:office:spreadsheet'><ss:Worksheet><Table>"
             "<Row><Cell><Data>id</Data></Cell><Cell><Data>markup</Data></Cell><Cell><Data>English</Data></Cell></Row>" +
                 rows + "</Table></ss:Worksheet></Workbook>");
    EXPECT_TRUE(Render::TheTextTable().LoadTextTableXml(folder->file("dialog-texts.xml"), true));
}

void DialogTest::SetUp()
{
    DeviceTest::SetUp();
    state = std::make_unique<ScopedGameInfo>();
    log = std::make_unique<GlobalLogCapture>();
    Core::messageManager.ClearAll();
}

void DialogTest::TearDown()
{
    // Undoes SetUp in reverse order, with the device's own tear-down last.
    Core::messageManager.ClearAll();
    log.reset();
    state.reset();
    DeviceTest::TearDown();
}

// The parsed XML goes when this returns, so the window must take all it needs from the element in
// its constructor.
std::unique_ptr<DialogWindow> DialogTest::Window(const std::string& elementXml)
{
    XmlText xml(elementXml);
    return std::make_unique<DialogWindow>("DialogWindow", xml.root());
}

DialogLayers::DialogLayers(const std::string& layersXml)
{
    WidgetFactory::Register("DialogWindow", &CreateGameWidget<DialogWindow>);
    const std::string file = folder.file("dialog-layers.xml");
    WriteAll(file, layersXml);
    Core::guiManager.LoadLayers(file);
}

// The body runs before the folder member is destroyed, so the layers are gone before their file's
// folder.
DialogLayers::~DialogLayers() { Core::guiManager.clear(); }

// A missing layer, or a widget of another type, fails the test but still returns null, since
// EXPECT_NE does not stop the caller.
DialogWindow* DialogLayers::window(const std::string& layer) const
{
    Layer* found = Core::guiManager.hasLayer(layer) ? Core::guiManager.getLayer(layer) : nullptr;
    auto* w = found ? dynamic_cast<DialogWindow*>(found->getWidget("DialogWindow")) : nullptr;
    EXPECT_NE(w, nullptr) << "no dialog window in layer \"" << layer << "\"";
    return w;
}

std::string TwoDialogLayers()
{
    return "<Layers>"
           "<Layer name='DialogLeft'><Controls><DialogWindow name='DialogWindow' continue='true' textId=''>"
           "<pos x='200' y='400'/><Avatar Left='true' name='Tom' speechPause='0.2'/></DialogWindow></Controls></Layer>"
           "<Layer name='DialogRight'><Controls><DialogWindow name='DialogWindow' continue='true' textId=''>"
           "<pos x='600' y='300'/><Avatar Left='false' name='Linda' speechPause='0.2'/></DialogWindow></Controls>"
           "</Layer></Layers>";
}

FacesFolder::FacesFolder()
{
    write(Portrait::kFileName, ClearFacesXml({"Tom", "Linda", "Ann"}, "dlgClear"));
}

std::string WriteDialogFile(const TempFolder& folder, const std::string& xml)
{
    // The number rises over the whole program, so two files written to one folder never share a
    // name.
    static int serial = 0;
    const std::string path = folder.file("dialogs" + std::to_string(++serial) + ".xml");
    WriteAll(path, xml);
    return path;
}
