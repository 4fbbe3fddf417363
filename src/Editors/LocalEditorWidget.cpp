/*
 * Copies the board's texts into parallel vectors, one per language and area, lets four lists edit
 * them in place, and writes them back on save. A row's index ties its two texts to its object and,
 * in the group area, to its group name, so these vectors must keep the same row order and count.
 * "Init" fills them; after that, input reaches the lists with the area's scroll taken out, and a
 * button's answer comes back through AcceptMessage as a command. Drawing shifts each area by the
 * same scroll that the mouse code subtracts.
 */
#include "Editors/LocalEditorWidget.h"

#include <algorithm>
#include <cmath>

#include "Core/InputState.h"
#include "Core/MessageManager.h"
#include "Core/StringUtils.h"
#include "Editors/EditorDrawing.h"
#include "ISpy/ISpyField.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "LocalizationEditor";
const int kEscape = -27;
const int kRowHeight = EditorList::kRowHeight;
const int kWheelStep = 30;
// The same point as groupEnglishList's position in the class; the brackets line up with the rows
// only while the two agree.
const IPoint kGroupColumns(402, 375);
// The group area is cut off at its top edge, under the buttons.
const IRect kGroupClip(0, 0, 800, 395);

// Text k of a group's list; empty when the list is shorter, so a level whose
// two tables disagree shows empty texts rather than reading past the end.
std::string TextAt(const std::map<std::string, std::vector<std::string>>& table, const std::string& group,
                   std::size_t k)
{
    const auto it = table.find(group);
    return it != table.end() && k < it->second.size() ? it->second[k] : std::string();
}

std::string GroupOf(const ISpyItem& item)
{
    const char* group = item.element.Attribute("group");
    return group ? group : std::string();
}

// One wheel unit moves 30: from 60, a delta of 1 gives 30 and a delta of 3 stops at 0. The lower
// bound is applied last, because with no rows the upper bound is negative and the result must
// still be 0.
int ClampedScroll(int scroll, int delta, int rowCount)
{
    return std::max(0, std::min(scroll - kWheelStep * delta, (rowCount - 1) * kRowHeight));
}

} // namespace

const Color LocalEditorWidget::kListBackground(130, 130, 130, 255);

LocalEditorWidget::LocalEditorWidget(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element)
{
    readSettings();
}

LocalEditorWidget::LocalEditorWidget(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element)
{
    readSettings();
}

LocalEditorWidget::~LocalEditorWidget() = default;

void LocalEditorWidget::readSettings()
{
    setRectangle(IRect(0, 0, 1024, 768));
    const DescriptionFile file("ISpySettings.xml", kLogTitle, "the localisation editor shows nothing");
    const Core::XmlNode* root = file.root();
    if (!root)
        return;
    buttons = LoadEditorButtons(root->first_node("LocalizationEditor"));
    EditorList::LoadSharedListButtons(root->first_node("EditList"));
    // The lists are given the addresses of the member columns, so the rows are later refilled in
    // place and followed by Refresh. Without a settings root this point is not reached and the
    // lists get no columns.
    objectRussianList.SetItems(&objectRussian);
    objectEnglishList.SetItems(&objectEnglish);
    groupRussianList.SetItems(&groupRussian);
    groupEnglishList.SetItems(&groupEnglish);
}

std::vector<EditorList*> LocalEditorWidget::listsInOrder()
{
    return {&objectEnglishList, &objectRussianList, &groupRussianList, &groupEnglishList};
}

// ---- building the rows

void LocalEditorWidget::init()
{
    // The old selection and scrolls belong to the previous rows, which may have been more numerous
    // than the new ones.
    selectedItem.reset();
    leftScroll = 0;
    rightScroll = 0;
    buildObjectRows();
    buildGroupRows();
}

void LocalEditorWidget::buildObjectRows()
{
    objectRussian.clear();
    objectEnglish.clear();
    objectRowItems.clear();
    if (theBoard)
        for (const ISpyItemPtr& item : theBoard->objects) {
            // Grouped objects get no rows here; their texts come from the group tables in
            // buildGroupRows.
            if (!item || !GroupOf(*item).empty())
                continue;
            const std::vector<std::string>& russian = item->GetTextSlot(0);
            const std::vector<std::string>& english = item->GetTextSlot(1);
            const std::size_t n = std::max(russian.size(), english.size());
            // An object's rows start at its first index with a name and keep
            // every index after it, empty pairs included.
            bool seen = false;
            for (std::size_t j = 0; j < n; ++j) {
                // The shorter language is padded with empty texts so both columns grow together.
                // Russian {"", "a"} with English {"", "", "b"} skips index 0 and gives the rows
                // ("a", "") and ("", "b").
                const std::string r = j < russian.size() ? russian[j] : std::string();
                const std::string e = j < english.size() ? english[j] : std::string();
                seen = seen || !r.empty() || !e.empty();
                if (!seen)
                    continue;
                objectRussian.push_back(r);
                objectEnglish.push_back(e);
                objectRowItems.push_back(item);
            }
        }
    objectRowCount = int(objectRussian.size());
    objectRussianList.Refresh();
    objectEnglishList.Refresh();
}

void LocalEditorWidget::buildGroupRows()
{
    groupRussian.clear();
    groupEnglish.clear();
    rowGroups.clear();
    groupRowItems.clear();
    if (theBoard) {
        // Table 0 decides which rows exist; table 1 only supplies the second text for them.
        const auto& values = theBoard->itemGroups[0];
        const auto& values2 = theBoard->itemGroups[1];
        const std::vector<ISpyItemPtr>& objects = theBoard->objects;
        for (const auto& group : values) {
            // The k-th entry of a group goes with the k-th object of it.
            std::size_t scan = 0;
            for (std::size_t k = 0; k < group.second.size(); ++k) {
                groupRussian.push_back(group.second[k]);
                groupEnglish.push_back(TextAt(values2, group.first, k));
                rowGroups.push_back(group.first);
                // The scan goes on from where the previous entry stopped, so an object is matched
                // once per group. With objects in groups A, B, A and three entries in A, the
                // entries get object 0, object 2 and null.
                while (scan < objects.size() && !(objects[scan] && GroupOf(*objects[scan]) == group.first))
                    ++scan;
                groupRowItems.push_back(scan < objects.size() ? objects[scan] : ISpyItemPtr());
                if (scan < objects.size())
                    ++scan;
            }
        }
    }
    // This closing name differs from the last group's, which makes drawGroupBrackets finish that
    // group too. It also leaves rowGroups one longer than the text columns.
    rowGroups.push_back(std::string());
    groupRowCount = int(groupRussian.size());
    groupRussianList.Refresh();
    groupEnglishList.Refresh();
}

// ---- saving

void LocalEditorWidget::save()
{
    if (!theBoard)
        return;
    for (const ISpyItemPtr& item : objectRowItems) {
        // Clearing needs its own pass: an object can own several rows, and emptying its slots
        // while writing would drop the names just added.
        item->GetTextSlot(0).clear();
        item->GetTextSlot(1).clear();
    }
    // An object's rows are consecutive, so its names keep their order.
    for (std::size_t m = 0; m < objectRowItems.size(); ++m) {
        ISpyItem& item = *objectRowItems[m];
        // An object that has joined a group since the rows were built gets no names of its own.
        if (!GroupOf(item).empty())
            continue;
        item.GetTextSlot(0).push_back(objectRussian[m]);
        item.GetTextSlot(1).push_back(objectEnglish[m]);
    }
    auto& values = theBoard->itemGroups[0];
    auto& values2 = theBoard->itemGroups[1];
    values.clear();
    values2.clear();
    // The closing empty name is left out. Adding 1 to n, rather than taking 1 from the size, also
    // keeps the loop from running when no rows were ever built and the size is 0.
    for (std::size_t n = 0; n + 1 < rowGroups.size(); ++n) {
        // The first row of a group creates its entry, and the later ones append in row order, so
        // the k-th text stays the k-th.
        values[rowGroups[n]].push_back(groupRussian[n]);
        values2[rowGroups[n]].push_back(groupEnglish[n]);
    }
    // Both messages go out only after the slots and tables hold the new texts.
    theBoard->AcceptMessage(Message("SaveGroups"));
    theBoard->AcceptMessage(Message("Command", "SaveLevel"));
}

// ---- messages

template <class Ask>
void LocalEditorWidget::firstCommand(Ask ask)
{
    // Asking stops at the first command, so the buttons after it do not hear this event. The
    // nested AcceptMessage cannot come back here, since only "KeyPress" does and the answer is a
    // "Command".
    for (EditorButton& button : buttons) {
        const Message answer = ask(button);
        if (answer.is("Command")) {
            AcceptMessage(answer);
            return;
        }
    }
}

ISpyItemPtr LocalEditorWidget::activeItem(const EditorList& list) const
{
    const int row = list.GetActiveSelection();
    // The lists are told apart by address; both languages of an area share one vector of objects.
    // A row outside that vector, or a negative one for no selection, gives null.
    const bool objectList = &list == &objectEnglishList || &list == &objectRussianList;
    const std::vector<ISpyItemPtr>& items = objectList ? objectRowItems : groupRowItems;
    return row >= 0 && row < int(items.size()) ? items[std::size_t(row)] : ISpyItemPtr();
}

void LocalEditorWidget::AcceptMessage(const Message& message)
{
    // The lists hear the message first, so the selection read below is the one they hold after the
    // key press.
    for (EditorList* list : listsInOrder())
        list->AcceptMessage(message);

    if (message.is("KeyPress")) {
        // Escape ends here: the buttons do not hear it and the key press is not passed on to the
        // message manager.
        if (Core::StrToInt(message.getData()) == kEscape) {
            Core::messageManager.putMessage(Message("PopLayer"));
            return;
        }
        selectedItem.reset();
        for (const EditorList* list :
             {&objectEnglishList, &objectRussianList, &groupEnglishList, &groupRussianList})
            if (list->GetActiveSelection() >= 0) {
                // The first list with an active row decides, even when that row has no object and
                // the result is null.
                selectedItem = activeItem(*list);
                break;
            }
        firstCommand([&](EditorButton& button) { return button.AcceptMessage(message); });
    } else if (message.is("Init")) {
        init();
    } else if (message.is("Command", "cell_save_exit")) {
        save();
    } else if (message.is("Command")) {
        const std::string command = message.getData();
        // In these commands "Right" is the Russian column and "Left" the English one; "Gr" picks
        // the group area.
        std::vector<std::string>* column = nullptr;
        EditorList* list = nullptr;
        if (command == "Clear Right Gr") {
            column = &groupRussian;
            list = &groupRussianList;
        } else if (command == "Clear Left Gr") {
            column = &groupEnglish;
            list = &groupEnglishList;
        } else if (command == "Clear Right") {
            column = &objectRussian;
            list = &objectRussianList;
        } else if (command == "Clear Left") {
            column = &objectEnglish;
            list = &objectEnglishList;
        }
        if (column) {
            // The texts are blanked rather than removed, because the column must keep as many rows
            // as its objects and group names.
            std::fill(column->begin(), column->end(), std::string());
            list->Refresh();
        }
    }
    // Commands handled above are passed on as well.
    Core::messageManager.putMessage(message);
}

// ---- mouse

bool LocalEditorWidget::MouseDown(IPoint point)
{
    // Any press drops the shown picture; only a press that a list takes can bring one back.
    selectedItem.reset();
    for (EditorButton& button : buttons)
        if (button.MouseDown(point))
            return true;
    const bool groupArea = point.x >= kAreaSplitX;
    // Draw moves the rows by the scroll, so the point is moved back: with leftScroll at 60, a
    // press at y 500 reaches the list as 440.
    const IPoint p(point.x, point.y - (groupArea ? rightScroll : leftScroll));
    EditorList& first = groupArea ? groupEnglishList : objectEnglishList;
    EditorList& second = groupArea ? groupRussianList : objectRussianList;
    if (first.MouseDown(p))
        selectedItem = activeItem(first);
    else if (second.MouseDown(p))
        selectedItem = activeItem(second);
    else
        return false;
    return true;
}

template <class Pass>
void LocalEditorWidget::eachListScrolled(IPoint point, Pass pass)
{
    // Unlike MouseDown, this passes the point to the lists of both areas, whichever side it is on.
    const IPoint left(point.x, point.y - leftScroll), right(point.x, point.y - rightScroll);
    pass(objectRussianList, left);
    pass(objectEnglishList, left);
    pass(groupRussianList, right);
    pass(groupEnglishList, right);
}

void LocalEditorWidget::MouseDoubleClick(IPoint point)
{
    eachListScrolled(point, [](EditorList& list, IPoint p) { list.MouseDoubleClick(p); });
}

void LocalEditorWidget::MouseUp(IPoint point)
{
    eachListScrolled(point, [](EditorList& list, IPoint p) { list.MouseUp(p); });
    // Buttons do not scroll, so they get the point unchanged.
    firstCommand([&](EditorButton& button) { return button.MouseUp(point); });
}

void LocalEditorWidget::MouseWheel(int delta)
{
    const int x = Core::inputState.GetMousePos().x;
    // An x of 0 or less also scrolls the group area.
    if (x <= 0 || x >= kAreaSplitX)
        rightScroll = ClampedScroll(rightScroll, delta, groupRowCount);
    else
        leftScroll = ClampedScroll(leftScroll, delta, objectRowCount);
}

// ---- frame

void LocalEditorWidget::Update(float dt)
{
    for (EditorList* list : listsInOrder())
        list->Update(dt);
    for (EditorButton& button : buttons)
        button.Update(dt);
}

// The caller must have checked that selectedItem is set.
void LocalEditorWidget::drawSelectedPicture()
{
    const ItemTexturePtr& texture = selectedItem->GetTexture();
    const int w = texture ? texture->bitmapWidth() : 0, h = texture ? texture->bitmapHeight() : 0;
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(408.0f, 498.0f, 0.0f));
    FillEditorRect(IRect(-100, -100, 200, 200), Color(255, 255, 255, 255));
    const int larger = std::max(w, h);
    // Pictures are only shrunk, never enlarged: 400 by 300 gets the factor 0.5, while 100 by 50
    // keeps its size. The test for 0 avoids a division by zero when there is no texture.
    if (larger > 0 && 200.0f / float(larger) < 1.0f) {
        const float factor = 200.0f / float(larger);
        Render::device->Scale(factor, factor, 1.0f);
    }
    // This shift comes after the scaling and so counts in picture pixels: for a width of 400 it is
    // -200, which at 0.5 meets the white square's left edge at -100.
    Render::device->Translate(math::Vector3(float(-w / 2), float(-h / 2), 0.0f));
    if (texture)
        texture->DrawAt(IPoint(0, 0));
    Render::device->PopMatrix();
}

void LocalEditorWidget::drawGroupBrackets()
{
    // Each row of a group after its first gets a small frame; at the group's
    // last row its name runs upwards beside them, cut to their length.
    int run = 0;
    for (std::size_t i = 1; i < rowGroups.size(); ++i) {
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(float(kGroupColumns.x), float(kGroupColumns.y), 0.0f));
        const float fi = float(i);
        // For the names A, A, A, B and the closing empty one, rows 1 and 2 draw frames, i = 3
        // prints A over a length of two rows, and i = 4 closes B with a run of 0.
        if (rowGroups[i - 1] != rowGroups[i]) {
            Render::device->Translate(math::Vector3(-10.0f, -(fi - 0.5f) * float(kRowHeight), 0.0f));
            // After the quarter turn the x axis runs along the rows, so the clip's width is what
            // limits the name's length.
            Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), 90.0f);
            Render::SetCurrentFont("DialogTextBold");
            Render::device->PushClipRect(IRect(0, 0, kRowHeight * run, kRowHeight), false, false, true, false);
            Render::PrintString(IPoint(0, 0), rowGroups[i - 1], 1.0f, 0, false, false);
            Render::device->PopClipRect();
            run = 0;
        } else {
            OutlineEditorRect(IRect(-10, -(kRowHeight * int(i) + 10), 30, 21), Color(255, 255, 255, 255));
            ++run;
        }
        Render::device->PopMatrix();
    }
}

void LocalEditorWidget::Draw()
{
    const int width = Render::device->GetWidth(), height = Render::device->GetHeight();
    FillEditorRect(IRect(0, 0, width > 0 ? width : 1024, height > 0 ? height : 768), Color(0, 0, 0, 255));
    if (selectedItem)
        drawSelectedPicture();
    for (EditorButton& button : buttons)
        button.Draw();

    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(0.0f, float(leftScroll), 0.0f));
    objectRussianList.Draw();
    objectEnglishList.Draw();
    Render::device->PopMatrix();

    Render::device->PushMatrix();
    // The clip is set before the scroll is applied, so its edge stays in place while the rows move
    // beneath it.
    Render::device->PushClipRect(kGroupClip, false, true, false, false);
    Render::device->Translate(math::Vector3(0.0f, float(rightScroll), 0.0f));
    drawGroupBrackets();
    groupRussianList.Draw();
    groupEnglishList.Draw();
    Render::device->PopClipRect();
    Render::device->PopMatrix();
}
