#pragma once
// The localisation editor of the level on the board: the names of every
// object outside the groups, and the two texts of every group entry, in
// English and Russian columns side by side. The objects stand left of x 400,
// the groups from there on, each area scrolled by the wheel on its own side.
// Nothing reaches the board before "cell_save_exit", which writes the texts
// back and asks the board to save the level.
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Core/XmlUtils.h"
#include "Editors/EditorButton.h"
#include "Editors/EditorList.h"
#include "GUI/Widget.h"
#include "math/Color.h"
#include "ISpy/ISpyItem.h"

class LocalEditorWidget : public GUI::Widget
{
public:
    // The object area ends and the group area begins at this x.
    static constexpr int kAreaSplitX = 400;
    // So many rows that a list never scrolls itself: the editor scrolls
    // whole areas instead.
    static constexpr int kVisibleRows = 1000;
    static constexpr int kListWidth = 150;
    static const Color kListBackground;

    LocalEditorWidget(const std::string& name, const TiXmlElement* element);
    LocalEditorWidget(const std::string& name, const Core::XmlNode* element);
    ~LocalEditorWidget() override;

    bool MouseDown(IPoint point) override;
    void MouseDoubleClick(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint) override {}
    void MouseWheel(int delta) override;
    void Draw() override;
    void Update(float dt) override;
    // "Init" builds the rows from the board; "Command" "cell_save_exit"
    // saves; "Clear Left", "Clear Right", "Clear Left Gr", "Clear Right Gr"
    // empty a column; Escape asks for the layer to close.
    void AcceptMessage(const Message& message) override;

    // ---- state, in declaration order
    int leftScroll = 0;
    int rightScroll = 0;
    int objectRowCount = 0;
    int groupRowCount = 0;
    // The group of each group row, and one empty name after the last.
    std::vector<std::string> rowGroups;
    std::vector<EditorButton> buttons;
    std::vector<std::string> objectEnglish, objectRussian;
    std::vector<std::string> groupEnglish, groupRussian;
    // The object matched with each group row; null when the group has
    // fewer objects than entries.
    std::vector<ISpyItemPtr> groupRowItems;
    std::vector<ISpyItemPtr> objectRowItems;
    ISpyItemPtr selectedItem;
    EditorList objectRussianList{"Russian", IPoint(153, 580), kListBackground, this, kVisibleRows, kListWidth, false};
    EditorList objectEnglishList{"English", IPoint(2, 580), kListBackground, this, kVisibleRows, kListWidth, false};
    EditorList groupRussianList{"Russian", IPoint(553, 375), kListBackground, this, kVisibleRows, kListWidth, false};
    EditorList groupEnglishList{"English", IPoint(402, 375), kListBackground, this, kVisibleRows, kListWidth, false};

private:
    void readSettings();
    void init();
    void buildObjectRows();
    void buildGroupRows();
    void save();
    // The lists in the order they hear every message.
    std::vector<EditorList*> listsInOrder();
    // The object of a list's active row, or null.
    ISpyItemPtr activeItem(const EditorList& list) const;
    void drawSelectedPicture();
    void drawGroupBrackets();
    // The point to each list with its area's scroll taken out: the objects'
    // Russian and English, then the groups'.
    template <class Pass>
    void eachListScrolled(IPoint point, Pass pass);
    // The first "Command" of the buttons' answers comes back here.
    template <class Ask>
    void firstCommand(Ask ask);
};
