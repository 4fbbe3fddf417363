/*
 * Sets an icon up from its element and draws it according to the state and progress kept in the
 * effect base. Init reads the picture, the timing and the optional curves and leaves the icon
 * idle. Draw then shows nothing while idle, a scaled and faded picture while playing, and the
 * plain picture once shown.
 */
#include "Results/Icon.h"

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Results/StatElementReader.h"
#include "math/MathUtils.h"

namespace {

const int kNormalBlend = 0;
const int kAdditiveBlend = 2;

} // namespace

void Icon::Init(const Core::XmlNode* element)
{
    StatEffect::Init(element);
    StatElementReader reader(element);
    texture = reader.RequiredTexture("texId");
    useAdd = reader.RequiredBool("useAdd");
    ReadTiming(reader);
    const Core::XmlNode* position = reader.Child("Pos");
    leftAligned = !(position && Core::GetStringAttr(position, "align") == "center");
    // Emptied first, so that an element without "SplineSize" does not keep the curves of an
    // earlier Init.
    sizeCurve.clear();
    alphaCurve.clear();
    if (reader.Child("SplineSize")) {
        reader.ReadCurve("SplineSize", sizeCurve);
        reader.ReadCurve("SplineAlpha", alphaCurve);
    }
    progress = 0.0f;
    state = Idle;
}

void Icon::Draw()
{
    if (state == Idle || !texture)
        return;
    const IRect picture = texture->GetBitmapRect();
    const IPoint c(picture.width / 2, picture.height / 2);
    Render::device->PushMatrix();
    // Applies to both states below: a picture 64 wide with pos.x 200 covers 168 to 232, so it does
    // not jump when playing turns into shown.
    if (!leftAligned)
        Render::device->Translate(math::Vector3(float(-c.x), 0.0f, 0.0f));
    if (state == Playing && progress >= 0.0f) {
        const float alpha = math::clamp(0.0f, 1.0f, alphaCurve.getValue(progress));
        const float size = sizeCurve.getValue(progress);
        Render::device->Translate(math::Vector3(float(pos.x + c.x), float(pos.y + c.y), 0.0f));
        Render::device->ScaleUniform(size);
        Render::PushAlpha(alpha);
        // Drawn about its centre, so that it grows from there.
        texture->DrawAt(IPoint(-c.x, -c.y));
        if (useAdd) {
            Render::device->SetBlendMode(kAdditiveBlend);
            // The sine is 0 at progress 0 and 1, so the flash starts and ends unseen.
            Render::PushAlpha(math::Sin(math::Pi * progress));
            texture->DrawAt(IPoint(-c.x, -c.y));
            Render::PopAlpha();
            Render::device->SetBlendMode(kNormalBlend);
        }
        Render::PopAlpha();
    } else if (state == Shown) {
        texture->DrawAt(pos);
    }
    Render::device->PopMatrix();
}
