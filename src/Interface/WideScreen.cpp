/*
 * Widens the projection and viewport from the 4:3 picture to the whole window, and draws or
 * darkens the side strips. Begin and End mirror each other and both work from GetScreenRect.
 * DrawWideScreenBars makes that switch itself, while DarkenWideScreenBars leaves it to its caller.
 */
#include "Interface/WideScreen.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

namespace {

// Fetched once; they belong to the resource manager.
Render::Texture* leftBar = nullptr;
Render::Texture* rightBar = nullptr;

} // namespace

// A missing device counts as not wide, so the functions below may use Render::device once this has
// answered true.
bool IsWideScreen() { return Render::device && Render::device->IsWideScreen(); }

void BeginWideScreenDraw()
{
    if (!IsWideScreen())
        return;
    Render::RenderDeviceInterface* device = Render::device;
    const FRect frame = device->GetScreenRect();
    // The sum is the window's width when both margins are equal: a frame from 208 to 1232 gives
    // 1440, and the shift then puts the picture's x 0 at 208.
    device->SetOrtho(frame.xStart + frame.xEnd, frame.yStart + frame.yEnd, -1000.0f, 1000.0f);
    device->Translate(math::Vector3(frame.xStart, frame.yStart, 0.0f));
    device->SetFullViewport();
}

void EndWideScreenDraw()
{
    if (!IsWideScreen())
        return;
    Render::RenderDeviceInterface* device = Render::device;
    const FRect frame = device->GetScreenRect();
    device->SetScreenViewport();
    device->Translate(math::Vector3(-frame.xStart, -frame.yStart, 0.0f));
    device->SetOrtho(float(device->GetWidth()), float(device->GetHeight()), -1000.0f, 1000.0f);
}

void DrawWideScreenBars()
{
    if (!IsWideScreen())
        return;
    BeginWideScreenDraw();
    // If either picture is still missing, both are asked for again at the next call.
    if (!leftBar || !rightBar) {
        auto& resources = Core::ResourceManagerImpl::Instance();
        leftBar = resources.GetTexture("LeftBar", true);
        rightBar = resources.GetTexture("RightBar", true);
    }
    if (leftBar) {
        leftBar->Bind(0, 0);
        leftBar->DrawAt(IPoint(-kWideScreenBarWidth, 0));
    }
    if (rightBar) {
        // Its right edge lies a full bar width beyond the picture's.
        const int barWidth = rightBar->GetBitmapRect().width;
        rightBar->Bind(0, 0);
        // With a virtual width of 1024, a 256 wide picture goes to 1024 + 208 - 256 = 976,
        // overlapping the 4:3 picture by 48.
        rightBar->DrawAt(IPoint(Render::device->GetWidth() + kWideScreenBarWidth - barWidth, 0));
    }
    EndWideScreenDraw();
}

void DarkenWideScreenBars()
{
    if (!IsWideScreen())
        return;
    Render::RenderDeviceInterface* device = Render::device;
    const int w = device->GetWidth();
    const int h = device->GetHeight();
    device->EnableTexturing(false);
    Render::PushAlpha(0.5f);
    Render::PushColor(Color(0, 0, 0, 255));
    Render::DrawRectXYWH(-kWideScreenBarWidth, 0, kWideScreenBarWidth, h, 0.0f, 1.0f, 0.0f, 1.0f);
    Render::DrawRectXYWH(w, 0, kWideScreenBarWidth, h, 0.0f, 1.0f, 0.0f, 1.0f);
    Render::PopColor();
    Render::PopAlpha();
    device->EnableTexturing(true);
}
