/*
 * Covers the screen with a shrinking or growing iris and a black veil, both computed from one
 * clock. A message picks the direction and restarts the clock, Update advances it and holds it at
 * the end, and Draw derives the square and the veil from it afresh. A finished fade keeps its
 * mode, so its last picture stays up until the next message.
 */
#include "Screens/MyFader.h"

#include <algorithm>
#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "Interface/WideScreen.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/FRect.h"
#include "math/MathUtils.h"

MyFader::MyFader(const std::string& name_) : GUI::Widget(name_)
{
    shade = Core::ResourceManagerImpl::Instance().GetTexture("FaderShade");
}

MyFader::MyFader(const std::string& name_, const Core::XmlNode*) : MyFader(name_) {}

// Other messages leave a running fade alone. A fade reversed midway starts from its own beginning,
// not from the size reached.
void MyFader::AcceptMessage(const Message& message)
{
    if (message.is("Fade_In"))
        mode = Closing;
    else if (message.is("Fade_Out"))
        mode = Opening;
    else
        return;
    time = 0.0f;
    finished = false;
}

void MyFader::Update(float dt)
{
    if (mode == Idle)
        return;
    time += dt;
    // Strictly greater: a clock landing exactly on the duration finishes one update later.
    if (time > duration) {
        time = duration;
        finished = true;
    }
}

// Halfway through, both directions give about 439 of 1500: closing has covered 0.707 of the way,
// opening 1 - 0.707 = 0.293. Idle gives 0, so the bars in Draw meet in the middle and the screen
// is black.
int MyFader::HalfSize() const
{
    const float t = time / duration;
    if (mode == Closing) // fast at first, slowly at the end
        return LerpInt(irisSize, 0, std::sin(Lerp(0.0f, math::Pi / 2.0f, t)));
    if (mode == Opening) // slowly at first, fast at the end
        return LerpInt(0, irisSize, std::sin(Lerp(3.0f * math::Pi / 2.0f, math::Pi, t)) + 1.0f);
    return 0;
}

float MyFader::VeilAlpha() const
{
    // The veil is complete, or gone, after two thirds of the time.
    const float t = time / duration;
    // The factor runs on to 1.5, so the limit holds the alpha at 1. At t = 0.2 closing gives 0.3
    // and opening 0.7.
    if (mode == Closing)
        return std::min(1.0f, Lerp(0.0f, 1.0f, 1.5f * t));
    if (mode == Opening)
        return std::max(0.0f, 1.0f - Lerp(0.0f, 1.0f, 1.5f * t));
    return 0.0f;
}

void MyFader::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    const int s = HalfSize();
    const float a = VeilAlpha();
    const float w = static_cast<float>(device->GetWidth());
    const float h = static_cast<float>(device->GetHeight());
    BeginWideScreenDraw();

    device->PushMatrix();
    device->Translate(math::Vector3(w / 2.0f, h / 2.0f, 0.0f));
    if (shade) {
        shade->Bind(0, 0);
        FRect uv(0.0f, 1.0f, 0.0f, 1.0f);
        device->ScaleUvRect(uv);
        Render::DrawRectXYWH(-s, -s, 2 * s, 2 * s, uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
    }
    device->PopMatrix();

    // Black bars around the shade's square, reaching over the wide-screen
    // strips (1440 = 1024 + 2 x 208); a square larger than the screen leaves
    // them outside it.
    device->EnableTexturing(false);
    Render::PushColor(Color(0, 0, 0, 255));
    const int bar = kWideScreenBarWidth;
    const int halfW = static_cast<int>(w) / 2;
    const int halfH = static_cast<int>(h) / 2;
    // With bar 208, width 1024 and s 300, this bar starts at -208 and is 208 - 300 + 512 = 420
    // wide, ending at 212, the square's left edge (512 - 300).
    Render::DrawRectXYWH(-bar, 0, bar - s + halfW, 768, 0.0f, 1.0f, 0.0f, 1.0f);
    Render::DrawRectXYWH(halfW + s, 0, bar - s + halfW, 768, 0.0f, 1.0f, 0.0f, 1.0f);
    Render::DrawRectXYWH(-bar, 0, 1440, halfH - s, 0.0f, 1.0f, 0.0f, 1.0f);
    Render::DrawRectXYWH(-bar, halfH + s, 1440, halfH - s, 0.0f, 1.0f, 0.0f, 1.0f);
    Render::PushAlpha(a);
    Render::DrawRectXYWH(-bar, 0, 1440, 768, 0.0f, 1.0f, 0.0f, 1.0f);
    Render::PopAlpha();
    Render::PopColor();
    device->EnableTexturing(true);
    EndWideScreenDraw();
}
