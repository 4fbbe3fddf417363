#pragma once
// The developer layer that shows the editors' controls on the level board's
// objects until the board editor shows them over a level: the object list,
// the property rows of the selected object's kind (from the "Types" of
// "ISpySettings.xml"), the tool buttons of its "Editor" cells, a drop-down
// of the kinds, the object's two name lists and the question box that asks
// before "DeleteObject" goes to the level widget.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Editors/EditorButton.h"
#include "Editors/EditorDropDown.h"
#include "Editors/EditorList.h"
#include "Editors/EditorObjectList.h"
#include "Editors/EditorQuestionBox.h"
#include "Editors/PropertyRowView.h"
#include "Editors/PropertySections.h"
#include "GUI/Widget.h"
#include "ISpy/LevelInfo.h"

class ISpyItem;

class EditorControlsWidget : public GUI::Widget
{
public:
    // "level" names the level file the board loads for the editor when it
    // holds no objects; the settings are read from "settings" (by default
    // "ISpySettings.xml").
    EditorControlsWidget(const std::string& name, const Core::XmlNode* element);
    ~EditorControlsWidget() override;

    void Draw() override;
    void Update(float dt) override;
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseDoubleClick(IPoint point) override;
    void MouseWheel(int delta) override;
    void AcceptMessage(const Message& message) override;

    // The rows of a kind's properties, valued from the selected object.
    void ShowKind(const std::string& kind);

    // ---- state, in declaration order
    LevelInfo demoLevel;
    bool levelAsked = false;
    // The property sections by kind, each with the defaults appended but "General".
    PropertySections sections;
    std::vector<PropertyRowView> rows;
    std::vector<EditorButton> tools;
    EditorDropDown kinds;
    EditorQuestionBox question;
    // The selected object's names, language 0 and 1.
    std::array<std::vector<std::string>, 2> names;
    std::array<std::unique_ptr<EditorList>, 2> lists;
    int shownIndex = -2;
    // Bound to the live board's objects and selection.
    EditorObjectList objectList;

private:
    void readSettings(const std::string& path);
    // The object the rows and lists show; null when there is none.
    ISpyItem* selectedItem() const;
    void showSelected();
    IPoint onField(IPoint point) const;
    void bindBoard();
};
