/*
 * Edits the properties of one item in a floating window. LoadItem() turns the item's XML element
 * into rows, the "General" section first and the type's section after it, and generalCount marks
 * the border between them. Releasing the apply button checks the rows, lets WriteRows() put them
 * back into the element and then tells the board. While the board's move switch is on, the mouse
 * and keys move or turn the item instead, and the new numbers reach the rows as "SetEValue"
 * messages.
 */
#include "Editors/ItemPropertyEditor.h"

#include <cmath>
#include <sstream>

#include "Core/InputState.h"
#include "Core/StringUtils.h"
#include "Editors/EditorDrawing.h"
#include "Editors/ItemEditorBoard.h"
#include "ISpy/ISpyField.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"

namespace {

const int kRowHeight = 20;
const int kUp = -38;
const int kDown = -40;
const int kLeft = -37;
const int kRight = -39;
const int kNumpad4 = -100;
const int kNumpad6 = -102;
// Held with numpad 4 or 6, it turns the item ten steps at once.
const int kNumpad5 = 101;
const Color kBlue(0, 0, 255, 255);

template <class T>
std::string Streamed(T value)
{
    // Default stream formatting drops trailing zeros: 90.0 gives "90" and 12.5 gives "12.5".
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

// One position shared by all editors of this class, so a newly made one opens where the last was
// left.
math::Vector3 ItemPropertyEditor::windowPosition(200.0f, 100.0f, 0.0f);

ItemPropertyEditor::ItemPropertyEditor(ItemEditorBoard* board_)
    : board(board_), applyButton("Apply_press", "Apply_normal"),
      typeChooser("T", IRect(nameWidth + 79, 4, 20, 15), 80)
{
}

bool ItemPropertyEditor::movingObject() const { return board && board->IsMovingObject(); }

IPoint ItemPropertyEditor::toWindow(IPoint point) const
{
    // Window coordinates count from windowPosition, and the rows lie at negative y. At (200, 100),
    // the screen point (230, 80) becomes (30, -20).
    return IPoint(int(float(point.x) - windowPosition.x), int(float(point.y) - windowPosition.y));
}

// ---- loading

void ItemPropertyEditor::LoadItem(const ISpyItemPtr& item_, const std::string& type)
{
    item = item_;
    // AddSection() counts down from here, so the first row lies at y -20 and the type's rows
    // continue below the general ones.
    nextRowY = -kRowHeight;
    rows.clear();
    if (!item)
        return;
    TiXmlElement* element = item->GetSaveElement();
    AddSection("General", element);
    // Must be taken between the two AddSection() calls: WriteRows() treats the rows below this
    // count as attributes of the element and the rest as those of its "attributes" child.
    generalCount = int(rows.size());

    const PropertySections* sections = board ? &board->EditorPropertySections() : nullptr;
    TiXmlElement* attributes = element->FirstChildElement("attributes");
    if (attributes) {
        // A type passed in wins, then the element's own type if the board has a section for it,
        // and otherwise "Empty".
        const char* own = attributes->Attribute("type");
        if (!type.empty())
            itemType = type;
        else if (own && sections && sections->count(own))
            itemType = own;
        else
            itemType = "Empty";
    } else {
        // Loading alone can thus add an empty "attributes" child to the item's element.
        attributes = element->InsertEndChild(TiXmlElement("attributes"))->ToElement();
    }
    AddSection(itemType, attributes);

    std::vector<std::string> typeNames;
    // "General" applies to every item, so it is not offered as a type.
    if (sections)
        for (const auto& section : *sections)
            if (section.first != "General")
                typeNames.push_back(section.first);
    typeChooser.SetItems(itemType, typeNames);

    height = float(kRowHeight * int(rows.size()));
    // The button goes below the last row: six rows give a height of 120, the button at y -142 and
    // a final height of 144.
    applyButton.SetPosition(100, int(-2.0f - height - 20.0f));
    height += 24.0f;

    selectedRow = -1;
    const int h = int(height);
    // Reaches 20 above the body that Draw() paints over it, which leaves a blue strip on top. With
    // a height of 144 it runs from y -141 to 23, while the body ends at 3.
    windowRect = IRect(-3, 3 - h, nameWidth + 106, h + 20);
    windowUV = FRect(0.0f, 1.0f, 0.0f, 1.0f);
    hover = false;
    lastPoint = Core::inputState.GetMousePos();
    // A drag begun before the load must not carry on with the new rows.
    dragState = Idle;
    screenRect = IRect(0, 0, 1024, 768);
}

void ItemPropertyEditor::AddSection(const std::string& sectionName, const TiXmlElement* element)
{
    if (!board)
        return;
    const PropertySections& sections = board->EditorPropertySections();
    const auto section = sections.find(sectionName);
    if (section == sections.end())
        return;
    // Each row is copied, so the board's section stays unchanged for the next item. An attribute
    // the element lacks leaves the value the section gives. An unknown section adds no rows.
    for (PropertyRow property : section->second) {
        if (const char* value = element ? element->Attribute(property.name.c_str()) : nullptr)
            property.SetValue(value);
        rows.emplace_back(property, IPoint(0, nextRowY));
        nextRowY -= kRowHeight;
    }
}

// ---- writing

void ItemPropertyEditor::WriteRows(TiXmlElement* element)
{
    if (!element)
        return;
    // The names stay in the element's "text0" and "text1" children, which
    // the rebuilt item reads: only the first name of the first language is
    // the "name" row's.
    for (int i = 0; i < generalCount && i < int(rows.size()); ++i) {
        const PropertyRow& property = rows[std::size_t(i)].property;
        if (property.name == "name" && item) {
            if (!property.value.empty()) {
                std::vector<std::string>& names = item->GetTextSlot(0);
                if (names.empty())
                    names.push_back(property.value);
                else
                    names.front() = property.value;
                TiXmlElement* first = element->FirstChildElement("text0");
                if (!first)
                    first = element->InsertEndChild(TiXmlElement("text0"))->ToElement();
                first->SetAttribute("value", property.value);
            } else {
                // An emptied name removes the names of both languages, from the item as well as
                // from the element.
                item->GetTextSlot(0).clear();
                item->GetTextSlot(1).clear();
                // There may be several children of one name. The first is looked up again each
                // time because RemoveChild() deletes the node.
                for (const char* childName : {"text0", "text1"})
                    while (TiXmlElement* child = element->FirstChildElement(childName))
                        element->RemoveChild(child);
            }
        }
        if (!property.value.empty())
            element->SetAttribute(property.name, property.value);
        else
            element->RemoveAttribute(property.name);
    }
    // Without rows for the type, the "attributes" child stays as it is, its type included.
    if (int(rows.size()) <= generalCount)
        return;

    // The type's rows replace the "attributes" child; what no row of the
    // type names (the item's group "gr0_name", its parent, ...) is kept.
    TiXmlElement written("attributes");
    if (const TiXmlElement* old = element->FirstChildElement("attributes"))
        for (const TiXmlAttribute* a = old->FirstAttribute(); a; a = a->Next()) {
            // The type is left out because it is written at the end. If the old child has "type",
            // "gr0_name" and "speed" and only "speed" has a row, just "gr0_name" is copied here.
            bool named = std::string(a->Name()) == "type";
            for (std::size_t i = std::size_t(generalCount); i < rows.size() && !named; ++i)
                named = rows[i].property.name == a->Name();
            if (!named)
                written.SetAttribute(a->Name(), a->Value());
        }
    // Only after the copying, since the loop above reads from the child deleted here.
    while (TiXmlElement* child = element->FirstChildElement("attributes"))
        element->RemoveChild(child);
    for (std::size_t i = std::size_t(generalCount); i < rows.size(); ++i) {
        const PropertyRow& property = rows[i].property;
        // An optional row left empty writes no attribute; a required one is written even when
        // empty.
        if (property.optional && property.value.empty())
            continue;
        written.SetAttribute(property.name, property.value);
    }
    // Set after the rows, so it also overrides a row that happens to be named "type".
    written.SetAttribute("type", itemType);
    // TinyXML inserts a copy, so the local element may go out of scope.
    element->InsertEndChild(written);
}

bool ItemPropertyEditor::rowsValid()
{
    bool valid = true;
    // CheckValue() stands before the && so that every row is checked, not just those up to the
    // first invalid one.
    for (PropertyRowView& row : rows)
        valid = row.property.CheckValue() != PropertyRow::Invalid && valid;
    return valid;
}

// ---- frame

void ItemPropertyEditor::Update(float dt)
{
    if (movingObject())
        return;
    typeChooser.Update(dt);
    for (PropertyRowView& row : rows)
        row.Update(dt);
}

void ItemPropertyEditor::Draw()
{
    Render::device->PushMatrix();
    Render::device->Translate(windowPosition);
    FillEditorRect(windowRect, kBlue);
    // Painted over windowRect with the same lower limits as the button needs; the strip above it
    // stays blue.
    const IRect body(-3, 3 - int(height) - 6, nameWidth + 106, int(height) + 6);
    FillEditorRect(body, Color(230, 230, 230, 255));
    OutlineEditorRect(body, kBlue);
    for (PropertyRowView& row : rows)
        row.Draw();
    typeChooser.Draw();
    applyButton.Draw();
    Render::SetCurrentFont("arial");
    Render::PrintString(IPoint(2, 5), itemType, 1.0f, 0, false, false);
    Render::device->PopMatrix();

    if (!item)
        return;
    OutlineEditorRect(IRect(943, 70, 50, 30), Color(255, 255, 255, 255));
    const IPoint mouse = Core::inputState.GetMousePos();
    const IPoint corner = item->GetTopLeft();
    // The readout gives the mouse relative to the item's top left corner, and x is corrected by
    // the field's offset. With the mouse at (500, 300), the corner at (420, 260) and no offset it
    // shows 80 and 40.
    const float dx = float(mouse.x - corner.x) - fieldOffsetX;
    const int dy = mouse.y - corner.y;
    Render::SetCurrentFont("arial");
    Render::PrintString(IPoint(946, 100), "Item position", 1.0f, 0, false, false);
    Render::PrintString(IPoint(946, 85), "x: " + Streamed(dx), 1.0f, 0, false, false);
    Render::PrintString(IPoint(946, 70), "y: " + Streamed(dy), 1.0f, 0, false, false);
}

// ---- mouse

bool ItemPropertyEditor::MouseDown(IPoint point)
{
    // In move mode each press starts a drag of the item, wherever it falls, even over the window.
    if (movingObject()) {
        lastPoint = point;
        dragState = MovingItem;
        return true;
    }
    const IPoint local = toWindow(point);
    if (typeChooser.MouseDown(local) || applyButton.MouseDown(local))
        return true;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (!rows[std::size_t(i)].MouseDown(local))
            continue;
        // The row pressed before loses what was typed in it.
        if (selectedRow > -1 && selectedRow < int(rows.size()))
            rows[std::size_t(selectedRow)].AcceptMessage(Message("ResetValue"));
        selectedRow = i;
        return true;
    }
    // hover dates from the last MouseMove(), so after a load the window cannot be dragged until
    // the mouse has moved. Rows and buttons were tried first, so only a press beside them starts a
    // drag.
    if (hover && dragState == Idle) {
        dragState = DraggingWindow;
        return true;
    }
    const int h = int(height);
    return IRect(-3, 3 - (h + 6), nameWidth + 106, h + 6).Contains(local);
}

void ItemPropertyEditor::MouseMove(IPoint point)
{
    if (movingObject() && dragState == MovingItem && point != lastPoint && item) {
        // The item moves by the distance since the last point, so it keeps its place under the
        // mouse instead of jumping its corner there.
        placeItem(item->GetTopLeft() + (point - lastPoint));
        lastPoint = point;
        return;
    }
    const IPoint local = toWindow(point);
    hover = windowRect.Contains(local);
    if (dragState == DraggingWindow) {
        // Outside the screen the window waits, and jumps to the mouse when
        // it comes back.
        if (!screenRect.Contains(point))
            return;
        windowPosition = math::Vector3(std::trunc(windowPosition.x) + float(point.x - lastPoint.x),
                                       std::trunc(windowPosition.y) + float(point.y - lastPoint.y), 0.0f);
    }
    for (PropertyRowView& row : rows)
        row.MouseMove(local);
    lastPoint = point;
}

void ItemPropertyEditor::MouseUp(IPoint point)
{
    if (movingObject()) {
        dragState = Idle;
        lastPoint = point;
    }
    const IPoint local = toWindow(point);
    for (PropertyRowView& row : rows)
        row.MouseUp(local);
    // The button is asked first, so the rows are checked only on an actual click. With an invalid
    // value nothing is written and the board is not told.
    if (applyButton.MouseUp(local) && item && rowsValid()) {
        // The element must hold the new values before the board gets "ApplyChange".
        WriteRows(item->GetSaveElement());
        if (board)
            board->AcceptEditorMessage(Message("ApplyChange"));
    }
    if (dragState == DraggingWindow)
        dragState = Idle;
    const Message chosen = typeChooser.MouseUp(local);
    if (chosen.is("Command") && chosen.getData() != itemType) {
        const std::string type = chosen.getData();
        // The rows are rebuilt from the element, so values typed but not applied are lost. The new
        // type itself reaches the element only through WriteRows().
        LoadItem(item, type);
        itemType = type;
    }
}

void ItemPropertyEditor::MouseDoubleClick(IPoint point)
{
    const IPoint local = toWindow(point);
    for (PropertyRowView& row : rows)
        row.MouseDoubleClick(local);
}

// ---- messages

void ItemPropertyEditor::setGeneralValue(const std::string& name, const std::string& value)
{
    // Limited to the general rows, so a row of the type's section that is also named "x" or "y"
    // keeps its value.
    Message set("SetEValue", "only_general");
    set.getVariables().setString("name", name);
    set.getVariables().setString("value", value);
    AcceptMessage(set);
}

void ItemPropertyEditor::placeItem(IPoint p)
{
    // The item must exist; both callers check. Position and rows change together, so a later apply
    // writes the place the item was moved to.
    item->SetPosition(p);
    setGeneralValue("x", Core::IntToString(p.x));
    setGeneralValue("y", Core::IntToString(p.y));
}

void ItemPropertyEditor::turnItem(bool decrease)
{
    item->NudgeAngle(decrease);
    // Nine more steps after the first make ten.
    if (Core::inputState.IsKeyDown(kNumpad5))
        for (int step = 0; step < 9; ++step)
            item->NudgeAngle(decrease);
    // The item's own angle: a kind that does not turn keeps the one it has.
    Message set("SetEValue", "");
    // Sent without the "only_general" mark, so the angle is found in whichever section has it.
    set.getVariables().setString("name", "angle");
    set.getVariables().setString("value", Streamed(item->angle));
    AcceptMessage(set);
}

void ItemPropertyEditor::AcceptMessage(const Message& message)
{
    const bool key = message.is("KeyPress");
    const int code = key ? Core::StrToInt(message.getData()) : 0;
    if (movingObject() && key) {
        if (!item)
            return;
        // y grows upwards here, so Up adds 1. The corner is read before a possible turn, and
        // placeItem() then sets that same corner again.
        IPoint p = item->GetTopLeft();
        if (code == kUp)
            p.y += 1;
        else if (code == kDown)
            p.y -= 1;
        else if (code == kLeft)
            p.x -= 1;
        else if (code == kRight)
            p.x += 1;
        else if (code == kNumpad4)
            turnItem(false);
        else if (code == kNumpad6)
            turnItem(true);
        placeItem(p);
        // Keys that move the item do not reach the rows, so they cannot edit a value at the same
        // time.
        return;
    }
    if (message.is("SetEValue", "only_general")) {
        for (int i = 0; i < generalCount && i < int(rows.size()); ++i)
            rows[std::size_t(i)].AcceptMessage(message);
    } else {
        for (PropertyRowView& row : rows)
            row.AcceptMessage(message);
    }
    // The rows have seen the key before the selection moves. It stops at both ends: with 5 rows,
    // Down on row 4 stays there.
    if (!movingObject() && key && selectedRow > -1) {
        if (code == kUp && selectedRow > 0)
            --selectedRow;
        else if (code == kDown && selectedRow < int(rows.size()) - 1)
            ++selectedRow;
    }
}
