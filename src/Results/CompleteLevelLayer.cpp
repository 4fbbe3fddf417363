/*
 * Reads one sprite's timings, picture and two sets of key curves, then plays them with a small
 * state machine. StartPhase sets the state and a clock that begins below zero for the pause,
 * Update moves the clock and ends the phase, and Draw turns the clock into a progress value at
 * which all nine curves are read. Whether the appearing or the hiding curves and length apply
 * follows from the state alone.
 */
#include "Results/CompleteLevelLayer.h"

#include <algorithm>

#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/RequiredAttributes.h"

namespace {

// Indexed by Curve, so the order must match the enum; a swap would feed one channel's keys to
// another.
const char* const kCurveNames[CompleteLevelLayer::CurveCount] = {"splineX", "splineY", "xSize", "ySize", "angle",
                                                                  "a",       "r",       "g",     "b"};

// The curves of one phase element; a missing element or curve is added to
// `missing` and leaves its curves empty (they read 0).
void ReadCurves(const Core::XmlNode* phase, const char* phaseName, CompleteLevelLayer::Curves& curves,
                std::string& missing, const std::string& fileName)
{
    if (!phase) {
        // The first item opens the list and later ones get a comma, which gives for example: lacks
        // "AppearSplines/r", "HideSplines".
        missing += std::string(missing.empty() ? " \"" : ", \"") + phaseName + "\"";
        return;
    }
    for (int i = 0; i < CompleteLevelLayer::CurveCount; ++i) {
        GUI::KeySpline& curve = curves[std::size_t(i)];
        curve.clear();
        const Core::XmlNode* element = phase->first_node(kCurveNames[i]);
        if (!element) {
            missing += std::string(missing.empty() ? " \"" : ", \"") + phaseName + "/" + kCurveNames[i] + "\"";
            continue;
        }
        for (const Core::XmlNode* key = element->first_node("key"); key; key = key->next_sibling("key")) {
            RequiredAttributes attributes(key, fileName, std::string("a \"key\" of \"") + kCurveNames[i] + "\"");
            const float time = attributes.Float("time");
            curve.addKey(time, attributes.Float("initial"));
        }
        curve.CalculateGradient(false);
    }
}

// Clamped first because converting a float outside the byte's range is undefined; 300 gives 255
// and 254.9 gives 254.
unsigned char ColourByte(float value) { return static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f)); }

} // namespace

CompleteLevelLayer::CompleteLevelLayer(const Core::XmlNode* element, const std::string& fileName)
{
    {
        RequiredAttributes attributes(element, fileName, "a \"OneParticle\"");
        appearTime = attributes.Float("appearTime");
        hideTime = attributes.Float("hideTime");
        appearPause = attributes.Float("pauseAppear");
        hidePause = attributes.Float("pauseHide");
        const std::string textureId = attributes.String("textureId");
        if (!textureId.empty())
            texture = Core::ResourceManagerImpl::Instance().GetTexture(textureId);
    }
    std::string missing;
    ReadCurves(element ? element->first_node("AppearSplines") : nullptr, "AppearSplines", appearCurves, missing,
               fileName);
    ReadCurves(element ? element->first_node("HideSplines") : nullptr, "HideSplines", hideCurves, missing, fileName);
    if (!missing.empty())
        Core::LogError(fileName, "a \"OneParticle\" lacks" + missing + "; those curves read 0");
}

void CompleteLevelLayer::StartPhase(int phase)
{
    state = phase;
    // With a pause of 0.5 the clock starts at -0.5, and the curves begin to run when it reaches 0.
    if (phase == Appearing)
        time = -appearPause;
    else if (phase == Hiding)
        time = -hidePause;
}

void CompleteLevelLayer::Update(float dt)
{
    if (state == Appearing) {
        time += dt;
        if (time >= 0.0f && time > appearTime) {
            // Pinning the clock to the phase length keeps a shown sprite at the end of its curves,
            // however large the last step was.
            time = appearTime;
            state = Shown;
        }
    } else if (state == Hiding) {
        time += dt;
        if (time >= 0.0f && time > hideTime) {
            time = hideTime;
            state = Hidden;
        }
    }
}

float CompleteLevelLayer::Progress() const
{
    const bool hiding = state == Hiding || state == Hidden;
    const float length = hiding ? hideTime : appearTime;
    // During the hide pause the clock is negative, and holding it at 0 keeps the sprite at the
    // start of its hide curves. Appearing needs no such limit for drawing, as Draw skips that
    // pause.
    const float into = hiding ? std::max(time, 0.0f) : time;
    // A phase of no length shows its last look at once.
    return length > 0.0f ? into / length : 1.0f;
}

void CompleteLevelLayer::Draw()
{
    // A Hidden sprite is still drawn, at the end of its hide curves, so those must end at zero
    // alpha or size for it to vanish.
    if (state == Idle || (state == Appearing && time < 0.0f))
        return;
    const Curves& curves = CurrentCurves();
    const float t = Progress();
    auto value = [&](Curve curve) { return curves[std::size_t(curve)].getValue(t); };

    Render::PushColor(Color(ColourByte(value(Red)), ColourByte(value(Green)), ColourByte(value(Blue)),
                            ColourByte(value(Alpha))));
    const IRect picture = texture ? texture->GetBitmapRect() : IRect();
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(value(X), value(Y), 0.0f));
    Render::device->PushMatrix();
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), value(Angle));
    Render::device->Scale(value(XSize), value(YSize), 1.0f);
    // Puts the picture's middle on the origin, so that turning and scaling work about the centre;
    // a 64 by 32 picture shifts by -32 and -16.
    Render::device->Translate(math::Vector3(-float(picture.width) / 2.0f, -float(picture.height) / 2.0f, 0.0f));
    if (texture) {
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(0, 0));
    }
    Render::device->PopMatrix();
    Render::device->PopMatrix();
    Render::PopColor();
}

void CompleteLevelLayer::Reset()
{
    state = Idle;
    time = 0.0f;
}
