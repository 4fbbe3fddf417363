/*
 * Draws a clock face with hands that show the local time. The constructor chooses between pictures
 * and plain lines for the hands, and between the item's own picture and a separate one for the
 * dial. Each draw asks Angles for the current time, so no hand position is stored between frames.
 * The hands share one scaled and tilted frame, and the cap goes over them outside it.
 */
#include "ISpy/ISpyClock.h"

#include <string>
#include <vector>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/ISpyField.h"
#include "Platform/Time.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const math::Vector3 kYAxis(0.0f, 1.0f, 0.0f);
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);

} // namespace

ISpyClock::ISpyClock(const Core::XmlNode* picture, ISpyField* board)
    : ISpyPurchase(picture, board), localTime(&Platform::LocalTime)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    std::vector<std::string> missing;
    // Collects the names of absent attributes, so that one message at the end reports them
    // together.
    const auto required = [&](const char* name) {
        if (!Core::HasAttr(attributes, name))
            missing.push_back(name);
        return Core::GetFloatAttr(attributes, name);
    };

    if (Core::HasAttr(attributes, "center"))
        capTexture = Core::ResourceManagerImpl::Instance().GetTexture("#center");
    // Picture hands need all of "h", "m" and "s"; if one is absent, all three hands are drawn as
    // lines.
    drawnHands = !(Core::HasAttr(attributes, "h") && Core::HasAttr(attributes, "m") && Core::HasAttr(attributes, "s"));
    if (drawnHands || Core::HasAttr(attributes, "angle_y"))
        handLength = required("Radius");
    // The plane of the hands turns by the "Radius" value, as levels have it.
    if (Core::HasAttr(attributes, "angle_y"))
        tilt = handLength;
    if (!drawnHands && field) {
        hourTexture = field->GetItemTexture(Core::GetStringAttr(attributes, "h"));
        minuteTexture = field->GetItemTexture(Core::GetStringAttr(attributes, "m"));
        secondTexture = field->GetItemTexture(Core::GetStringAttr(attributes, "s"));
    }
    ownDial = !Core::HasAttr(attributes, "clock");
    if (!ownDial && field)
        dialTexture = field->GetItemTexture(Core::GetStringAttr(attributes, "clock"));
    const float tx = required("tx");
    const float ty = required("ty");
    handsCentre = FPoint(tx, ty);
    handReach = required("addY");
    handScale = Core::GetFloatAttrOr(attributes, "scale_strelki", 1.0f);

    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing)
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        Core::LogError("ISpyField", "the clock \"" + objectId + "\" has no " + names + ": 0 is taken");
    }
}

// Keeps the frame time and does not call the base class, so the findable item's flight does not
// run for a clock.
void ISpyClock::UpdateFlight(float dt) { frameTime = dt; }

ISpyClock::HandAngles ISpyClock::Angles() const
{
    const std::tm now = localTime ? localTime() : Platform::LocalTime();
    // Hours 13 to 23 become 1 to 11. Midnight stays 0 and noon 12, which point the same way, as
    // 360 degrees is a full turn.
    const int h12 = now.tm_hour > 12 ? now.tm_hour - 12 : now.tm_hour;
    HandAngles angles;
    // The hour hand creeps with the minutes: 15:30 gives (0.5 + 3) * 30 = 105 degrees, with the
    // minute hand at 180.
    angles.hour = (float(now.tm_min) / 60.0f + float(h12)) * 30.0f;
    angles.minute = float(now.tm_min) * 6.0f;
    angles.second = float(now.tm_sec) * 6.0f;
    return angles;
}

void ISpyClock::DrawTexture()
{
    if (ownDial)
        ISpyItem::DrawTexture();
    else if (dialTexture)
        dialTexture->Draw(0, 0);

    const HandAngles angles = Angles();
    Render::device->PushMatrix();
    Render::device->Translate(handsCentre.ToVector3());
    Render::device->ScaleUniform(handScale);
    Render::device->Rotate(kYAxis, tilt);
    // The order puts the second hand on top. The lengths matter just for line hands, as picture
    // hands take their size from the texture.
    const struct
    {
        const ItemTexturePtr& picture;
        float angle;
        float length;
    } hands[] = {{hourTexture, angles.hour, handLength - 3.0f},
                 {minuteTexture, angles.minute, handLength - 1.0f},
                 {secondTexture, angles.second, handLength}};
    for (const auto& hand : hands) {
        Render::device->PushMatrix();
        // A hand lies along positive y at angle 0, and the minus sign makes growing angles go
        // clockwise.
        Render::device->Rotate(kZAxis, -hand.angle);
        drawHand(hand.picture, hand.length);
        Render::device->PopMatrix();
    }
    Render::device->PopMatrix();

    if (capTexture) {
        // Drawn after the hands' matrix is popped, so handScale and tilt leave the cap alone.
        const IRect cap = capTexture->GetBitmapRect();
        Render::device->PushMatrix();
        Render::device->Translate(
            math::Vector3(handsCentre.x - float(cap.width / 2), handsCentre.y - float(cap.height / 2), 0.0f));
        capTexture->Draw(0, 0);
        Render::device->PopMatrix();
    }
}

void ISpyClock::drawHand(const ItemTexturePtr& picture, float length)
{
    if (!drawnHands) {
        if (!picture)
            return;
        const float w = float(picture->textureWidth()), h = float(picture->textureHeight());
        // handReach is how much of the picture lies behind the pivot: a picture 8 by 50 with a
        // reach of 10 spans -4 to 4 across and -10 to 40 along the hand.
        FRect position(-w / 2.0f, w / 2.0f, -handReach, h - handReach);
        FRect uv(0.0f, 1.0f, 0.0f, 1.0f);
        picture->Bind(0, 0);
        picture->ScaleUvRect(position, uv);
        Render::DrawRectFUV(-w / 2.0f, -handReach, w, h, uv);
        return;
    }
    // A dark line with a faint edge on either side.
    Render::device->EnableTexturing(false);
    Render::device->PushMatrix();
    // The line starts 4 units behind the pivot, so a length of 30 reaches from -4 to 26.
    Render::device->Translate(math::Vector3(0.0f, -4.0f, 0.0f));
    Render::PushColor(Color(0, 0, 0, 10));
    Render::DrawRectF(1.0f, 0.0f, 1.0f, length - 1.0f);
    Render::DrawRectF(-1.0f, 0.0f, 1.0f, length - 1.0f);
    Render::PopColor();
    Render::PushColor(Color(0, 0, 0, 100));
    Render::DrawRectF(0.0f, 0.0f, 1.0f, length);
    Render::PopColor();
    Render::device->PopMatrix();
    // Texturing must be back on before returning, since the cap and later pictures need it.
    Render::device->EnableTexturing(true);
}
