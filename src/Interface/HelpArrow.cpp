/*
 * Reads an arrow from XML and draws it by stacking moves, turns and mirrors on the device matrix
 * instead of computing corner points. Draw checks the device and the four pictures, saves the
 * matrix, and hands over to the straight or the bent variant, which leaves the matrix changed for
 * Draw to restore. Each step works in the axes left by the steps before it, so their order
 * matters. The small helpers use the device unchecked and rely on Draw's test.
 */
#include "Interface/HelpArrow.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);

void Move(float x, float y) { Render::device->Translate(math::Vector3(x, y, 0.0f)); }
void Turn(float degrees) { Render::device->Rotate(kZAxis, degrees); }
void Stretch(float x, float y) { Render::device->Scale(x, y, 1.0f); }

// Turns about the middle of a w x h picture standing at the origin.
void TurnAbout(float w, float h, float degrees)
{
    // The first move puts the origin on the middle and the last one takes it back along the turned
    // axes, so the middle stays put: (10, 5) for a picture of 20 x 10.
    Move(w / 2.0f, h / 2.0f);
    Turn(degrees);
    Move(-w / 2.0f, -h / 2.0f);
}

void Stretched(Render::Texture* picture, float x, float y, float w, float h)
{
    // Fractions are cut toward zero: a length of 37.8 is drawn as 37.
    picture->DrawInRect(IPoint(0, 0), IRect(int(x), int(y), int(w), int(h)));
}

} // namespace

HelpArrow::HelpArrow()
{
    auto& resources = Core::ResourceManagerImpl::Instance();
    // The order ties each member to its picture's number: shaft 1, corner 2, head 3, tail 4.
    Render::Texture** pictures[] = {&shaft, &corner, &head, &tail};
    for (int i = 0; i < 4; ++i) {
        *pictures[i] = resources.GetTexture("#HelpArrow" + std::to_string(i + 1));
        (*pictures[i])->SetAddressMode(1);
    }
}

std::optional<HelpArrow> HelpArrow::FromXml(const Core::XmlNode* element, const std::string& where)
{
    std::string value;
    if (!Core::ReadXmlAttribute(element, "lenght1", value)) {
        Core::LogError(where + ": an \"arrow\" without \"lenght1\" is left out");
        return std::nullopt;
    }
    HelpArrow arrow;
    arrow.lenght1 = Core::StrToFloat(value);
    arrow.kind = kStraight;
    if (Core::ReadXmlAttribute(element, "lenght2", value)) {
        arrow.lenght2 = Core::StrToFloat(value);
        arrow.kind = kBent;
    }
    // The text is not checked against the kind: with a direction the drawing method does not know,
    // no placing step runs and the arrow starts at the box's origin.
    Core::ReadXmlAttribute(element, "direction", arrow.direction);
    // Only drawStraight applies the two offsets; drawBent does not use them.
    if (Core::ReadXmlAttribute(element, "xOffset", value))
        arrow.xOffset = Core::StrToFloat(value);
    if (Core::ReadXmlAttribute(element, "yOffset", value))
        arrow.yOffset = Core::StrToFloat(value);
    return arrow;
}

void HelpArrow::Draw(float top, float bottom, float right, float left) const
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !shaft || !corner || !head || !tail)
        return;
    device->PushMatrix();
    if (kind == kBent)
        drawBent(top, bottom, right);
    else
        drawStraight(top, bottom, right, left);
    device->PopMatrix();
}

void HelpArrow::drawStraight(float top, float bottom, float right, float left) const
{
    const IRect shaftSize = shaft->GetTextureRect();
    const float sw = float(shaftSize.width);
    const float sh = float(shaftSize.height);
    const int halfShaft = int(sw) / 2;
    const float midX = float(int(right - left) / 2 - halfShaft);
    const float midY = float(int(top - bottom) / 2 - halfShaft);
    // Each case moves to its side of the box and sets the axes so that the arrow's own y points
    // outwards. "down" is a mirror rather than a half turn, so x keeps its sense.
    if (direction == "up") {
        Move(midX + xOffset, top + yOffset);
    } else if (direction == "down") {
        Move(midX + xOffset, yOffset);
        Stretch(1.0f, -1.0f);
    } else if (direction == "left") {
        Move(xOffset, midY + yOffset);
        Turn(90.0f);
    } else if (direction == "right") {
        Move((right - left) + xOffset, (top - bottom) / 2.0f + yOffset + sh / 2.0f);
        Turn(-90.0f);
    }
    // The pictures lie along x; the arrow leaves the box along y.
    TurnAbout(sw, sh, 90.0f);
    Stretched(shaft, 0.0f, 0.0f, lenght1, sh);
    tail->DrawAt(IPoint(-tail->GetTextureRect().width, 0));
    // The half turn about the same middle makes the head face outwards and sends the shaft's far
    // end from lenght1 to sw - lenght1. With a 30 x 30 shaft picture and a length of 100 that end
    // lies at -70, and the head covers -85 to -55, centred on it.
    TurnAbout(sw, sh, -180.0f);
    Stretched(head, sh / 2.0f - lenght1, 0.0f, sw, sh);
}

void HelpArrow::drawBent(float top, float bottom, float right) const
{
    const IRect cornerSize = corner->GetBitmapRect();
    const float cw = float(cornerSize.width);
    const float ch = float(cornerSize.height);
    const float half = (top - bottom) / 2.0f;
    const float midY = half - float(shaft->GetBitmapRect().height / 2);
    // The arrows ending up are those ending down, mirrored about the box's
    // middle height.
    if (direction == "right-up") {
        // Only y is flipped, so the two x moves cancel out. With a box from 0 to 100, half is 50
        // and a point at y 20 lands at 80.
        Move(right, half);
        Stretch(1.0f, -1.0f);
        Move(-right, -half);
    } else if (direction == "left-up") {
        Move(0.0f, half);
        Stretch(1.0f, -1.0f);
        Move(0.0f, -half);
    }
    // From here on the arrow is drawn as if it left the right side; for the left side x is
    // mirrored, so growing x runs away from the box.
    if (direction == "right-down" || direction == "right-up") {
        Move(right, midY);
    } else if (direction == "left-down" || direction == "left-up") {
        Move(0.0f, midY);
        Stretch(-1.0f, 1.0f);
    }
    Stretched(shaft, 0.0f, 0.0f, float(int(lenght1)), float(corner->GetTextureRect().height));
    tail->DrawAt(IPoint(-tail->GetTextureRect().width, 0));

    // The corner is turned about its own middle at the end of the first shaft. In the turned axes
    // the 3 points back: with lenght1 50 and a corner 20 wide it covers 47 to 67. The extra push
    // keeps this turn away from the second shaft.
    Render::device->PushMatrix();
    Move(cw / 2.0f + lenght1, ch / 2.0f);
    Turn(180.0f);
    Move(-cw / 2.0f, -ch / 2.0f);
    corner->DrawAt(IPoint(3, 0));
    Render::device->PopMatrix();

    // The second shaft hangs from the corner. With a 20 x 20 corner and lenght2 40 it runs from
    // -20 to 20 before the turn and from 0 down to -40 after it; the head's middle falls on its
    // end. The 3 gives it the corner's sideways shift, so the two line up.
    Move(lenght1, -ch);
    TurnAbout(cw, ch, 90.0f);
    Stretched(shaft, ch - lenght2, 3.0f, lenght2, ch);
    Stretched(head, ch / 2.0f - lenght2, 3.0f, cw, ch);
}
