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
};

// The mouse at (x, y) of the virtual screen, y upward, as the window reports it.
inline IPoint MouseAt(int x, int y)
{
    Core::inputState.OnMouse(x, kScreenHeight - 1 - y);
    return Core::inputState.GetMousePos();
}
