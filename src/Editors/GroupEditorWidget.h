#pragma once
// The developer editor of a level's item groups, pairs and object names,
// full screen on a layer of its own: a column of the board's objects, the
// group names and the current group's entries, and two columns of paired
// object ids. "cell_save_exit" writes groups and pairs into the board and
// has it save them ("SaveGroups"); Enter on an object opens the list editor
// "Combobox2" on its first-language names; Escape asks to close.
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Editors/EditorButton.h"
#include "Editors/EditorList.h"
#include "Editors/EditorQuestionBox.h"
#include "Editors/GroupPairRecord.h"
#include "GUI/Widget.h"

class IEditorBoard;

class GroupEditorWidget : public GUI::Widget
{
public:
    // A level keeps at least this many pair rows to fill in.
    static constexpr int kPairRows = 8;

    // The settings are read from "ISpySettings.xml".
    GroupEditorWidget(const std::string& name, const Core::XmlNode* element);
    GroupEditorWidget(const std::string& name, const TiXmlElement* element);

    bool MouseDown(IPoint point) override;
    void MouseDoubleClick(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int delta) override;
    void Draw() override;
    void Update(float dt) override;
    // Handled messages go on to the message queue, but for Escape, a key
    // taken by the selected object, a pair command on empty columns and a
    // save that is refused.
    void AcceptMessage(const Message& message) override;

    // ---- state, in declaration order
    std::vector<std::string> pairNames1;
    std::vector<std::string> pairNames2;
    EditorList pairList1;
    EditorList pairList2;
    GroupPairRecord* selectedPair = nullptr; // into pairRecords
    int selectedPairIndex = -1;
    int pairScroll = 0;
    int pairCount = 0;
    // Which of the group and entry columns takes messages: 0 the groups,
    // 1 the entries, 3 undecided.
    int mode = 1;
    int currentGroup = -1;
    EditorList groupList;
    EditorList itemsList;
    std::vector<EditorButton> buttons; // screen coordinates
    std::vector<std::string> groupNames;
    std::vector<std::vector<std::string>> groupItems; // parallel to groupNames
    std::vector<GroupPairRecord> pairRecords;
    // The board the editor reads and saves into; the live one by default.
    IEditorBoard* board;
    // Asks about a group name given twice before anything is saved.
    EditorQuestionBox question;

private:
    void construct();
    // The entry column over the current group's entries, or over none.
    void showCurrentGroup();
    // Routes the message to the columns that take it; then the handlers.
    void route(const Message& message);
    // False when the message ends here, without going on to the queue.
    bool handleKey(const Message& message);
    bool handleCommand(const Message& message);
    void openNames();
    void addEntry(const Message& message);
    void clear();
    void calculateObjects();
    void insertGroup(int index);
    void deleteGroup(int index);
    // False when the save is refused.
    bool save();
    // The name given twice, or an empty text.
    std::string repeatedGroupName(std::size_t* second) const;
    // The point in the object column's coordinates.
    IPoint inObjectColumn(IPoint point) const;
    void selectRecord(int index);
    void drawPreview();

    std::vector<std::string> noEntries; // what the entry column shows without a group
};
