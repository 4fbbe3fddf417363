/*
 * Loads the word, its glints and an optional scale curve, then animates them in two phases. During
 * the appear the base layer runs the pause and the clock while this class advances its own alpha
 * and scale; once the layer is normal, the glints' timers advance instead. Both draw steps start
 * from the layer's x and y and carry one matrix from glint to glint, so the order of the list
 * decides where each glint stands.
 */
#include "Screens/LogoDrevin.h"

#include <algorithm>

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LogoSettingsReader.h"

LogoDrevin::LogoDrevin(MainMenuLogo* owner) : LogoLayer(owner) {}

void LogoDrevin::Load(const Core::XmlNode* element)
{
    LogoSettingsReader reader(element, Where(element));
    LoadBase(reader, true);
    blicks.clear();
    scaleCurve.clear();
    if (element) {
        for (const Core::XmlNode* node = element->first_node("Blick"); node; node = node->next_sibling("Blick")) {
            LogoSettingsReader glint(node, reader.where() + " > \"Blick\"");
            auto blick = std::make_shared<Blick>();
            blick->texture = glint.Texture("textureId");
            blick->position = glint.Point();
            blick->pause = glint.Float("blickPause");
            blicks.push_back(blick);
        }
        if (const Core::XmlNode* curve = element->first_node("ScaleSpline")) {
            for (const Core::XmlNode* node = curve->first_node("key"); node; node = node->next_sibling("key")) {
                LogoSettingsReader key(node, reader.where() + " > \"ScaleSpline\" > \"key\"");
                // Read into a local first so that a key lacking both attributes reports "time"
                // before "x"; the order of evaluating call arguments is not fixed.
                const float time = key.Float("time");
                scaleCurve.addKey(time, key.Float("x"));
            }
            scaleCurve.CalculateGradient(false);
        }
    }
    scale = 0.3f;
    scaleTime = 0.0f;
    // Copied from appearTime, so LoadBase has to run before this.
    scaleDuration = appearTime;
    alpha = 0.01f;
}

void LogoDrevin::UpdateAppear(float dt)
{
    LogoLayer::UpdateAppear(dt);
    // Still pausing, or the pause was just refilled by the turn to normal.
    if (pauseLeft > 0.0f)
        return;
    // From 0.01 at 4 per second the word is opaque after about a quarter of a second, whatever
    // appearTime is.
    if (alpha < 1.0f)
        alpha = std::min(1.0f, alpha + 4.0f * dt);
    // The cap keeps the share passed to the curve at 1 or below: with an appearTime of 2, half a
    // second in gives 0.25.
    scaleTime = std::min(scaleTime + dt, scaleDuration);
    // A word without a curve grows to its own size at once; an appear of no
    // length stands at the curve's end.
    if (scaleCurve.keyCount() == 0)
        scale = 1.0f;
    else
        scale = scaleCurve.getValue(scaleDuration > 0.0f ? scaleTime / scaleDuration : 1.0f);
}

void LogoDrevin::UpdateNormal(float dt)
{
    for (const std::shared_ptr<Blick>& blick : blicks) {
        // The pause keeps falling below zero during the sweep, which holds the branch open until
        // elapsed reaches duration. Then 10 seconds of rest follow, so with a duration of 2 the
        // sweeps start about 12 seconds apart.
        blick->pause -= dt;
        if (blick->pause < 0.0f) {
            blick->elapsed += dt;
            if (blick->duration <= blick->elapsed) {
                blick->pause = 10.0f;
                blick->elapsed = 0.0f;
            }
        }
    }
}

void LogoDrevin::DrawAppear()
{
    Render::PushAlpha(alpha);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(x), float(y), 0.0f));
    if (texture) {
        const IRect size = texture->GetBitmapRect();
        const math::Vector3 centre(float(size.width) / 2.0f, float(size.height) / 2.0f, 0.0f);
        // Scales about the picture's centre instead of its origin: at scale 0.3 a picture 200 wide
        // has its left edge at 100 - 30 = 70. The matrix stays scaled, so the glints shrink with
        // the word.
        Render::device->Translate(centre);
        Render::device->ScaleUniform(scale);
        Render::device->Translate(math::Vector3(-centre.x, -centre.y, 0.0f));
    }
    DrawPicture();
    // Each glint stands where the one before it stood, plus its own position.
    for (const std::shared_ptr<Blick>& blick : blicks) {
        Render::device->Translate(blick->position.ToVector3());
        if (blick->texture) {
            blick->texture->Bind(0, 0);
            blick->texture->DrawAt(IPoint(0, 0));
        }
    }
    Render::device->PopMatrix();
    Render::PopAlpha();
}

void LogoDrevin::DrawNormal()
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(x), float(y), 0.0f));
    DrawPicture();
    for (const std::shared_ptr<Blick>& blick : blicks) {
        // The same running sum as in DrawAppear, so a glint keeps its place when the layer turns
        // normal.
        Render::device->Translate(blick->position.ToVector3());
        if (blick->texture)
            Render::DrawTextureBlick(*blick->texture, 5, 5, 4.0f, blick->elapsed / blick->duration, 200, 255, 255,
                                     255, true);
    }
    Render::device->PopMatrix();
}
