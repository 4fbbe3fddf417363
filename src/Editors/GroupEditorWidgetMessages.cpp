// The group editor's messages: the keys, the board's filling ("Clear",
// "AddItem"), the columns' reports, the tool commands and the names coming
// back from the list editor.
#include <algorithm>

#include "App/LayerWidgets.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/StringUtils.h"
#include "Editors/GroupEditorWidget.h"
#include "Editors/IEditorBoard.h"
#include "People/MessageValues.h"

namespace {

const char* const kLogTitle = "GroupEditor";
const int kEscape = -27;
const int kDown = -40;
const int kUp = -38;
const int kEnter = -13;
// The question box's answer that takes the user to a group name given twice.
const char* const kRenameRepeat = "cell_rename_group";

} // namespace

void GroupEditorWidget::route(const Message& message)
{
    // Both pair columns see each message, and then the second is put on the first one's row. The
    // second column's row counts only when the first has none.
    pairList1.AcceptMessage(message);
    pairList2.AcceptMessage(message);
    // The pair columns stay on one row.
    if (pairList1.GetActiveSelection() >= 0)
        pairList2.AcceptMessage(Message("SetActive", pairList1.GetActiveSelection()));
    else if (pairList2.GetActiveSelection() >= 0)
        pairList1.AcceptMessage(Message("SetActive", pairList2.GetActiveSelection()));
    if (currentGroup == -1)
        return;
    // In mode 1 without an active entry, neither the groups nor the entries receive the message;
    // the same holds in mode 3.
    if (itemsList.GetActiveSelection() != -1 && mode == 1)
        itemsList.AcceptMessage(message);
    else if (mode == 0)
        groupList.AcceptMessage(message);
}

void GroupEditorWidget::AcceptMessage(const Message& message)
{
    // The columns react before the handlers below, so a handler already finds their new selection.
    // Handlers that call AcceptMessage() again send the inner message through this same path, the
    // queue included.
    route(message);
    bool goesOn = true;
    if (message.is("KeyPress")) {
        goesOn = handleKey(message);
    } else if (message.is("OnSelectItem")) {
        openNames();
    } else if (message.is("AddItem")) {
        addEntry(message);
    } else if (message.is("Clear")) {
        clear();
    } else if (message.is("CalculateObjects")) {
        calculateObjects();
    } else if (message.is("OnInsertItem", "Group")) {
        insertGroup(message.getIntegerParam());
    } else if (message.is("OnInsertItem", "Items")) {
        // The new entry is edited next, so the keys that follow must reach the entry column.
        mode = 1;
    } else if (message.is("OnDeleteItem", "Group")) {
        deleteGroup(message.getIntegerParam());
    } else if (message.is("Command")) {
        goesOn = handleCommand(message);
    } else if (message.is("NamesClear") || message.is("NamesAdd") || message.is("NamesEnd")) {
        // The list editor's answer replaces the first-language names of the object still selected;
        // without a selection it changes nothing here. The slot is held by reference, so clearing
        // and adding work on the item itself.
        if (selectedPair && selectedPair->item) {
            std::vector<std::string>& names = selectedPair->item->GetTextSlot(0);
            if (message.is("NamesClear")) {
                names.clear();
            } else if (message.is("NamesAdd")) {
                names.push_back(message.getData());
            } else {
                // Only at the end are the label rebuilt, the texts stored and the board asked to
                // show the object, once for the whole list of names.
                selectedPair->BuildLabel();
                selectedPair->item->StoreTexts();
                board->AcceptMessage(Message("InitEditWindow", selectedPairIndex));
            }
        }
    }
    if (goesOn)
        Core::messageManager.putMessage(message);
}

bool GroupEditorWidget::handleKey(const Message& message)
{
    const int key = Core::StrToInt(message.getData());
    // The key only asks for the layer to be popped. It does not save, so edits not yet written by
    // save() do not reach the board.
    if (key == kEscape) {
        Core::messageManager.putMessage(Message("PopLayer"));
        return false;
    }
    // With an object selected, the key ends here whether or not it did anything. The arrows stop
    // at the ends: with 5 records, Down on index 4 stays on 4.
    if (selectedPair) {
        if ((key == kDown || key == kUp) && pairCount > 0)
            selectRecord(std::clamp(selectedPairIndex + (key == kDown ? 1 : -1), 0, pairCount - 1));
        else if (key == kEnter)
            AcceptMessage(Message("OnSelectItem"));
        // All marks are cleared first, so that only the record now selected is drawn highlighted
        // after an arrow key.
        for (GroupPairRecord& record : pairRecords)
            record.marked = false;
        if (selectedPair)
            selectedPair->marked = true;
        return false;
    }
    // With no object selected, a key may act as a button's shortcut. The first button that answers
    // with a command ends the search, and the key still goes on to the queue.
    for (EditorButton& button : buttons) {
        const Message command = button.AcceptMessage(message);
        if (command.is("Command")) {
            AcceptMessage(command);
            break;
        }
    }
    return true;
}

bool GroupEditorWidget::handleCommand(const Message& message)
{
    const std::string command = message.getData();
    // A refused save also keeps the command from the queue, so whatever else would act on it does
    // not run.
    if (command == "cell_save_exit")
        return save();
    if (command == kRenameRepeat) {
        // The second of the two names, ready to be typed over.
        std::size_t second = 0;
        // The names are searched afresh, so if none is repeated any more, nothing is selected.
        if (!repeatedGroupName(&second).empty()) {
            // Mode 0 sends the typing to the group column. The current group is switched as well,
            // so the entries shown belong to the name being changed.
            mode = 0;
            currentGroup = int(second);
            showCurrentGroup();
            groupList.AcceptMessage(Message("SetActive", currentGroup));
            groupList.AcceptMessage(Message("Activate", groupList.name));
            groupList.rows[second].setActive(true);
        }
        return true;
    }
    if (command != "cell_delete_pair" && command != "cell_insert_pair")
        return true;
    if (pairList1.GetCount() == 0)
        return false;
    // The columns know only their own insert and delete commands, so the pair command is
    // translated. Both are first put on their last row and then given the same command, because
    // row i of one column and row i of the other form one pair.
    const Message edit("Command", command == "cell_insert_pair" ? "cell_insert" : "cell_delete");
    pairList1.AcceptMessage(Message("SetActive", pairList1.GetCount() - 1));
    pairList1.AcceptMessage(edit);
    pairList2.AcceptMessage(Message("SetActive", pairList2.GetCount() - 1));
    pairList2.AcceptMessage(edit);
    return true;
}

void GroupEditorWidget::openNames()
{
    if (!selectedPair || !selectedPair->item)
        return;
    GUI::Widget* names = FindLayerWidget("Combobox2", "Combobox2");
    if (!names)
        return;
    Message init("Init");
    // The list editor learns here which widget opened it.
    init.getVariables().setWidget("parent", this);
    names->AcceptMessage(init);
    const std::vector<std::string>& first = selectedPair->item->GetTextSlot(0);
    // An object without names still gives the list one empty text to start from.
    if (first.empty())
        names->AcceptMessage(Message("AddItem", ""));
    for (const std::string& name : first)
        names->AcceptMessage(Message("AddItem", name));
    // The layer is asked for last, when the list has already been filled.
    Core::messageManager.putMessage(Message("PushCombobox2"));
}

void GroupEditorWidget::addEntry(const Message& message)
{
    const std::string group = MessageValues::String(message, "group_name");
    // A group is created by its first entry, and the order of arrival is kept. The entries (A, x),
    // (B, y), (A, z) give the groups A and B, with x and z under A.
    auto at = std::find(groupNames.begin(), groupNames.end(), group);
    if (at == groupNames.end()) {
        groupNames.push_back(group);
        // Names and entry lists grow together, since groupItems[i] belongs to groupNames[i]. The
        // iterator is then taken anew because push_back may have moved the names.
        groupItems.emplace_back();
        at = groupNames.end() - 1;
    }
    groupList.Refresh();
    groupItems[std::size_t(at - groupNames.begin())].push_back(MessageValues::String(message, "item_name"));
    // The entries may have moved.
    if (currentGroup != -1)
        showCurrentGroup();
}

void GroupEditorWidget::clear()
{
    groupNames.clear();
    groupItems.clear();
    groupList.Refresh();
    // The entry column still refers to a list that has just been destroyed. Resetting the group
    // and calling showCurrentGroup() moves it to noEntries before anything else uses it.
    currentGroup = -1;
    showCurrentGroup();
    selectedPair = nullptr;
    AcceptMessage(Message("CalculateObjects"));
}

void GroupEditorWidget::calculateObjects()
{
    // The records are made anew: nothing stays selected in them.
    selectedPair = nullptr;
    pairRecords.clear();
    const std::vector<ISpyItemPtr>& objects = board->GetObjects();
    for (std::size_t k = 0; k < objects.size(); ++k) {
        GroupPairRecord record;
        record.item = objects[k];
        record.x = 0;
        // The rows run downwards from the column's origin: record 0 lies at y -20, record 3 at
        // -80.
        record.y = -20 - 20 * int(k);
        record.BuildLabel();
        pairRecords.push_back(record);
    }
    pairCount = int(pairRecords.size());
    pairNames1.clear();
    pairNames2.clear();
    for (const ItemPair& pair : board->GetPairs()) {
        pairNames1.push_back(pair.objectId1);
        pairNames2.push_back(pair.objectId2);
    }
    // Every pair of the level keeps its row, and there are always rows to fill.
    const std::size_t rows = std::max<std::size_t>(kPairRows, pairNames1.size());
    // Three pairs give 8 rows, five of them blank; twelve pairs give 12. Both columns get the same
    // length, so their rows stay matched.
    pairNames1.resize(rows);
    pairNames2.resize(rows);
    pairList1.Refresh();
    pairList2.Refresh();
}

void GroupEditorWidget::insertGroup(int index)
{
    // The group column has put the empty name at index already.
    const std::size_t at = std::min(std::size_t(std::max(index, 0)), groupItems.size());
    // An empty entry list goes in at the same place to keep the two vectors parallel. A negative
    // index counts as 0, and one past the end appends.
    groupItems.insert(groupItems.begin() + std::ptrdiff_t(at), std::vector<std::string>());
    currentGroup = groupList.GetActiveSelection();
    mode = 0;
    // Needed even if the group number did not change, because the insertion may have moved the
    // entry lists in memory.
    showCurrentGroup();
}

void GroupEditorWidget::deleteGroup(int index)
{
    // The group column removes the name itself afterwards.
    if (index >= 0 && index < int(groupItems.size()))
        groupItems.erase(groupItems.begin() + index);
    // currentGroup keeps its number. With three groups and group 1 current, deleting 1 shows the
    // former group 2; if the last group was current and is deleted, the column shows nothing.
    showCurrentGroup();
    mode = 3;
}

std::string GroupEditorWidget::repeatedGroupName(std::size_t* second) const
{
    // Each name is compared only with those before it, so the later one is reported: for "A", "B",
    // "A" the index is 2. Empty names are passed over, since save() leaves such groups out anyway.
    for (std::size_t i = 1; i < groupNames.size(); ++i) {
        if (groupNames[i].empty())
            continue;
        if (std::find(groupNames.begin(), groupNames.begin() + std::ptrdiff_t(i), groupNames[i]) !=
            groupNames.begin() + std::ptrdiff_t(i)) {
            // The index is optional: save() passes null because it needs only the name.
            if (second)
                *second = i;
            return groupNames[i];
        }
    }
    return std::string();
}

bool GroupEditorWidget::save()
{
    // Two groups of one name would become one in the board's tables, the
    // entries of one of them lost: nothing is saved until it is renamed.
    const std::string repeated = repeatedGroupName(nullptr);
    if (!repeated.empty()) {
        Core::LogError(kLogTitle, "the group name \"" + repeated + "\" is given twice: nothing is saved");
        question.Show(kRenameRepeat, "The group \"" + repeated + "\" is named twice. Rename it?", IPoint(302, 340),
                      Color(90, 60, 60, 255), this);
        return false;
    }
    // The references change the board's own tables. The first is emptied and refilled, but the
    // second must not be cleared, because its texts exist nowhere in this editor. A group grown
    // from two entries to three keeps its two texts and gains an empty one.
    IEditorBoard::GroupTable& values = board->GetGroup(0);
    IEditorBoard::GroupTable& values2 = board->GetGroup(1);
    values.clear();
    for (std::size_t i = 0; i < groupNames.size(); ++i) {
        const std::vector<std::string> entries = i < groupItems.size() ? groupItems[i] : std::vector<std::string>();
        if (groupNames[i].empty()) {
            Core::LogError(kLogTitle, "a group without a name is not saved (" + std::to_string(entries.size()) +
                                          " entries)");
            continue;
        }
        values[groupNames[i]] = entries;
        // The "value2" texts stay at their places, as many as there are entries.
        values2[groupNames[i]].resize(entries.size());
    }
    // Drops the second table's groups that were deleted or renamed. Erasing from a map gives the
    // next iterator, so the loop never steps from a removed element.
    for (auto it = values2.begin(); it != values2.end();)
        it = values.count(it->first) ? std::next(it) : values2.erase(it);

    std::vector<ItemPair>& pairs = board->GetPairs();
    // The pairs are rebuilt from the rows. A row is dropped without a message if an id is blank,
    // both ids are the same, or the board has no object of that id.
    pairs.clear();
    for (std::size_t i = 0; i < pairNames1.size() && i < pairNames2.size(); ++i) {
        const std::string& id1 = pairNames1[i];
        const std::string& id2 = pairNames2[i];
        if (!id1.empty() && !id2.empty() && id1 != id2 && board->FindObject(id1) && board->FindObject(id2))
            pairs.emplace_back(id1, id2);
    }
    // Sent last, when both tables and the pairs hold their new contents.
    board->AcceptMessage(Message("SaveGroups"));
    return true;
}
