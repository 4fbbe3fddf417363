#pragma once
// A titled, scrolling column of editable text rows over a vector of strings
// that its owner keeps: rows are selected, typed into, inserted and deleted,
// and the owner hears of it ("Activate", "OnInsertItem", "OnDeleteItem").
// Not a widget of the layer: the owner draws it and hands it its input.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Editors/EditorButton.h"
#include "Editors/PropertyRowView.h"
#include "math/Color.h"
#include "math/IPoint.h"

namespace GUI {
class Widget;
}

class EditorList
{
public:
    static constexpr int kRowHeight = 20;

    EditorList(const std::string& title, IPoint position, const Color& background, GUI::Widget* owner,
               int visibleRows, int width, bool editable);

    // The buttons every editable list takes: one per "cell" child, in order.
    static void LoadSharedListButtons(const Core::XmlNode* element);
    static std::vector<EditorButton> sharedListButtons;

    // Attaches the owner's strings (not owned) and shows them.
    void SetItems(std::vector<std::string>* names);
    void SetButtons(const std::vector<EditorButton>& buttons);
    void SetPosition(IPoint point);
    // The rows again from the strings; the owner calls it after changing them.
    void Refresh();

    int GetCount() const { return count; }
    int GetActiveSelection() const;
    bool HitRow(IPoint point, int index) const;

    void Draw();
    void Update(float dt);
    bool MouseDown(IPoint point);
    Message MouseUp(IPoint point);
    void MouseMove(IPoint point);
    void MouseDoubleClick(IPoint point);
    void MouseWheel(int delta);
    // Always false; what it handles goes on to the message queue as well.
    bool AcceptMessage(const Message& message);

    // ---- state, in declaration order
    int width = 0;
    bool active = false;
    int scroll = 0;
    int visibleRows = 0;
    GUI::Widget* owner = nullptr;
    std::string title;
    std::string name;
    IPoint position;
    std::vector<std::string>* names = nullptr;
    std::vector<PropertyRowView> rows;
    Color background;
    int count = 0;
    int selected = -1;
    std::vector<EditorButton> buttons;
    IPoint mousePoint{-1, -1};
    bool editable = false;

private:
    // The point with the scrolling taken out.
    IPoint unscrolled(IPoint point) const { return IPoint(point.x, point.y - kRowHeight * scroll); }
    int clampedRow(int index) const;
    void toOwner(const Message& message);
    // False when the key found no selection and ends there.
    bool devKey(const Message& message);
    void insertRow();
    void deleteRow();
    void keepInView();
};
