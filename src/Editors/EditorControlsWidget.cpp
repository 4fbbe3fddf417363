/*
 * Lays the editing controls over the live level board and keeps them in step with its selection.
 * Update binds the object list to the board, loads the demo level once if the board is empty, and
 * has showSelected refill the name lists and rows when selectedIndex differs from shownIndex.
 * Mouse presses are offered to the question box, the kinds, the tools, the name lists and the rows
 * in turn, and reach the object list only if none takes them. theBoard may be null, which
 * selectedItem reports as no object.
 */
#include "Editors/EditorControlsWidget.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "ISpy/ISpyField.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "EditorControls";
// The rows stand down the right of the screen, name column and value box.
const int kRowsX = 700;
// Rows go down by subtracting the step from y: 690, 668, 646 and so on.
const int kRowsTop = 690;
const int kRowStep = 22;
const int kListWidth = 150;

// The value of an item's property: its element's attribute, else that of
// its "attributes" child, else the settings' value.
std::string ItemValue(const ISpyItem& item, const PropertyRow& property)
{
    // Attribute gives null only when the attribute is absent, so one that is present but empty
    // still wins over the later sources.
    if (const char* own = item.element.Attribute(property.name.c_str()))
        return own;
    if (const TiXmlElement* attributes = item.element.FirstChildElement("attributes"))
        if (const char* value = attributes->Attribute(property.name.c_str()))
            return value;
    // The item's own fields serve only when neither element carries the attribute.
    if (property.name == "objectId")
        return item.objectId;
    if (property.name == "type")
        return item.type;
    return property.value;
}

} // namespace

EditorControlsWidget::EditorControlsWidget(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element), kinds("T", IRect(10, 720, 60, 30), 150)
{
    setRectangle(IRect(0, 0, 1024, 768));
    demoLevel.path = Core::GetStringAttr(element, "level");
    demoLevel.id = "EditorControls";
    const std::string settings = Core::GetStringAttrOr(element, "settings", "ISpySettings.xml");
    // Must come before the loop below, which takes the kind names from the sections read here.
    readSettings(settings);
    std::vector<std::string> kindNames;
    for (const auto& section : sections)
        kindNames.push_back(section.first);
    kinds.SetItems("", kindNames);
    const Color listBack(40, 60, 90, 200);
    // The indexes are the languages: showSelected copies texts[0] into the "Russian" list and
    // texts[1] into the "English" one.
    lists[0] = std::make_unique<EditorList>("Russian", IPoint(230, 460), listBack, this, 8, kListWidth, true);
    lists[1] = std::make_unique<EditorList>("English", IPoint(400, 460), listBack, this, 8, kListWidth, true);
    for (std::size_t i = 0; i < lists.size(); ++i)
        lists[i]->SetItems(&names[i]);
}

EditorControlsWidget::~EditorControlsWidget() = default;

void EditorControlsWidget::readSettings(const std::string& path)
{
    const DescriptionFile file(path, kLogTitle);
    const Core::XmlNode* root = file.root();
    // Without readable settings the tools and sections stay empty; the widget still works, with no
    // rows to show.
    if (!root)
        return;
    tools = LoadEditorButtons(root->first_node("Editor"));
    EditorList::LoadSharedListButtons(root->first_node("EditList"));
    sections = ReadPropertySections(root->first_node("Types"));
}

ISpyItem* EditorControlsWidget::selectedItem() const
{
    // The index is the board's and can be -1 or lie past the end once objects are gone, so both
    // ends are checked.
    if (!theBoard || theBoard->selectedIndex < 0 || theBoard->selectedIndex >= int(theBoard->objects.size()))
        return nullptr;
    return theBoard->objects[std::size_t(theBoard->selectedIndex)].get();
}

void EditorControlsWidget::ShowKind(const std::string& kind)
{
    // Cleared before the lookup: an unknown kind leaves no rows and the drop-down as it was.
    rows.clear();
    const auto section = sections.find(kind);
    if (section == sections.end())
        return;
    const ISpyItem* item = selectedItem();
    int y = kRowsTop;
    // Copied by value, so filling in an object's value does not overwrite the default kept in the
    // section.
    for (PropertyRow property : section->second) {
        if (item)
            property.value = ItemValue(*item, property);
        rows.emplace_back(property, IPoint(kRowsX, y));
        y -= kRowStep;
    }
    // Keeps the drop-down on the right kind when the change came from a new selection and not from
    // the drop-down itself.
    kinds.AcceptMessage(Message("SetCurrentValue", kind));
}

void EditorControlsWidget::showSelected()
{
    shownIndex = theBoard ? theBoard->selectedIndex : -1;
    const ISpyItem* item = selectedItem();
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = item ? item->texts[i] : std::vector<std::string>();
        lists[i]->Refresh();
    }
    // An object whose type has no section, or no object at all, gets the "General" rows.
    const std::string kind = item && sections.count(item->type) ? item->type : "General";
    ShowKind(kind);
}

IPoint EditorControlsWidget::onField(IPoint point) const
{
    // Undoes the shift Draw gives the object list: with an offset of 100, a press at x 300 is
    // tested at 200.
    return IPoint(point.x - int(fieldOffsetX), point.y);
}

// Called before each use of the object list, since the board may have changed since the last
// frame. Init runs only when the pointer differs, and a vanished board unbinds the list.
void EditorControlsWidget::bindBoard()
{
    // The board will bind a list of its own once the board editor is built;
    // here the layer's list follows whichever board is live.
    if (objectList.board != theBoard)
        objectList.Init(theBoard ? &theBoard->objects : nullptr, theBoard);
}

void EditorControlsWidget::Update(float dt)
{
    bindBoard();
    if (!theBoard)
        return;
    // The flag limits this to one attempt; a level that yields no objects would otherwise be
    // loaded again every frame.
    if (theBoard->objects.empty() && !levelAsked && !demoLevel.path.empty()) {
        // The board's own load for the editor: every object of the level.
        levelAsked = true;
        theBoard->InitForEditor(&demoLevel);
    }
    // Done before the comparison below, so the first object's rows and names appear in this same
    // Update.
    if (theBoard->selectedIndex < 0 && !theBoard->objects.empty())
        theBoard->selectedIndex = 0;
    objectList.Update();
    // shownIndex starts at -2, which differs even from an empty selection of -1, so the first
    // Update with a board fills the controls.
    if (theBoard->selectedIndex != shownIndex)
        showSelected();
    for (PropertyRowView& row : rows)
        row.Update(dt);
    for (EditorButton& tool : tools)
        tool.Update(dt);
    kinds.Update(dt);
    for (auto& list : lists)
        list->Update(dt);
}

void EditorControlsWidget::Draw()
{
    bindBoard();
    if (objectList.board) {
        Render::device->PushMatrix();
        // Only the object list moves with the field; the matrix is restored so the other controls
        // stay in screen coordinates.
        Render::device->Translate(math::Vector3(fieldOffsetX, 0.0f, 0.0f));
        objectList.Draw();
        Render::device->PopMatrix();
    }
    for (PropertyRowView& row : rows)
        row.Draw();
    for (auto& list : lists)
        list->Draw();
    for (EditorButton& tool : tools)
        tool.Draw();
    // The drop-down and the question box are drawn last, to lie on top, and MouseDown asks them
    // first for the same reason.
    kinds.Draw();
    question.Draw();
}

bool EditorControlsWidget::MouseDown(IPoint point)
{
    bindBoard();
    if (question.MouseDown(point) || kinds.MouseDown(point))
        return true;
    for (EditorButton& tool : tools)
        if (tool.MouseDown(point))
            return true;
    for (auto& list : lists)
        if (list->MouseDown(point))
            return true;
    bool taken = false;
    // The call stands before "|| taken" so that every row hears of the press; the other way round,
    // the rows after the first taker would be skipped.
    for (PropertyRowView& row : rows)
        taken = row.MouseDown(point) || taken;
    if (!taken)
        objectList.MouseDown(onField(point));
    // Also true when nothing took the press, so it counts as handled wherever it lands.
    return true;
}

void EditorControlsWidget::MouseUp(IPoint point)
{
    // While a question is open, releases go to it alone.
    if (question.visible) {
        question.MouseUp(point);
        return;
    }
    const Message chosen = kinds.MouseUp(point);
    if (chosen.is("Command")) {
        // The release that picks a kind ends here and is not passed on to the controls beneath.
        ShowKind(chosen.getData());
        return;
    }
    for (EditorButton& tool : tools) {
        // Every tool gets the release, so one pressed and then left clears its pressed flag.
        // "DeleteObject" only opens the question here; nothing is deleted yet.
        const Message command = tool.MouseUp(point);
        if (command.is("Command", "DeleteObject")) {
            const ISpyItem* item = selectedItem();
            question.Show("DeleteObject", "Delete " + (item ? item->objectId : std::string("nothing")) + "?",
                          IPoint(380, 600), Color(250, 220, 120, 255));
        }
    }
    for (auto& list : lists)
        list->MouseUp(point);
    for (PropertyRowView& row : rows)
        row.MouseUp(point);
}

void EditorControlsWidget::MouseMove(IPoint point)
{
    kinds.MouseMove(point);
    for (EditorButton& tool : tools)
        tool.MouseMove(point);
    for (auto& list : lists)
        list->MouseMove(point);
    for (PropertyRowView& row : rows)
        row.MouseMove(point);
}

void EditorControlsWidget::MouseDoubleClick(IPoint point)
{
    for (auto& list : lists)
        list->MouseDoubleClick(point);
    for (PropertyRowView& row : rows)
        row.MouseDoubleClick(point);
}

void EditorControlsWidget::MouseWheel(int delta)
{
    // The wheel comes without a position, so both lists and the object list are all told.
    for (auto& list : lists)
        list->MouseWheel(delta);
    bindBoard();
    objectList.MouseWheel(delta);
}

void EditorControlsWidget::AcceptMessage(const Message& message)
{
    if (message.is("Activate")) {
        // A list that takes the keyboard takes it from the other.
        for (auto& list : lists)
            if (list->name != message.getData())
                list->active = false;
        return;
    }
    if (!message.is("KeyPress"))
        return;
    for (EditorButton& tool : tools)
        tool.AcceptMessage(message);
    for (auto& list : lists)
        list->AcceptMessage(message);
    for (PropertyRowView& row : rows)
        row.AcceptMessage(message);
}
