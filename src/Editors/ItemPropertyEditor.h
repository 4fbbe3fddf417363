#pragma once
// The window in which a developer edits one item of the level on the board:
// the rows of the "General" section (attributes of the item's own element)
// and of the item's type (attributes of its "attributes" child), a type
// chooser, a draggable title strip, moving and turning the item while the
// board's "move_object" switch is on, and the Apply button, which writes the
// rows into the element and asks the board to rebuild the item from it.
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Editors/EditorDropDown.h"
#include "Editors/EditorTextureButton.h"
#include "Editors/PropertyRowView.h"
#include "ISpy/ISpyItem.h"
#include "math/FRect.h"
#include "math/IPoint.h"
#include "math/IRect.h"
#include "math/Vector3.h"

class ItemEditorBoard;

class ItemPropertyEditor
{
public:
    enum DragState { MovingItem = 0, DraggingWindow = 1, Idle = 2 };

    // The window's place on screen, shared by every editor of the program:
    // a window opened for the next item stands where the last one was left.
    static math::Vector3 windowPosition;

    explicit ItemPropertyEditor(ItemEditorBoard* board);

    // Shows the item; an empty type takes the type from the item's element.
    void LoadItem(const ISpyItemPtr& item, const std::string& type);
    // The rows of one section, valued from the element's attributes.
    void AddSection(const std::string& sectionName, const TiXmlElement* element);
    // The rows into the item's element (the one LoadItem showed).
    void WriteRows(TiXmlElement* element);

    void Draw();
    void Update(float dt);
    // Points are screen points.
    bool MouseDown(IPoint point);
    void MouseMove(IPoint point);
    void MouseUp(IPoint point);
    void MouseDoubleClick(IPoint point);
    // "KeyPress" (moving, turning, row selection), "SetEValue" (with the
    // text "only_general" for the "General" rows alone), "PasteObjectId";
    // everything else reaches every row.
    void AcceptMessage(const Message& message);

    // ---- state, in declaration order
    int nameWidth = 100;
    int generalCount = 0;
    ItemEditorBoard* board; // not owned
    EditorTextureButton applyButton;
    std::string itemType = "Empty";
    int nextRowY = -20;
    ISpyItemPtr item;
    EditorDropDown typeChooser;
    std::vector<PropertyRowView> rows;
    int dragState = Idle;
    IPoint lastPoint;
    bool hover = false;
    IRect windowRect;
    IRect screenRect;
    FRect windowUV{0.0f, 1.0f, 0.0f, 1.0f};
    int selectedRow = -1;
    float height = 0.0f;

private:
    IPoint toWindow(IPoint point) const;
    bool movingObject() const;
    // The item's corner moved to p, and the "x" and "y" rows told.
    void placeItem(IPoint p);
    void setGeneralValue(const std::string& name, const std::string& value);
    void turnItem(bool decrease);
    // No row's value fails its type (doubtful values pass).
    bool rowsValid();
};
