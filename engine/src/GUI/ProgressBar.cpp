/*
 * Draws a progress fill from two textures and eases it towards a target. "SetProgress" sets the
 * target, Update moves current towards it by speed, and Draw turns current into the fill width and
 * the place of the right end piece.
 */
#include "GUI/ProgressBar.h"

#include <algorithm>

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"

namespace GUI {

ProgressBar::ProgressBar(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    if (!element)
        return;
    if (const Core::XmlNode* textures = element->first_node("texture")) {
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        backTexture = resources.GetTexture(Core::GetStringAttr(textures, "back"));
        frontTexture = resources.GetTexture(Core::GetStringAttr(textures, "front"));
    }
    if (const Core::XmlNode* scale = element->first_node("scale")) {
        from = Core::GetIntAttr(scale, "from");
        to = Core::GetIntAttr(scale, "to");
        // Setting both values makes the bar start at rest: a position of 40 shows 0.4 at once.
        if (Core::HasAttr(scale, "position"))
            current = target = float(Core::GetIntAttr(scale, "position")) / 100.0f;
        if (Core::HasAttr(scale, "speed"))
            speed = Core::GetFloatAttr(scale, "speed");
    }
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::Update(float dt)
{
    if (speed == 0.0f || current == target)
        return;
    // The min and max below stop exactly on the target, so the equality test above ends the
    // movement.
    const float step = speed * dt;
    if (current < target)
        current = std::min(current + step, target);
    else
        current = std::max(current - step, target);
}

void ProgressBar::Draw()
{
    if (backTexture)
        backTexture->DrawAt(position);
    if (!frontTexture)
        return;
    // Messages limit the target only from above, so a negative percent is cut to 0 here.
    const float p = std::clamp(current, 0.0f, 1.0f);
    const int w = frontTexture->GetBitmapRect().width;
    if (w <= 0)
        return;
    const float width = float(w);
    const float x = float(position.x);
    const float y = float(position.y);
    // With from 10, to 90, a width of 100 and p = 0.5, the fill covers (80 * 0.5 + 10) / 100 = 0.5
    // of the picture.
    Render::DrawTextureProgress(*frontTexture, x, y, (float(to - from) * p + float(from)) / width, 2.0f);
    // In the same example the end piece, 0.1 of the picture, moves by 80 * -0.5 = -40; the cast
    // keeps the shift to whole pixels.
    const float shift = float(int(float(to - from) * (p - 1.0f)));
    Render::DrawTextureProgressReversed(*frontTexture, x + shift, y, float(w - to) / width, 2.0f);
}

void ProgressBar::AcceptMessage(const Message& message)
{
    if (!message.is("SetProgress"))
        return;
    // A move still under way is completed at once before the new one starts.
    current = target;
    target = std::min(float(Core::StrToInt(message.getData())) / 100.0f, 1.0f);
    if (speed == 0.0f)
        current = target;
}

} // namespace GUI
