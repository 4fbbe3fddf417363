/*
 * Draws a full-screen cover over a garden load and measures the load in drawn frames. Messages
 * move a phase, and Draw combines that phase with the widget's alpha to choose a wipe, a loading
 * panel or an opening. Phase, frame count and pictures are static, so building one fade resets the
 * phase for the others too. "Init" has to come before "UPLOADING", because it alone clears the
 * count that the bar is worked out from.
 */
#include "Garden/GardenFade.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"

int GardenFade::phase = GardenFade::kIdle;
int GardenFade::uploadCount = 0;
Render::Texture* GardenFade::panelPicture = nullptr;
Render::Texture* GardenFade::barPicture = nullptr;
Render::Texture* GardenFade::screenPicture = nullptr;

namespace {

// The cover and the panel are laid out in this fixed size, not in the device's.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The bottom edge of the loading panel.
constexpr int kPanelY = 300;
const char* const kScreenPicture = "GreenLoadScreen";

// The part of the picture between the shares u0..u1 across and v0..v1 up,
// over the screen rectangle.
void DrawPart(Render::Texture& picture, float x0, float y0, float x1, float y1, float u0, float u1, float v0,
              float v1)
{
    // The corners become a position and a size here, while the texture shares go in as u0, u1, v0,
    // v1.
    picture.DrawFloatRectUV(x0, y0, x1 - x0, y1 - y0, FRect(u0, u1, v0, v1));
}

} // namespace

GardenFade::GardenFade(const std::string& name, const Core::XmlNode*) : GardenFade(name) {}

GardenFade::GardenFade(const std::string& name, const TiXmlElement*) : GardenFade(name) {}

GardenFade::GardenFade(const std::string& name) : GUI::Widget(name)
{
    phase = kIdle;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    panelPicture = resources.GetTexture("#GreenLoadPanel");
    barPicture = resources.GetTexture("#GreenLoad");
    // Asked about first, unlike the two above: a null here keeps Draw from showing anything, panel
    // and bar included.
    screenPicture = resources.HasTexture(kScreenPicture) ? resources.GetTexture(kScreenPicture) : nullptr;
}

GardenFade::~GardenFade() = default;

void GardenFade::Update(float) {}

void GardenFade::AcceptMessage(const Message& message)
{
    // The load times are read here, before DrawUploading compares the frames with them.
    if (message.is("UPLOADING")) {
        phase = kUploading;
        if (gameInfo)
            gameInfo->LoadGardenTimes();
    } else if (message.is("Init")) {
        phase = kInit;
        uploadCount = 0;
    } else if (message.is("Finishing")) {
        phase = kFinishing;
    } else if (message.is("ReleaseResource")) {
        phase = kIdle;
    }
}

void GardenFade::Draw()
{
    // Without the screen picture DrawUploading is not reached, so the frames of the load are not
    // counted either.
    if (phase == kIdle || !screenPicture)
        return;
    // The wipe grows with alpha and the opening as alpha falls: an alpha of 51 gives 0.2 of the
    // wipe, or an opening 0.8 gone.
    const float a = color.alpha / 255.0f;
    if (phase == kInit)
        DrawWipe(a);
    else if (phase == kUploading)
        DrawUploading();
    else if (phase == kFinishing)
        DrawOpening(1.0f - a);
}

void GardenFade::DrawWipe(float shown) const
{
    if (shown <= 0.0f)
        return;
    // Screen and picture are cut by the same share, so the picture is uncovered, not stretched. At
    // 0.25 it fills x 0 to 256 and y 576 to 768 from u 0 to 0.25 and v 0.75 to 1.
    DrawPart(*screenPicture, 0.0f, kScreenHeight * (1.0f - shown), kScreenWidth * shown, kScreenHeight, 0.0f, shown,
             1.0f - shown, 1.0f);
}

void GardenFade::DrawUploading()
{
    DrawPart(*screenPicture, 0.0f, 0.0f, kScreenWidth, kScreenHeight, 0.0f, 1.0f, 0.0f, 1.0f);
    // Every frame of the load counts towards what the next one expects.
    ++uploadCount;
    // The bar is full when no expected count is known. Otherwise 30 frames of 120 give 0.25, and a
    // load longer than expected stops at 1.
    float share = 1.0f;
    if (gameInfo) {
        gameInfo->IncGardenLoadTime(gameInfo->getGardenIter() - 1);
        const int expected = gameInfo->GetGardenLoadTime();
        if (expected > 0)
            share = std::min(1.0f, static_cast<float>(uploadCount) / static_cast<float>(expected));
    }
    // Checked only after the counting, so a missing panel does not spoil the measure.
    if (!panelPicture)
        return;
    const IRect panel = panelPicture->GetBitmapRect();
    const int panelX = (kScreenWidth - panel.width) / 2;
    panelPicture->Draw(panelX, kPanelY);
    if (!barPicture)
        return;
    const IRect bar = barPicture->GetBitmapRect();
    Render::DrawTextureProgress(*barPicture, static_cast<float>(panelX + (panel.width - bar.width) / 2),
                                static_cast<float>(kPanelY + (panel.height - bar.height) / 2), share, 0.0f);
}

void GardenFade::DrawOpening(float gone) const
{
    const float zoom = 1.0f + 0.05f * gone;
    const float halfWidth = kScreenWidth / 2.0f * zoom;
    const float halfHeight = kScreenHeight / 2.0f * zoom;
    const float cx = kScreenWidth / 2.0f;
    const float cy = kScreenHeight / 2.0f;
    // Each quarter moves out along its own diagonal.
    for (int qx = 0; qx < 2; ++qx)
        for (int qy = 0; qy < 2; ++qy) {
            const float sx = qx == 0 ? -1.0f : 1.0f;
            const float sy = qy == 0 ? -1.0f : 1.0f;
            // At gone 1 the shift is half a screen: the left quarters then end at x 0 and the
            // right ones begin at 1024, so the cover has just left the screen.
            const float dx = sx * gone * cx;
            const float dy = sy * gone * cy;
            // The quarters meet at the shifted centre; those on the low side reach back from it by
            // their zoomed size.
            const float x0 = cx + dx + (qx == 0 ? -halfWidth : 0.0f);
            const float y0 = cy + dy + (qy == 0 ? -halfHeight : 0.0f);
            DrawPart(*screenPicture, x0, y0, x0 + halfWidth, y0 + halfHeight, 0.5f * qx, 0.5f * (qx + 1),
                     0.5f * qy, 0.5f * (qy + 1));
        }
}
