/*
 * Adds the upward reveal and the click effects to the still picture it derives from. While the
 * object is being bought, the base's Update calls UpdateBuying, which hands over to RunAppearing,
 * and the base's Draw calls DrawAppearing, which turns buyProgress into a visible height. A click
 * goes from MouseDown through ClickOnPicture to the emitter, whose effects gather in clickEffects
 * and are drawn last.
 */
#include "Scene/GardenStandartObject.h"

#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "Scene/ObjectPicture.h"

namespace {

// Height in units of the soft upper edge of the reveal.
const float kRevealEdge = 10.0f;

} // namespace

GardenStandartObject::GardenStandartObject(const Core::XmlNode* element, const std::string& name_)
    : GardenStaticTexture(element, name_)
{
    std::string text;
    Core::ReadXmlAttribute(element, "effName", effectName);
    if (Core::ReadXmlAttribute(element, "local_time_scale", text))
        localTimeScale = Core::StrToFloat(text);
    clickEmitter.Load(element, "EffOnClick");
}

GardenStandartObject::~GardenStandartObject() = default;

void GardenStandartObject::Draw()
{
    GardenStaticTexture::Draw();
    clickEffects.DrawAll();
}

void GardenStandartObject::DrawAppearing()
{
    if (buyCountdown > 0.0f || buyProgress >= 1.0f || !texture)
        return;
    // With a scale of 2 and a progress of 0.3 the reveal reaches 0.6 of the height; from a
    // progress of 0.5 on it is capped at 1 and the picture stays whole.
    const float scaled = localTimeScale * buyProgress;
    const float fraction = scaled <= 1.0f ? scaled : 1.0f;
    Scene::DrawInFrame(*this, [&] { Render::DrawTextureProgressVertical(*texture, 0.0f, 0.0f, fraction, kRevealEdge); });
}

void GardenStandartObject::Update(float dt)
{
    GardenStaticTexture::Update(dt);
    clickEmitter.AddTime(dt);
}

void GardenStandartObject::UpdateBuying(float dt)
{
    RunAppearing(dt);
}

bool GardenStandartObject::ClickOnPicture(const IPoint& point) const
{
    if (!texture)
        return false;
    const IRect size = texture->GetTextureRect();
    // The bounds are tested first, so the transparency test sees only offsets inside the picture.
    return x <= point.x && point.x < x + size.width && y <= point.y && point.y < y + size.height &&
           !texture->IsTransparent(static_cast<int>(point.x - x), static_cast<int>(point.y - y));
}

bool GardenStandartObject::MouseDown(const IPoint& point)
{
    GardenObject::MouseDown(point);
    if (ClickOnPicture(point))
        clickEmitter.Emit(clickEffects, point);
    return false;
}

void GardenStandartObject::SaveSettings(TiXmlElement* element) const
{
    // Goes past GardenStaticTexture's version, which would write "alphaAura".
    GardenObject::SaveSettings(element);
    WriteOrClearAttribute(*element, "effName", !effectName.empty(), effectName);
    // A scale of 1 is cleared rather than written, since a missing key reads back as 1.
    WriteOrClearAttribute(*element, "local_time_scale", localTimeScale != 1.0f,
                          Core::FloatToStreamString(localTimeScale));
    element->SetAttribute("texID", textureId);
    // No "alphaAura": a saved standard object reads back with the full aura.
    Scene::SaveAura(*this, element, false, auraAlpha);
    clickEmitter.Save(element);
}
