/*
 * Builds a hint box from XML, sizes it around its text and pictures, and plays its pop-in and
 * shrink-out. Layout derives insets, size and origin from the text, the pictures and the position,
 * so it has to run again after one of them changes; the messages that set the text or the position
 * do this themselves. Update turns the running time into scale and alpha, and Draw applies both,
 * first to the frame, arrows and pictures, then to the text.
 */
#include "Interface/HelpFade.h"

#include <algorithm>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

HelpFade::HelpFade()
{
    frameTexture = Core::ResourceManagerImpl::Instance().GetTexture("#HelpWindow", true);
    // The box starts at half size, swells past full size and settles. Hiding plays the same curve
    // backwards, so the box swells once more before it shrinks.
    for (float key : {0.5f, 1.1f, 1.0f})
        scaleCurve.addKey(key);
    scaleCurve.CalculateGradient(false);
    scale = scaleCurve.getGlobalFrame(0.0f);
}

std::optional<HelpFade> HelpFade::FromXml(const Core::XmlNode* element, const std::string& where)
{
    std::string textId;
    if (!Core::ReadXmlAttribute(element, "textId", textId)) {
        Core::LogError(where + ": a \"HelpFade\" without \"textId\" is left out");
        return std::nullopt;
    }
    HelpFade box;
    std::string value;
    if (Core::ReadXmlAttribute(element, "continueWithoutButton", value))
        box.continueWithoutButton = Core::TextToBool(value);
    for (const Core::XmlNode* a = element->first_node("arrow"); a; a = a->next_sibling("arrow"))
        if (std::optional<HelpArrow> arrow = HelpArrow::FromXml(a, where))
            box.arrows.push_back(*arrow);
    for (const Core::XmlNode* i = element->first_node("image"); i; i = i->next_sibling("image")) {
        std::string id, state, x, y;
        if (!Core::ReadXmlAttribute(i, "textureId", id) || !Core::ReadXmlAttribute(i, "state", state) ||
            !Core::ReadXmlAttribute(i, "x", x) || !Core::ReadXmlAttribute(i, "y", y)) {
            Core::LogError(where + ": an \"image\" needs \"textureId\", \"state\", \"x\" and \"y\"; it is left out");
            continue;
        }
        Image image;
        image.texture = Core::ResourceManagerImpl::Instance().GetTexture(id);
        image.state = state;
        image.position = IPoint(Core::StrToInt(x), Core::StrToInt(y));
        box.images.push_back(image);
    }
    // A "pos" with only one of its two coordinates is ignored as a whole.
    if (const Core::XmlNode* pos = element->first_node("pos")) {
        if (Core::HasAttr(pos, "x") && Core::HasAttr(pos, "y"))
            box.position = IPoint(Core::GetIntAttr(pos, "x"), Core::GetIntAttr(pos, "y"));
    }
    if (Core::ReadXmlAttribute(element, "minWidth", value))
        box.minWidth = Core::StrToInt(value);
    // This comes last because "SetTextId" runs Layout, which needs the pictures, position and
    // smallest width gathered above.
    if (!textId.empty())
        box.AcceptMessage(Message("SetTextId", textId));
    return box;
}

IPoint HelpFade::textSize() const { return text ? text->getSize() : IPoint(0, 0); }

void HelpFade::Layout()
{
    // The largest picture on a side sets its inset; several on one side do not add up. Two "up"
    // pictures 40 and 60 high give 60, and with the default base of 40 an upper inset of 100.
    int maxUp = 0, maxDown = 0, maxLeft = 0, maxRight = 0;
    for (const Image& image : images) {
        if (!image.texture)
            continue;
        const IRect size = image.texture->GetBitmapRect();
        if (image.state == "up")
            maxUp = std::max(maxUp, size.height);
        else if (image.state == "down")
            maxDown = std::max(maxDown, size.height);
        else if (image.state == "left")
            maxLeft = std::max(maxLeft, size.width);
        else if (image.state == "right")
            maxRight = std::max(maxRight, size.width);
    }
    inset = BoxMargins{baseInset.left + maxLeft, baseInset.right + maxRight, baseInset.low + maxDown,
                       baseInset.high + maxUp};
    const IPoint size = textSize();
    width = size.x + inset.left + inset.right;
    // The height never falls below the frame's two fixed borders: with the default margins a text
    // 10 high needs 50 but gets 59.
    height = std::max(inset.low + inset.high + size.y, frameMargins.low + frameMargins.high);
    // Centred before the smallest width applies: a width of 250 at x 400 starts at 275, and a
    // minWidth of 300 then makes it reach 575 instead of 525.
    origin = position - IPoint(width / 2, height / 2);
    // The origin stays: a box widened to its smallest width grows to the right.
    width = std::max(width, minWidth);
}

void HelpFade::AcceptMessage(const Message& message)
{
    if (message.is("Hide")) {
        // A repeated "Hide" changes nothing; moving hideStart on would begin the shrinking anew.
        if (!hiding) {
            hiding = true;
            hideStart = time;
        }
    } else if (message.is("Init")) {
        time = 0.0f;
        hiding = false;
        hideStart = -1.0f;
        scale = 1.0f;
        alpha = 0.0f;
        done = false;
        if (text)
            Layout();
    } else if (message.is("SetTextId")) {
        text = Core::ResourceManagerImpl::Instance().GetText(message.getData());
        Layout();
    } else if (message.is("SetPos")) {
        // Reading a name marks it in the set, so the read goes through a copy.
        VariableSet variables = message.getVariables();
        position = variables.getPoint("Pos");
        Layout();
    }
}

Message HelpFade::QueryState(const Message& message)
{
    float answer = 0.0f;
    // Start and end bracket the running fade: at alpha 0.4 a box being shown answers 0.4 and 1,
    // one being hidden 1 and 0.4.
    if (message.is("GetAlpha"))
        answer = alpha;
    else if (message.is("GetStartAlpha"))
        answer = hiding ? 1.0f : alpha;
    else if (message.is("GetEndAlpha"))
        answer = hiding ? alpha : 1.0f;
    else
        return Message();
    Message reply("Alpha");
    reply.getVariables().setFloat("alpha", answer);
    return reply;
}

void HelpFade::Update(float dt)
{
    time += dt;
    float progress;
    // Hiding counts progress down from 1: with hideStart 2.0 and a duration of 0.3, time 2.1 gives
    // about 0.67. Once done is set, time is past the duration, so the other formula gives more
    // than 1 and the last branch sets scale and alpha to 0.
    if (hiding && !done) {
        if (time > hideStart + duration) {
            // Scale and alpha keep their last values for this one update.
            done = true;
            return;
        }
        progress = (hideStart + duration - time) / duration;
    } else {
        progress = time / duration;
    }
    if (progress < 1.0f) {
        scale = scaleCurve.getGlobalFrame(progress);
        alpha = progress;
    } else {
        scale = alpha = done ? 0.0f : 1.0f;
    }
}

// The box reacts to no mouse input itself; the window that holds it handles the click.
void HelpFade::MouseMove(IPoint) {}
bool HelpFade::HitTest(IPoint) { return false; }
void HelpFade::MouseUp(IPoint) {}

// Tests the laid-out box at full size, whatever the current scale.
bool HelpFade::Contains(IPoint p) const
{
    return origin.x <= p.x && p.x <= origin.x + width && origin.y <= p.y && p.y <= origin.y + height;
}

void HelpFade::scaleAboutPosition() const
{
    // Changes the current matrix without saving it, so callers push first and pop afterwards. With
    // the position at (400, 300) and scale 0.5, the point (500, 300) is drawn at (450, 300).
    Render::RenderDeviceInterface* device = Render::device;
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    device->ScaleUniform(scale);
    device->Translate(math::Vector3(float(-position.x), float(-position.y), 0.0f));
}

void HelpFade::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    Render::PushAlpha(alpha);
    device->PushMatrix();
    scaleAboutPosition();
    device->Translate(math::Vector3(float(origin.x), float(origin.y), 0.0f));
    boxRect = IRect(0, 0, width, height);
    if (frameTexture) {
        frameTexture->Bind(0, 0);
        NineCellFrame(*frameTexture, frameMargins, width, height).DrawPlain(IPoint(0, 0));
    }
    // The matrix now stands at the box's origin, so the sides are given relative to it: bottom and
    // left are 0.
    for (const HelpArrow& arrow : arrows)
        arrow.Draw(float(height), 0.0f, float(width), 0.0f);
    for (const Image& image : images) {
        if (!image.texture)
            continue;
        // The file's position is shifted inwards by the base inset, not by the one the pictures
        // have widened: by default an "up" picture at y 200 is drawn at 160.
        IPoint at = image.position;
        if (image.state == "up")
            at.y -= baseInset.high;
        else if (image.state == "down")
            at.y += baseInset.low;
        else if (image.state == "right")
            at.x -= baseInset.right;
        else if (image.state == "left")
            at.x += baseInset.left;
        else
            at = IPoint(0, 0);
        device->PushMatrix();
        device->Translate(math::Vector3(float(at.x), float(at.y), 0.0f));
        image.texture->Bind(0, 0);
        image.texture->DrawAt(IPoint(0, 0));
        device->PopMatrix();
    }
    device->PopMatrix();

    // The text is placed in screen coordinates, so this pass repeats the scaling but leaves out
    // the move to the origin.
    device->PushMatrix();
    scaleAboutPosition();
    if (text) {
        const IPoint size = textSize();
        // The middle of the space between the insets, not of the box: with width 250, left inset
        // 85 and right inset 25 it lies at 155, halfway between 85 and 225.
        const int x = origin.x + (inset.left + width - inset.right) / 2;
        const int y = origin.y + height / 2 + size.y / 2;
        text->Draw(float(x), float(y));
    }
    device->PopMatrix();
    Render::PopAlpha();
}
