/*
 * Keeps a list of named times, shows it as squares on an axis and lets the mouse edit it; the
 * constructor reads the list from XML and Save writes it back. Mouse points become local by
 * subtracting position. An open menu gets the clicks first, and its choice comes back through
 * AcceptMessage. dragged is an index into steps, so adding or removing a step here ends the drag.
 * Possible edits raise changed, which TakeChanged reads and clears.
 */
#include "Results/TextureStepTimeline.h"

#include <algorithm>

#include <tinyxml.h>

#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/TextFunctions.h"
#include "Core/XmlUtils.h"
#include "Editors/EditorDrawing.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"

namespace {

const Color kStepColour(0, 100, 0);

} // namespace

TextureStepTimeline::TextureStepTimeline(const TiXmlElement* element, std::vector<std::string> textureNames_,
                                         IPoint position_, const std::string& defaultName, float duration_)
    : position(position_), textureNames(std::move(textureNames_)), duration(duration_)
{
    // A missing element and a missing "texture" both lead to the default step, while a "texture"
    // without any "step" gives an empty list.
    const TiXmlElement* texture = element ? element->FirstChildElement("texture") : nullptr;
    if (!texture) {
        steps.push_back(TextureStepMark{0.0f, defaultName});
        return;
    }
    for (const TiXmlElement* step = texture->FirstChildElement("step"); step;
         step = step->NextSiblingElement("step"))
        steps.push_back(TextureStepMark{Core::ElemFloatAttr(step, "time"), Core::ElemStringAttrOr(step, "name", "")});
}

TextureStepTimeline::~TextureStepTimeline() = default;

int TextureStepTimeline::TimeToX(float t) const
{
    // The test avoids a division by zero. With a duration of 2, time 0.5 stands at x 100, and
    // XToTime turns 100 back into 0.5.
    return duration > 0.0f ? static_cast<int>(t * float(kWidth) / duration) : 0;
}

float TextureStepTimeline::XToTime(int x) const { return float(x) * duration / float(kWidth); }

IRect TextureStepTimeline::StepRect(const TextureStepMark& step) const
{
    return IRect(TimeToX(step.time) - 3, -3, 6, 6);
}

void TextureStepTimeline::Draw()
{
    Render::device->PushMatrix();
    Render::device->Translate(position.ToVector3());
    OutlineEditorRect(IRect(0, -30, kWidth, 60), Color(0, 0, 100));
    DrawEditorLine(FPoint(0.0f, 0.0f), FPoint(float(kWidth), 0.0f), kStepColour);
    // lastMouse is in the owner's coordinates, but the squares are drawn and tested relative to
    // position.
    const IPoint pointer = lastMouse - position;
    for (const TextureStepMark& step : steps) {
        const IRect square = StepRect(step);
        FillEditorRect(square, kStepColour);
        if (square.Contains(pointer)) {
            Render::SetCurrentFont("arial");
            Render::PrintStringAt(pointer.x, pointer.y + 20, step.name + "(" + Core::FloatToShortString(step.time) + ")",
                                  1.0f, 0, false, false);
        }
    }
    Render::device->PopMatrix();
    // The menu stands where it was opened, in the owner's coordinates.
    if (menu)
        menu->Draw();
}

bool TextureStepTimeline::MouseDown(IPoint point)
{
    // Raised before the click is looked at, so a click that misses counts as a possible change
    // too.
    changed = true;
    if (menu) {
        if (!menu->Click())
            return false;
        // The menu may go only after Click has returned, since Click is still running inside it
        // when it calls AcceptMessage.
        menu.reset();
        return true;
    }
    const IPoint local = point - position;
    if (!IRect(-3, -33, kWidth + 3, 63).Contains(local))
        return false;
    if (Core::inputState.IsLeftButtonDown()) {
        dragged = -1;
        // The search runs on after a hit, so of overlapping squares the last one is grabbed, which
        // is also the one drawn on top.
        for (int i = 0; i < int(steps.size()); ++i)
            if (StepRect(steps[std::size_t(i)]).Contains(local))
                dragged = i;
        if (dragged >= 0)
            return true;
        // Opening the menu answers false like a miss; MenuOpen tells the two apart.
        menu = std::make_unique<TextureStepMenu>(point, this, textureNames);
        return false;
    }
    if (Core::inputState.IsRightButtonDown() && steps.size() > 1) {
        for (auto it = steps.begin(); it != steps.end(); ++it)
            if (StepRect(*it).Contains(local)) {
                // Erasing invalidates the iterator and shifts later indexes, so the loop is left
                // at once and the drag is dropped.
                steps.erase(it);
                dragged = -1;
                return true;
            }
    }
    return false;
}

void TextureStepTimeline::MouseMove(IPoint point)
{
    if (menu)
        menu->MouseMove(point);
    // steps is public and can shrink during a drag, so the index is checked before it is used.
    if (dragged >= int(steps.size())) {
        Core::LogError("BoneTestWidget", "the dragged texture step " + std::to_string(dragged + 1) +
                                             " is not on the timeline any more; the drag ends");
        dragged = -1;
    }
    if (dragged >= 0 && steps.size() > 1) {
        TextureStepMark& step = steps[std::size_t(dragged)];
        // The step moves by the pointer's way since the last move, so it does not jump to the
        // pointer when grabbed off centre: 10 units at a duration of 2 add 0.05. The upper bound
        // is kept from going below 0 because std::clamp needs ordered bounds. The list is not
        // sorted here, so dragged keeps naming the same step.
        step.time = std::clamp(step.time + XToTime(point.x - lastMouse.x), 0.0f, std::max(duration, 0.0f));
        changed = true;
    }
    // Updated after the drag has used the old point, and also without a drag, so that the next one
    // measures from the right place.
    lastMouse = point;
}

void TextureStepTimeline::MouseUp(IPoint)
{
    dragged = -1;
    if (menu)
        menu->MouseUp();
}

bool TextureStepTimeline::TakeChanged()
{
    const bool was = changed;
    changed = false;
    return was;
}

void TextureStepTimeline::AcceptMessage(const Message& message)
{
    if (!message.is("Add Point"))
        return;
    VariableSet variables = message.getVariables();
    // Without a "pos" the step goes to the start of the axis.
    const int x = variables.findName("pos") ? variables.getPoint("pos").x - position.x : 0;
    // A menu opened just left of the axis or right of it adds at its end.
    const float time = std::clamp(XToTime(x), 0.0f, std::max(duration, 0.0f));
    steps.push_back(TextureStepMark{time, message.getData()});
    // Being stable, the sort puts the new step behind older ones of the same time.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const TextureStepMark& a, const TextureStepMark& b) { return a.time < b.time; });
    dragged = -1;
    changed = true;
}

std::unique_ptr<TiXmlElement> TextureStepTimeline::Save() const
{
    auto texture = std::make_unique<TiXmlElement>("texture");
    for (const TextureStepMark& step : steps) {
        TiXmlElement element("step");
        element.SetAttribute("name", step.name);
        element.SetAttribute("time", Core::FloatToShortString(step.time));
        // InsertEndChild stores a copy, so the local element may end with each round.
        texture->InsertEndChild(element);
    }
    return texture;
}
