/*
 * Scatters dots over the opaque pixels of a mask and draws them additively, swaying, turning and
 * flickering. The constructor must fetch both textures before it places the motes, because place()
 * tests the mask. Update moves each mote through its phase and calls place() again at the end of a
 * life, so first placing and rebirth share one path. DrawTexture works out sway, colour and alpha
 * afresh from the clock, the phase and the mote's index.
 */
#include "ISpy/DustInLight.h"

#include <cmath>

#include "Core/Log.h"
#include "ISpy/ISpyField.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const int kNormalBlend = 0;
const int kAdditiveBlend = 2;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
// Motes are scattered over the board's picture area.
const float kAreaWidth = 820.0f;
const float kAreaHeight = 800.0f;
// A mask whose opaque part is this hard to hit is taken as having none:
// placing gives up instead of looping for ever.
const int kPlacingTries = 2000;

} // namespace

DustInLight::DustInLight(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    maskName = Core::GetStringAttrOr(attributes, "Mask", "LightMask1");
    const int count = Core::GetIntAttrOr(attributes, "N", 50);
    const std::string dot = Core::GetStringAttrOr(attributes, "Dot", "DustLight");
    if (Core::HasAttr(attributes, "scaleMin") && Core::HasAttr(attributes, "scaleMax")) {
        scaleMin = Core::GetFloatAttr(attributes, "scaleMin");
        scaleMax = Core::GetFloatAttr(attributes, "scaleMax");
    }
    if (field) {
        moteTexture = field->GetItemTexture(dot);
        maskTexture = field->GetItemTexture(maskName);
    }
    for (int i = 0; i < count; ++i) {
        Mote mote;
        if (!place(mote))
            break;
        // place() leaves the phase at 0, so the random start has to follow it; otherwise the motes
        // would begin their first fade together.
        mote.phase = RandomFloatBelow(1.0f);
        motes.push_back(mote);
    }
}

bool DustInLight::place(Mote& mote)
{
    // A failure is final: later calls return here at once, so the error is logged once and the
    // remaining motes go as their lives end.
    if (maskEmpty)
        return false;
    for (int attempt = 0; attempt < kPlacingTries && maskTexture; ++attempt) {
        mote.x = RandomFloatBelow(kAreaWidth);
        mote.y = RandomFloatBelow(kAreaHeight);
        mote.phase = 0.0f;
        // The upper bound is itself drawn from 0.87 to 0.92, so a life lasts at least about 1 /
        // 0.92 = 1.09 s, and far longer when the speed comes out near 0.
        mote.speed = RandomFloatBelow(0.87f + RandomFloatBelow(0.05f));
        // The range from the data counts only if both ends exceed 0.01; the default zeros select
        // 0.3 to 0.5.
        mote.size = scaleMin > 0.01f && scaleMax > 0.01f ? RandomFloatBetween(scaleMin, scaleMax)
                                                          : RandomFloatBetween(0.3f, 0.5f);
        mote.peakAlpha = RandomBetween(70, 100);
        mote.startAngle = RandomFloatBelow(360.0f);
        mote.endAngle = mote.startAngle + RandomFloatBetween(-30.0f, 30.0f);
        if (!maskTexture->IsTransparent(int(mote.x), int(mote.y)))
            return true;
    }
    maskEmpty = true;
    Core::LogError("ISpyField", "the mask \"" + maskName + "\" of the picture \"" + objectId +
                                    "\" has no opaque pixel where motes may go: its motes are left out");
    return false;
}

void DustInLight::OnMouseMove(const IPoint&) {}

void DustInLight::Update(float dt)
{
    clock += dt;
    for (auto it = motes.begin(); it != motes.end();) {
        it->phase += dt * it->speed;
        // A successful place() has reset the phase to 0. After an erase the iterator already
        // points at the next mote, so the increment must be skipped.
        if (it->phase >= 1.0f && !place(*it)) {
            it = motes.erase(it);
            continue;
        }
        ++it;
    }
}

void DustInLight::DrawTexture()
{
    if (!moteTexture)
        return;
    Render::device->SetMatrixMode(Render::RenderDeviceInterface::kWorldMatrixMode);
    moteTexture->Bind(0, 0);
    Render::device->SetBlendMode(kAdditiveBlend);
    Render::device->PushMatrix();
    // The motes are placed in board coordinates.
    Render::device->Translate(math::Vector3(-float(topLeft.x), -float(topLeft.y), 0.0f));
    const float t = clock;
    const IRect image = moteTexture->GetBitmapRect();
    for (std::size_t index = 0; index < motes.size(); ++index) {
        const Mote& m = motes[index];
        // The index offsets the waves, so neighbouring motes do not sway or flicker in step.
        const float i = float(index);
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(m.x + 3.0f * std::sin(0.4f * t + i + m.phase),
                                                m.y + 3.0f * std::cos(0.7f * t + i + m.phase), 0.0f));
        // The constants multiply to 0.685, so a size of 0.4 draws the dot at about 0.27 of its
        // picture size.
        Render::device->ScaleUniform(m.size * 137.0f / 800.0f * 4.0f);
        Render::device->Rotate(kZAxis, math::Lerp(m.startAngle, m.endAngle, m.phase));
        // The cosine factor is 0 at phase 0 and 1 and peaks at 0.5, which hides the jump to a new
        // place. The sine flickers between about 0.90 and 1.00, so a peakAlpha of 100 reaches
        // roughly 90 to 100 in mid-life.
        const float life = (0.049f * std::sin(1000.0f * m.phase + i + t) + 0.95f) *
                           (0.5f - 0.5f * std::cos(math::TwoPi * m.phase));
        Render::PushColor(Color(math::LerpInt(232, 255, std::sin(t - 3.0f * i + 3.0f)),
                                math::LerpInt(232, 255, std::sin(1.1f * t - 4.0f * i + 5.0f)),
                                math::LerpInt(128, 255, std::sin(1.2f * t - 5.0f * i + 9.0f)),
                                math::LerpInt(0, m.peakAlpha, life)));
        // Centring the picture on the origin makes it scale and turn about the mote's own
        // position.
        moteTexture->Draw(-image.width / 2, -image.height / 2);
        Render::PopColor();
        Render::device->PopMatrix();
    }
    Render::device->PopMatrix();
    Render::device->SetBlendMode(kNormalBlend);
}
