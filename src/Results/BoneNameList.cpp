/*
 * Draws a column of names and turns pointer moves into a hovered index that a later click uses. A
 * click carries no point of its own, so MouseMove has to come before it. Derived lists reuse the
 * protected helpers to add a panel and a message of their own.
 */
#include "Results/BoneNameList.h"

#include "Core/Message.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Results/BoneListPanel.h"
#include "Results/BoneTestAddress.h"

namespace {

const char* const kFont = "arial";
const char* const kMarkedFont = "arial_green";

} // namespace

BoneNameList::BoneNameList(std::vector<std::string> names_, IPoint position_)
    : names(std::move(names_)), position(position_)
{
}

IRect BoneNameList::EntryRect(const std::string& text, int i, int extraWidth)
{
    // Rows go down as i grows: entry 2 stands at 600 - 15 * 2 = 570.
    return IRect(0, kTop - kLineStep * i, Render::GetStringWidthInFont(text, kFont) + extraWidth,
                 Render::GetFontHeight(kFont));
}

void BoneNameList::DrawEntry(const std::string& text, int i, bool marked)
{
    Render::SetCurrentFont(marked ? kMarkedFont : kFont);
    Render::PrintStringAt(0, kTop - kLineStep * i, text, 1.0f, 0, false, false);
}

void BoneNameList::DrawNames()
{
    Render::device->PushMatrix();
    Render::device->Translate(position.ToVector3());
    for (int i = 0; i < int(names.size()); ++i)
        DrawEntry(names[std::size_t(i)], i, i == hover || i == selected);
    Render::device->PopMatrix();
}

void BoneNameList::Draw() { DrawNames(); }

void BoneNameList::MouseMove(IPoint point)
{
    hover = -1;
    const IPoint local = point - position;
    for (int i = 0; i < int(names.size()); ++i)
        if (HitRect(local, EntryRect(names[std::size_t(i)], i))) {
            hover = i;
            return;
        }
}

void BoneNameList::Choose()
{
    selected = hover;
    hover = -1;
}

bool BoneNameList::Click()
{
    if (hover < 0 || hover >= int(names.size()))
        return false;
    // The receiver must not destroy this list during the call, because Choose still changes its
    // members afterwards.
    SendToBoneTestWidget(Message("Select Bone", names[std::size_t(hover)]));
    Choose();
    return true;
}

bool BoneNameList::HitRect(IPoint point, IRect rect) { return rect.Contains(point); }

void BoneNameList::DrawOnPanel(const Color& colour)
{
    DrawBoneListPanel(colour);
    DrawNames();
}

bool BoneNameList::ClickWith(const char* messageName)
{
    if (hover < 0 || hover >= int(names.size()))
        return true;
    // The list's own message goes out while `hover` still names the entry; the base click then
    // sends "Select Bone" and clears it. The qualified call bypasses virtual dispatch, which would
    // lead back here from an override of Click that uses ClickWith.
    SendToBoneTestWidget(Message(messageName, names[std::size_t(hover)]));
    BoneNameList::Click();
    return true;
}
