#pragma once
// The game cursor on the headless device, loaded from a folder of its own:
// "CursorSettings.xml" and one picture sheet per cursor picture (frames of
// 16 x 16 in a row, each frame one solid colour), the engine's three
// pictures, and a log to read. The application's custom-cursor flag is on.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Menus/MyCursor.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

struct CursorPicture
{
    const char* id;
    int frames;
    Rgb colour0; // frame k: colour0 with red + 40 k
};

// The seven pictures with their colours.
const std::vector<CursorPicture>& CursorPictures();
Rgb FrameColour(const std::string& id, int frame);
// The engine's normal picture: 8 x 8 grey.
constexpr Rgb kEngineNormal{128, 128, 128};

// One "Cursor" element: frames of the picture's sheet at 10 per second,
// played once, the top edge at the mouse (offset y -16) moved right by
// offsetX; parts listed in `leaveOut` ("id", "offset", "scale") are missing.
std::string CursorElement(const std::string& id, int offsetX = 0, float scale = 1.0f,
                          const std::string& leaveOut = "");
// A settings file with every picture but those in `without`; the pointer
// sits 2 right of the mouse.
std::string CursorSettings(const std::vector<std::string>& without = {}, const std::string& extra = "");

class GameCursorTest : public DeviceTest
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    void writeSettings(const std::string& text) const;
    // An empty log from here on.
    void restartLog() const;
    std::string log() const;
    // Pixels of the rectangle (y from the bottom) that are not black.
    int litIn(int x, int y, int width, int height) const;
    // The cursor drawn alone on black at the mouse point.
    void drawAlone(IPoint mouse);

    static std::filesystem::path folder;
    std::filesystem::path oldFolder;
    ScopedGameInfo state;
    std::unique_ptr<Core::Application> app;
    std::unique_ptr<MyCursor> cursor;
};
