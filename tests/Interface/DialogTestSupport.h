#pragma once
// Fixtures for the dialog window and the dialog player: the window's
// pictures drawn through the device (bubble pieces told apart by colour),
// texts of known size and length in a block font, two dialog layers with a
// real "DialogWindow" each, and dialog files written for one test.
#include <memory>
#include <string>

#include "Core/GlobalLogCapture.h"
#include "Core/TempFolder.h"
#include "InterfaceTestSupport.h"
#include "Interface/DialogWindow.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"

// The bubble picture is 256 x 256; its red level tells the column (0x40
// left border, 0x80 middle, 0xC0 right border), its green level the row
// (0x40 bottom border, 0x80 middle, 0xC0 top border).
constexpr int kBubbleSize = 256;
int BubbleLevel(int coordinate, int lowBorder, int highBorder);
// The other pictures, each one solid colour.
constexpr uint32_t kShadeColour = 0xFF303030u;
constexpr uint32_t kFrameColour = 0xFFFFFF00u;
constexpr uint32_t kHintColour = 0xFFFF00FFu;
constexpr uint32_t kHintButtonColour = 0xFF00FFFFu;
constexpr uint32_t kButtonColour = 0xFF2080FFu;
// The block font's glyph grey.
constexpr int kGlyphGrey = 0x10;

// Texts in the block font (8 x 16 per "A"): "dlgShort" (2 bytes),
// "dlg19" (19), "dlgWide" (40), "dlgLong" (60), "dlgTall" (five lines of 4),
// "dlgBlock" (five lines of 40).
std::string TextOf(const std::string& id);

// The shared device with the window's pictures, the block font and the
// texts; a game state with a player for each test, the log captured and the
// message queue emptied.
class DialogTest : public DeviceTest
{
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // A window read from the text of its element, named "DialogWindow".
    static std::unique_ptr<DialogWindow> Window(const std::string& elementXml);

    std::unique_ptr<ScopedGameInfo> state;
    std::unique_ptr<GlobalLogCapture> log;
};

// Registers "DialogWindow" for layer files (once per program) and loads a
// file of the given layers into the registry; the registry is emptied when
// the value goes.
class DialogLayers
{
public:
    explicit DialogLayers(const std::string& layersXml);
    ~DialogLayers();
    DialogWindow* window(const std::string& layer) const;

private:
    TempFolder folder;
};

// "DialogLeft" and "DialogRight", a window each, both continuing by key.
std::string TwoDialogLayers();

// The working folder of a test, with faces for "Tom", "Linda" and "Ann" in
// its "TrainPeople.xml": their pictures are all clear, so a window with
// one keeps its round frame and only where the eyes look can be seen.
class FacesFolder : public WorkingFolder
{
public:
    FacesFolder();
};

// A dialog file of the test's own; its path.
std::string WriteDialogFile(const TempFolder& folder, const std::string& xml);
