#pragma once
// Fixtures of the extras tests: settings elements from text, solid
// pictures filed under ids on the headless device, and the mouse moved the
// way window events move it.
#include <string>

#include "Core/InputState.h"
#include "Core/MessageManager.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "WidgetKinds/KindsTestSupport.h"

// The colours of the pictures the menu and the pages share.
constexpr Rgb kPanelColour{120, 80, 40}, kBackColour{240, 200, 40}, kFolderColour{40, 200, 240};

// The headless device's tests, with solid pictures filed under ids; each
// starts with the mouse at rest and no message queued, and leaves none.
class ExtrasDeviceTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        Core::inputState.reset();
        Core::messageManager.ClearAll();
    }
    void TearDown() override
    {
        Core::messageManager.ClearAll();
        DeviceTest::TearDown();
    }
    // A solid w x h picture of that colour under the id (the first filing wins).
    static Render::Texture* SolidPicture(const std::string& id, int w, int h, Rgb colour)
    {
        return FileDevicePicture(*dev, id, w, h, [colour](int, int) { return OpaqueArgb(colour); });
    }
    // The frame's four panels, the back and folder buttons (60 x 40) and a
    // black background of the pages ("#CreditsBackground").
    static void FilePageFrame()
    {
        SolidPicture("LeftPanel", 28, 768, kPanelColour);
        SolidPicture("RightPanel", 28, 768, kPanelColour);
        SolidPicture("TopPanel", 968, 27, kPanelColour);
        SolidPicture("BottomPanel", 968, 27, kPanelColour);
        for (const char* state : {"Normal", "Active", "Pressed"}) {
            SolidPicture(std::string("Back_") + state, 60, 40, kBackColour);
            SolidPicture(std::string("OpenF_") + state, 60, 40, kFolderColour);
        }
        SolidPicture("CreditsBackground", 4, 4, {0, 0, 0});
    }
    // Updates of 0.05 s for that long.
    template <class Page>
    static void Frames(Page& page, float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            page.Update(0.05f);
    }
};

// The mouse at (x, y) of the virtual screen, y upward, as the window reports it.
inline IPoint MouseAt(int x, int y)
{
    Core::inputState.OnMouse(x, kScreenHeight - 1 - y);
    return Core::inputState.GetMousePos();
}
