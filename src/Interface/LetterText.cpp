/*
 * Animates a text by sampling six curves at one shared time. InitCurves clears and refills the
 * curves for a kind, from the built-in tables or, for kind 15, through readLevelComplete. Update
 * moves time forward, and Draw reads the curves at that time to set alpha, scale, angle and drift,
 * printing the shadow first and the text over it. Random keys are drawn while the curves are
 * filled, so the motion stays the same from frame to frame, and a copied text moves like its
 * source.
 */
#include "Interface/LetterText.h"

#include <initializer_list>

#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

using Curve = SceneGraph::SplinePath<float>;

// A fixed key, or one drawn at random once, when the curves are built.
struct Key
{
    // Not explicit, so that plain numbers in the key lists below turn into fixed keys by
    // themselves.
    Key(float value) : low(value), high(value) {}
    Key(float a, float b, bool) : low(a), high(b), random(true) {}
    float low, high;
    bool random = false;
};
// The bool merely selects the random constructor; its value is not read.
Key R(float a, float b) { return Key(a, b, true); }

// Appends to what the curve already holds, so InitCurves has to clear it first. A random key
// becomes a plain number here.
void Fill(Curve& curve, std::initializer_list<Key> keys)
{
    for (const Key& k : keys)
        curve.addKey(k.random ? RandomFloatBetween(k.low, k.high) : k.low);
}

// A curve without keys stands at its neutral value.
float At(const Curve& curve, float t, float neutral)
{
    return curve.keys().empty() ? neutral : curve.getGlobalFrame(t);
}

// Truncated and held to 0..255; the float is held first, so that a huge or
// infinite value cannot overflow the int.
int Byte(float value)
{
    // Written as a negated test so that a NaN, which fails every comparison, also gives 0 instead
    // of reaching the int conversion. An input of 127.5 gives 127.
    if (!(value > 0.0f))
        return 0;
    return int(math::clamp(0.0f, 255.0f, value));
}

} // namespace

LetterText::LetterText(const std::string& text_, IPoint position_, IPoint textOffset_, float time_, float speed_,
                       Render::Texture* picture_, int pictureWidth, int pictureHeight, float, float, float, float)
    : position(position_), text(text_), picture(picture_), textOffset(textOffset_), time(time_), speed(speed_)
{
    if (picture) {
        picture->SetFilter(1);
        // Half the size is taken off each way: a 100 by 40 picture at offset (0, 0) gets the
        // corner (-50, -20).
        pictureRect = IRect(textOffset.x - pictureWidth / 2, textOffset.y - pictureHeight / 2, pictureWidth,
                            pictureHeight);
    }
    InitCurves(1);
}

void LetterText::InitCurves(int kind)
{
    // A kind outside 1 to 15 is stored as well, although its curves stay empty.
    curveKind = kind;
    for (Curve* c : {&sizeCurve, &alphaCurve, &angleCurve, &kxCurve, &dxCurve, &dyCurve})
        c->Clear();
    // Columns: size, alpha, stretch, angle, x drift, y drift.
    switch (kind) {
    case 1:
        Fill(sizeCurve, {0.5f, 1, 1, 1, 0.5f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 0});
        Fill(kxCurve, {1, 1});
        break;
    case 2:
        Fill(sizeCurve, {1.3f, 1.3f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 0});
        Fill(kxCurve, {1.2f, 1, 1.01f, 1, 1.2f});
        break;
    case 3:
        Fill(sizeCurve, {1, 1.1f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 0});
        Fill(kxCurve, {0.7f, 1, 1, 1, 1, 1.5f});
        break;
    case 4:
        Fill(sizeCurve, {0.7f, 1, 1, 1.1f, 0.5f});
        Fill(alphaCurve, {0, 1, 1, 1, 0});
        Fill(kxCurve, {1, 1});
        break;
    case 5:
        Fill(sizeCurve, {2.3f, 1, 1.02f, 1.04f, 1.06f, 1.08f, 1.1f, 0.4f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 1, 1, 1, 0});
        Fill(kxCurve, {1, 1});
        // The random first and last keys let each text come in and leave at an angle of its own,
        // while the keys between hold it nearly level.
        Fill(angleCurve, {R(-80, 80), 5, 0, 0, 0, 0, -5, R(-20, 20)});
        break;
    case 6:
        Fill(sizeCurve, {1.5f, 1, 1.02f, 1.03f, 1.5f});
        Fill(alphaCurve, {0, 1, 1, 1, 0});
        Fill(kxCurve, {1.3f, 1, 1, 1, 1.3f});
        break;
    case 7:
        Fill(sizeCurve, {1, 1.3f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 1, 0});
        Fill(kxCurve, {1.3f, 1, 1, 1, 1.3f});
        break;
    case 8:
        Fill(sizeCurve, {0, 1, 1, 1.1f, 2, 5});
        Fill(alphaCurve, {0, 1, 1, 1, 0});
        Fill(kxCurve, {1, 1});
        break;
    case 9:
        Fill(sizeCurve, {0.75f, 1, 1, 1, 1, 1, 0.8f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 1, 0});
        Fill(kxCurve, {0.7f, 1.1f, 1, 1, 1, 1, 1.5f});
        Fill(angleCurve, {20, 0, 0, 0, 0, 0, R(-100, 100)});
        // The zeros keep the text in place until the last key, which throws it up to 250 to either
        // side; the y drift below is drawn separately, so the direction varies.
        Fill(dxCurve, {0, 0, 0, 0, 0, 0, R(-250, 250)});
        Fill(dyCurve, {0, 0, 0, 0, 0, 0, R(-250, 250)});
        break;
    case 10:
        Fill(sizeCurve, {0, 0.95f, 0.9f, 0.95f, 1, 0.45f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 0});
        Fill(kxCurve, {0.3f, 1, 1, 1, 1, 1});
        Fill(dyCurve, {0, 12});
        break;
    case 11:
        Fill(sizeCurve, {0.5f, 1.05f, 1, 1.1f, 0.5f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 1, 0});
        Fill(kxCurve, {1, 1});
        break;
    case 12:
        Fill(sizeCurve, {3, 1, 1, 1, 1.1f, 0.5f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 0});
        Fill(kxCurve, {1, 1});
        break;
    case 13:
        Fill(sizeCurve, {0, 1, 1, 1, 1.1f, 0.5f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 0});
        Fill(kxCurve, {1, 1});
        break;
    case 14:
        Fill(sizeCurve, {1, 1, 1.02f, 1.04f, 1.06f});
        Fill(alphaCurve, {0, 1, 1, 1, 1, 0});
        Fill(kxCurve, {1.3f, 1, 1.02f, 1, 1.02f, 1, 1.3f});
        break;
    case 15:
        // Without the file or its root element the curves stay empty, and Draw falls back on the
        // neutral values.
        readLevelComplete();
        break;
    default:
        break;
    }
    // Kinds 1 to 14 keep angle and drift still with two zero keys.
    if (kind >= 1 && kind <= 14) {
        // Filling just the empty ones preserves the angle keys of kinds 5 and 9 and the drift keys
        // of kinds 9 and 10.
        for (Curve* c : {&angleCurve, &dxCurve, &dyCurve})
            if (c->keys().empty())
                Fill(*c, {0, 0});
    }
    // Has to come after the last key is added, since the gradients are worked out from the keys.
    // Kind 15 passes through here too.
    for (Curve* c : {&sizeCurve, &alphaCurve, &kxCurve, &angleCurve, &dxCurve, &dyCurve})
        c->CalculateGradient(false);
}

void LetterText::readLevelComplete()
{
    Core::XmlDocument document;
    if (!document.LoadFile("LevelComplete.xml"))
        return;
    const TiXmlElement* root = document.FirstChildElement("LevelComplete");
    if (!root) {
        Core::LogError("LevelComplete.xml has no \"LevelComplete\" element: the text stands still");
        return;
    }
    // Gives false and leaves the value alone when the attribute is missing, so the caller drops
    // that one key and reads on.
    auto attribute = [](const TiXmlElement* e, const char* name, float& value) {
        const char* text = e->Attribute(name);
        if (!text) {
            Core::LogError(std::string("LevelComplete.xml: \"") + e->Value() + "\" without \"" + name +
                           "\" is skipped");
            return false;
        }
        value = Core::StrToFloat(text);
        return true;
    };
    struct Fixed
    {
        const char* element;
        Curve* curve;
    };
    for (const Fixed& f : {Fixed{"SizeX", &sizeCurve}, Fixed{"Alpha", &alphaCurve}, Fixed{"Kx", &kxCurve}}) {
        for (const TiXmlElement* e = root->FirstChildElement(f.element); e; e = e->NextSiblingElement(f.element)) {
            float key = 0.0f;
            if (attribute(e, "key", key))
                f.curve->addKey(key);
        }
    }
    // A single number spans a range around zero: a key of 30 draws an angle between -30 and 30.
    for (const TiXmlElement* e = root->FirstChildElement("Angle"); e; e = e->NextSiblingElement("Angle")) {
        float v = 0.0f;
        if (attribute(e, "key", v))
            angleCurve.addKey(RandomFloatBetween(-v, v));
    }
    for (const Fixed& f : {Fixed{"Dx", &dxCurve}, Fixed{"Dy", &dyCurve}}) {
        for (const TiXmlElement* e = root->FirstChildElement(f.element); e; e = e->NextSiblingElement(f.element)) {
            float low = 0.0f, high = 0.0f;
            // Both bounds are required. When "keyMin" is missing, "keyMax" is not looked at, so
            // one message is logged for the element.
            if (attribute(e, "keyMin", low) && attribute(e, "keyMax", high))
                f.curve->addKey(RandomFloatBetween(low, high));
        }
    }
}

void LetterText::Update(float dt)
{
    // Speed does not touch the delay: from -2 at speed 0.5 the text waits two seconds and then
    // takes two more for its show.
    if (time < 0.0f)
        time += dt;
    else
        time += dt * speed;
}

void LetterText::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    // Hides the text during its delay and after its end, so an owner may call Draw at any time.
    if (!device || time < 0.0f || time > 1.0f)
        return;
    const int a = Byte(At(alphaCurve, time, 1.0f) * 255.0f);
    const float s = At(sizeCurve, time, 1.0f);
    const float k = At(kxCurve, time, 1.0f);
    const float angle = At(angleCurve, time, 0.0f);
    const float dx = At(dxCurve, time, 0.0f);
    const float dy = At(dyCurve, time, 0.0f);
    // The stretch widens and flattens the text together.
    const float sx = (k - 1.0f) / 2.0f + 1.0f;
    // The reciprocal keeps the area unchanged: a stretch of 1.2 gives sx 1.1 and sy about 0.91.
    const float sy = 1.0f / sx;
    const math::Vector3 zAxis(0.0f, 0.0f, 1.0f);

    device->SetMatrixMode(1);
    device->PushMatrix();
    if (!noShadow) {
        // Larger, right of and below the text, and fainter the larger it is.
        device->PushMatrix();
        // At size 1 the shadow lies 6 units to the right and 6 below; at size 2 it is 7.5 each
        // way.
        device->Translate(math::Vector3(dx + (s + 3.0f) * 1.5f, dy - (s + 3.0f) * 1.5f, 0.0f));
        device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
        device->Scale(1.2f * s * sx, 1.2f * s * sy, 1.0f);
        device->Rotate(zAxis, angle);
        Render::SetCurrentFontMode2(font);
        // At full alpha and size 1 this is 255 / 2.4, so 106; at size 5 it is 255 / 8.4, so 30.
        Render::PushColor(Color(0, 0, 0, Byte(float(a) / (1.5f * s + 0.9f))));
        Render::PrintString(textOffset, text, 1.0f, 2, true, false);
        Render::PopColor();
        device->PopMatrix();
    }
    // Position and drift go into the matrix, while textOffset is passed to the print and is
    // therefore scaled and turned along with the text.
    device->Translate(math::Vector3(float(position.x) + dx, float(position.y) + dy, 0.0f));
    device->Scale(s * sx, s * sy, 1.0f);
    device->Rotate(zAxis, angle);
    Render::PushColor(Color(255, 255, 255, a));
    Render::SetCurrentFont(font);
    Render::PrintString(textOffset, text, 1.0f, align, true, false);
    Render::PopColor();
    device->PopMatrix();
}
