/*
 * Builds the group editor's columns, hands mouse input to them and draws the screen. A press
 * settles the state that the message handlers rely on later: the selected object record, the
 * current group, and mode, which decides whether the group or the entry column receives messages.
 * The entry column is given the address of one element of groupItems, or of noEntries, so
 * showCurrentGroup() has to run after currentGroup changes or groupItems is rearranged. A tool
 * button yields its "Command" on release, and AcceptMessage() carries it out.
 */
#include "Editors/GroupEditorWidget.h"

#include <algorithm>

#include "Core/InputState.h"
#include "Editors/EditorDrawing.h"
#include "Editors/LiveEditorBoard.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "GroupEditor";
const Color kListBack(130, 130, 130, 255);
// The object column's origin and the centre of the selected object's picture.
const IPoint kColumnOrigin(2, 500);
const IPoint kPreviewCentre(380, 460);
const int kPreviewSide = 160;
const int kRecordStep = 20;
const int kWheelStep = 30;

} // namespace

GroupEditorWidget::GroupEditorWidget(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element), pairList1("Pair", IPoint(502, 545), kListBack, this, kPairRows, 100, false),
      pairList2("", IPoint(602, 545), kListBack, this, kPairRows, 100, false),
      groupList("Group", IPoint(302, 310), kListBack, this, 10, 200, true),
      itemsList("Items", IPoint(505, 310), kListBack, this, 10, 200, true), board(&LiveEditorBoard::Instance())
{
    construct();
}

GroupEditorWidget::GroupEditorWidget(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element), pairList1("Pair", IPoint(502, 545), kListBack, this, kPairRows, 100, false),
      pairList2("", IPoint(602, 545), kListBack, this, kPairRows, 100, false),
      groupList("Group", IPoint(302, 310), kListBack, this, 10, 200, true),
      itemsList("Items", IPoint(505, 310), kListBack, this, 10, 200, true), board(&LiveEditorBoard::Instance())
{
    construct();
}

void GroupEditorWidget::construct()
{
    setRectangle(IRect(0, 0, 1024, 768));
    const DescriptionFile file("ISpySettings.xml", kLogTitle, "the group editor has no buttons and shows nothing");
    // Without the settings file the columns are not connected to their texts and there are no tool
    // buttons.
    if (!file.root())
        return;
    buttons = LoadEditorButtons(file.section("GroupEditor"));
    EditorList::LoadSharedListButtons(file.section("EditList"));
    groupList.SetItems(&groupNames);
    pairList1.SetItems(&pairNames1);
    pairList2.SetItems(&pairNames2);
    // Until a group is chosen the entry column shows nothing, with its buttons.
    itemsList.SetItems(&noEntries);
}

void GroupEditorWidget::showCurrentGroup()
{
    if (currentGroup >= 0 && currentGroup < int(groupItems.size()))
        itemsList.SetItems(&groupItems[std::size_t(currentGroup)]);
    else
        itemsList.SetItems(&noEntries);
}

IPoint GroupEditorWidget::inObjectColumn(IPoint point) const
{
    // Undoes the translation Draw() applies to the records, so both must change together. With
    // pairScroll 30, the screen point (12, 515) becomes (10, -15), which lies in the first
    // record's box, from y -20 to 0.
    return IPoint(point.x - kColumnOrigin.x, point.y - kColumnOrigin.y - pairScroll);
}

void GroupEditorWidget::selectRecord(int index)
{
    // The index must be valid. The pointer goes into pairRecords and dies when that vector is
    // rebuilt, which is why calculateObjects() resets it first.
    selectedPairIndex = index;
    selectedPair = &pairRecords[std::size_t(index)];
}

bool GroupEditorWidget::MouseDown(IPoint point)
{
    if (question.MouseDown(point))
        return true;
    // The object selection is dropped before the buttons are tried, so a press on a tool button
    // deselects the object too.
    selectedPair = nullptr;
    for (EditorButton& button : buttons)
        if (button.MouseDown(point))
            return true;
    // Undecided until a column claims the press: the group column is asked first, and the entries
    // get it only if the groups did not take it.
    mode = 3;
    const IPoint q = inObjectColumn(point);
    // There is no break here: Mark() also clears the mark of each record that was not hit.
    for (std::size_t i = 0; i < pairRecords.size(); ++i)
        if (pairRecords[i].Mark(q))
            selectRecord(int(i));
    if (groupList.MouseDown(point))
        mode = 0;
    // A list without a selection gives -1, which leaves the current group as it was.
    const int g = groupList.GetActiveSelection();
    if (g != -1 && g != currentGroup) {
        currentGroup = g;
        showCurrentGroup();
    }
    if (mode == 3 && currentGroup != -1) {
        mode = 1;
        itemsList.MouseDown(point);
    }
    pairList1.MouseDown(point);
    pairList2.MouseDown(point);
    return false;
}

void GroupEditorWidget::MouseDoubleClick(IPoint point)
{
    groupList.MouseDoubleClick(point);
    if (currentGroup != -1)
        itemsList.MouseDoubleClick(point);
    const IPoint q = inObjectColumn(point);
    for (std::size_t i = 0; i < pairRecords.size(); ++i)
        if (pairRecords[i].Contains(q)) {
            selectRecord(int(i));
            AcceptMessage(Message("OnSelectItem"));
            break;
        }
    pairList2.MouseDoubleClick(point);
    pairList1.MouseDoubleClick(point);
}

void GroupEditorWidget::MouseUp(IPoint point)
{
    // While the question is open, a release goes to it alone, so nothing beneath it reacts.
    if (question.visible) {
        question.MouseUp(point);
        return;
    }
    pairList2.MouseUp(point);
    pairList1.MouseUp(point);
    groupList.MouseUp(point);
    if (currentGroup != -1)
        itemsList.MouseUp(point);
    for (EditorButton& button : buttons) {
        const Message command = button.MouseUp(point);
        if (command.is("Command")) {
            AcceptMessage(command);
            break;
        }
    }
}

void GroupEditorWidget::MouseMove(IPoint point) { groupList.MouseMove(point); }

void GroupEditorWidget::MouseWheel(int delta)
{
    const int x = Core::inputState.GetMousePos().x;
    if (x > 0 && x < 250) {
        // Never beyond the last record.
        const int last = std::max(0, (pairCount - 1) * kRecordStep);
        // With 10 records the limit is 180: from 170, a delta of -1 would give 200 and is cut to
        // 180. With no records the limit is 0.
        pairScroll = std::min(std::max(pairScroll - kWheelStep * delta, 0), last);
    }
    groupList.MouseWheel(delta);
    itemsList.MouseWheel(delta);
}

void GroupEditorWidget::Update(float dt)
{
    pairList1.Update(dt);
    pairList2.Update(dt);
    groupList.Update(dt);
    if (currentGroup != -1)
        itemsList.Update(dt);
    for (EditorButton& button : buttons)
        button.Update(dt);
}

void GroupEditorWidget::drawPreview()
{
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the function. The caller has checked selectedPair; only its item may be empty
    // here.
    const ItemTexturePtr& texture = selectedPair->item ? selectedPair->item->GetTexture() : ItemTexturePtr();
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(kPreviewCentre.x), float(kPreviewCentre.y), 0.0f));
    FillEditorRect(IRect(-kPreviewSide / 2, -kPreviewSide / 2, kPreviewSide, kPreviewSide), Color(255, 255, 255, 255));
    if (texture) {
        const int w = texture->bitmapWidth(), h = texture->bitmapHeight();
        const int side = std::max(w, h);
        // Shrunk to fit the square, never enlarged.
        if (side > 0 && float(kPreviewSide) / float(side) < 1.0f)
            Render::device->ScaleUniform(float(kPreviewSide) / float(side));
        // This offset comes after the scaling, so it counts in the picture's own pixels. A 320 by
        // 200 picture is scaled by 0.5 and moved by (-160, -100), which centres the resulting 160
        // by 100 image on the square.
        Render::device->Translate(math::Vector3(float(-w / 2), float(-h / 2), 0.0f));
        texture->DrawAt(IPoint(0, 0));
    }
    Render::device->PopMatrix();
}

void GroupEditorWidget::Draw()
{
    Render::device->PushMatrix();
    FillEditorScreen(Color(0, 0, 0, 255));
    if (selectedPair)
        drawPreview();
    pairList1.Draw();
    pairList2.Draw();
    for (EditorButton& button : buttons)
        button.Draw();
    groupList.Draw();
    if (currentGroup != -1)
        itemsList.Draw();
    // Only the records are drawn in the scrolled column's coordinates; the matrix is popped before
    // the mouse readout and the question box, which use screen coordinates.
    Render::device->Translate(math::Vector3(float(kColumnOrigin.x), float(kColumnOrigin.y + pairScroll), 0.0f));
    for (GroupPairRecord& record : pairRecords)
        record.Draw();
    Render::device->PopMatrix();

    // Light on the black screen, whichever font the records left selected.
    Render::SetCurrentFont("arial");
    const IPoint mouse = Core::inputState.GetMousePos();
    Render::PrintString(IPoint(760, 55), "x:" + std::to_string(mouse.x), 1.0f, 0, false, false);
    Render::PrintString(IPoint(760, 40), "y:" + std::to_string(mouse.y), 1.0f, 0, false, false);
    // Drawn last so that it lies over everything else.
    question.Draw();
}
