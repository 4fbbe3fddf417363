// The newspaper's drawing: the pose of its motion, the paper turned and
// scaled about its centre with its texts and photo, and the developer's
// overlay of the photo's tuning values.
#include "Menus/Newspaper.h"

#include <algorithm>
#include <sstream>

#include "App/GameInfo.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

constexpr int kLeftAligned = 0;

std::string Number(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

// Samples the curves at `time` into the members that DrawPaper reads. The fade is set only while
// appearing: at time 0.05 alpha is 0.5, from 0.1 on it is 1. Closing writes offset, size and angle
// and leaves alpha alone.
void Newspaper::pose()
{
    if (state == Appearing) {
        offset = appear.offset.getGlobalFrame(time);
        size = appear.size.getGlobalFrame(time);
        angle = appear.angle.getGlobalFrame(time);
        // The paper fades in over the first tenth of its flight.
        alpha = std::min(10.0f * time, 1.0f);
    } else if (state == Shown) {
        // Size, angle and alpha keep what was last stored in them.
        offset = appear.offset.getGlobalFrame(1.0f);
    } else if (state == Closing) {
        offset = close.offset.getGlobalFrame(time);
        size = close.size.getGlobalFrame(time);
        angle = close.angle.getGlobalFrame(time);
    }
}

void Newspaper::Draw()
{
    if (state == Hidden || state == Waiting || !Render::device)
        return;
    pose();
    DrawPaper();
    drawDeveloperLines();
}

void Newspaper::DrawPaper()
{
    Render::RenderDeviceInterface* device = Render::device;
    // Without a paper picture the box is empty, so the centring shift is zero and the texts start
    // at the centre itself.
    const IRect paper = paperTexture ? paperTexture->GetBitmapRect() : IRect(0, 0, 0, 0);
    device->PushMatrix();
    // The last shift acts first on a point: the paper's centre goes to the origin, is scaled and
    // turned there, then moved to its place. A 600 by 400 paper is shifted by (-300, -200).
    device->Translate(math::Vector3(512.0f + offset.x, 384.0f + offset.y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    device->ScaleUniform(size);
    device->Translate(math::Vector3(-paper.width / 2.0f, -paper.height / 2.0f, 0.0f));
    Render::PushAlpha(alpha);
    if (paperTexture) {
        paperTexture->Bind(0, 0);
        paperTexture->DrawAt(IPoint(0, 0));
    }
    for (Text& entry : texts)
        entry.text.Draw(float(entry.position.x), float(entry.position.y));
    const IPoint photoAt(int(photoPosition.x), int(photoPosition.y));
    // The drawn photo is used only while it is valid and up to date; otherwise the picture from
    // `photoTexture` stands in, unless `noPhoto` forbids it.
    if (vevezPhoto && IsValid() && !NeedsRedraw()) {
        DrawAt(photoAt);
    } else if (!noPhoto && photoTexture) {
        photoTexture->Bind(0, 0);
        photoTexture->DrawAt(photoAt);
    }
    Render::PopAlpha();
    device->PopMatrix();
}

void Newspaper::drawDeveloperLines()
{
    if (!gameInfo || !gameInfo->getBool("DevMode"))
        return;
    // The line of the chosen value and those below it are red.
    const int tuningLine[] = {0, 2, 3};
    const std::string lines[] = {"Gray: " + Number(gray), "offset: " + Number(offset.x) + ", " + Number(offset.y),
                                 "Light: " + Number(light), "Alpha: " + Number(tuningAlpha)};
    Render::SetCurrentFont("arial");
    for (int i = 0; i < 4; ++i) {
        if (i == tuningLine[selectedTuning])
            Render::PushColor(Color("#FF0000FF"));
        Render::PrintString(IPoint(100, 700 - 20 * i), lines[i], 1.0f, kLeftAligned, false, false);
    }
    Render::PopColor();
}
