/*
 * Draws a column of names and turns a click on one into a message to its owner. MouseMove sets
 * hover, and Draw and Click both go by it, so a click takes the name found by the last move and
 * not by a point of its own.
 */
#include "Results/TextureStepMenu.h"

#include "Core/Message.h"
#include "Editors/EditorDrawing.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Results/TextureStepTimeline.h"

TextureStepMenu::TextureStepMenu(IPoint position_, TextureStepTimeline* owner_, std::vector<std::string> names_)
    : position(position_), owner(owner_), names(std::move(names_))
{
}

void TextureStepMenu::Draw()
{
    Render::device->PushMatrix();
    Render::device->Translate(position.ToVector3());
    for (int i = 0; i < int(names.size()); ++i) {
        const int y = i * kBoxStep;
        FillEditorRect(IRect(0, y, kBoxWidth, kBoxHeight), Color(0, 100, 0));
        Render::SetCurrentFont(i == hover ? "arial_green" : "arial");
        Render::PrintStringAt(2, y + kBoxHeight / 2, names[std::size_t(i)], 1.0f, 0, true, false);
    }
    Render::device->PopMatrix();
}

void TextureStepMenu::MouseMove(IPoint point)
{
    hover = -1;
    const IPoint local = point - position;
    // A row is tested 19 high though drawn 18 high; rows start 20 apart, so they still do not
    // overlap.
    for (int i = 0; i < int(names.size()); ++i)
        if (IRect(0, i * kBoxStep, kBoxWidth, kBoxHeight + 1).Contains(local))
            hover = i;
}

bool TextureStepMenu::Click()
{
    // On false the timeline leaves the menu open.
    if (hover < 0 || hover >= int(names.size()) || !owner)
        return false;
    Message message("Add Point", names[std::size_t(hover)]);
    message.getVariables().setPoint("pos", position);
    owner->AcceptMessage(message);
    return true;
}
