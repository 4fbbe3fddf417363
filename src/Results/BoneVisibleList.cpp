/*
 * Shows drawing-order entries as text rows and lets the pointer flip them. Moving the pointer
 * records the row under it in hover, drawing highlights that row and a click acts on it, so Click
 * depends on the last MouseMove rather than taking a point itself.
 */
#include "Results/BoneVisibleList.h"

#include "Core/Message.h"
#include "Render/RenderDeviceInterface.h"
#include "Results/BoneListPanel.h"
#include "Results/BoneNameList.h"
#include "Results/BoneTestAddress.h"

BoneVisibleList::BoneVisibleList(std::vector<DrawOrderEntry> entries_, IPoint position_)
    : entries(std::move(entries_)), position(position_)
{
}

std::string BoneVisibleList::EntryText(const DrawOrderEntry& entry)
{
    return (entry.draw ? "+ " : "  ") + entry.boneName;
}

void BoneVisibleList::Draw()
{
    DrawBoneListPanel(Color(0, 100, 0));
    Render::device->PushMatrix();
    Render::device->Translate(position.ToVector3());
    for (int i = 0; i < int(entries.size()); ++i)
        BoneNameList::DrawEntry(EntryText(entries[std::size_t(i)]), i, i == hover);
    Render::device->PopMatrix();
}

void BoneVisibleList::MouseMove(IPoint point)
{
    hover = -1;
    // Draw translates by position, so the point is moved back by it before it is compared with the
    // rows.
    const IPoint local = point - position;
    for (int i = 0; i < int(entries.size()); ++i)
        if (BoneNameList::EntryRect(EntryText(entries[std::size_t(i)]), i, 2).Contains(local))
            hover = i;
}

bool BoneVisibleList::Click()
{
    // Keeps the index valid: -1 means no row is hovered.
    if (hover < 0 || hover >= int(entries.size()))
        return true;
    DrawOrderEntry& entry = entries[std::size_t(hover)];
    // Flipped before the message is filled, so "visible" carries the new state.
    entry.draw = !entry.draw;
    Message message("Change Bone Visible");
    message.getVariables().setString("name", entry.boneName);
    message.getVariables().setBool("visible", entry.draw);
    SendToBoneTestWidget(message);
    return true;
}
