// The board editor's settings, keys and commands: in developer mode the
// board of a running level becomes a level editor whose items are selected,
// reordered, copied, deleted and rebuilt, and whose level is saved.
#include <algorithm>
#include <utility>

#include "App/GameInfo.h"
#include "App/LayerWidgets.h"
#include "App/ReportAssertion.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Editors/ItemPropertyEditor.h"
#include "Editors/PropertySections.h"
#include "GUI/Widget.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyWidget.h"
#include "ISpy/ItemClipboard.h"
#include "People/MessageValues.h"
#include "Scene/DescriptionFile.h"

namespace {

// Lets a developer change the items of a running level. Messages enter through
// acceptEditorMessage, which offers key presses to the buttons, passes the message to the selected
// item's window and then runs commands, selections and applied changes. The list of items, the
// list of their windows and the selected index belong together: index i must mean the same item in
// both lists, so each insertion, removal or swap is done in both. Copying and applying a change
// both go through remake, which builds a new item from the old one's saved form.
const char* const kSourceFile = ".\\src\\ISpyField";
const char* const kCommandTitle = "ISpy Editor command: ";

bool DevMode() { return gameInfo && gameInfo->getBool("DevMode"); }

// Keys, as the negated virtual-key codes the "KeyPress" data carries.
const int kKeyF2 = -113;
const int kKeyF6 = -117;
const int kKeyF7 = -118;
const int kKeyPageUp = -33;
const int kKeyPageDown = -34;
const int kKeyEnd = -35;
const int kKeyHome = -36;

// Whether the editor settings have been read in this run: an item window
// asks for them with every item, and a missing file is reported once.
bool editorSettingsRead = false;

} // namespace

// ---- settings

void ISpyField::LoadEditorSettings()
{
    // Set before the file is opened, so that the early returns below count as a reading too and
    // EditorPropertySections does not try again with each item.
    editorSettingsRead = true;
    // Without this a second reading would add every button again.
    editorButtons.clear();
    const DescriptionFile file("ISpySettings.xml");
    if (file.missing()) {
        ReportAssertion("File ISpySettings.xml not found", kAssertionFailed, kSourceFile, __LINE__);
        return;
    }
    // A file that is there but gives no root is told apart from a missing one: it goes to the log
    // with the file's own description of the problem.
    const Core::XmlNode* root = file.root();
    if (!root) {
        Core::LogError("ISpyField", file.problem() + ": the board editor has no buttons and no property rows");
        return;
    }
    if (const Core::XmlNode* editor = root->first_node("Editor"))
        for (const Core::XmlNode* cell = editor->first_node("cell"); cell; cell = cell->next_sibling("cell")) {
            editorButtons.emplace_back();
            editorButtons.back().Load(cell);
        }
    // The text fields' template (name "name", limit 30, font "EditorFont2")
    // is the one every editor row builds its box from (EditorBoxDescription).
    propertyTypes = ReadPropertySections(root->first_node("Types"));
}

void ISpyField::FillLevelSelector(const Core::XmlNode* levelListRoot)
{
    // The selector is the editor's, shown only in developer mode, and its
    // option pictures are the editor's: a player's game asks for none.
    if (!DevMode())
        return;
    std::vector<std::string> ids;
    if (const Core::XmlNode* map = levelListRoot ? levelListRoot->first_node("LevelMap") : nullptr)
        for (const Core::XmlNode* level = map->first_node("level"); level; level = level->next_sibling("level"))
            ids.push_back(Core::GetStringAttr(level, "id"));
    // The running level is preselected, even if the list does not name it; without one, the first
    // id is. With neither, the selector gets an empty string and an empty list.
    std::string current;
    if (currentLevel)
        current = currentLevel->id;
    else if (!ids.empty())
        current = ids.front();
    levelSelector.SetItems(current, ids);
}

// ---- accessors

const PropertySections& ISpyField::EditorPropertySections()
{
    // The settings are read on first use. The result is a reference to the member, so a later
    // LoadEditorSettings changes what the caller sees.
    if (!editorSettingsRead)
        LoadEditorSettings();
    return propertyTypes;
}

bool ISpyField::IsMovingObject() const { return moveObjectMode; }

// This goes to the board's general AcceptMessage, not straight to acceptEditorMessage, whose name
// differs only in its first letter.
void ISpyField::AcceptEditorMessage(const Message& message) { AcceptMessage(message); }

std::shared_ptr<ItemPropertyEditor> ISpyField::makeItemEditor(const ISpyItemPtr& item)
{
    auto editor = std::make_shared<ItemPropertyEditor>(this);
    editor->LoadItem(item, "");
    return editor;
}

// Gives an empty pointer when nothing is selected or when the two lists differ in length, since an
// index would then no longer pair an item with its own window. The returned pointer shares
// ownership, so the window outlives a change of the list made while it handles a message.
std::shared_ptr<ItemPropertyEditor> ISpyField::selectedEditor() const
{
    if (selectedIndex < 0 || selectedIndex >= int(objects.size()) || itemEditors.size() != objects.size())
        return std::shared_ptr<ItemPropertyEditor>();
    return itemEditors[std::size_t(selectedIndex)];
}

// Points the selected slot's window at the item now in that slot, or makes a window if the slot is
// empty. It never lengthens the list of windows: an index beyond either list does nothing.
void ISpyField::reloadSelectedEditor()
{
    if (selectedIndex < 0 || selectedIndex >= int(itemEditors.size()) || selectedIndex >= int(objects.size()))
        return;
    std::shared_ptr<ItemPropertyEditor>& editor = itemEditors[std::size_t(selectedIndex)];
    if (editor)
        editor->LoadItem(objects[std::size_t(selectedIndex)], "");
    else
        editor = makeItemEditor(objects[std::size_t(selectedIndex)]);
}

// Searches from the front, so with duplicate ids the item nearest the front wins. Empty slots are
// skipped, and an unknown id gives an empty pointer.
ISpyItemPtr ISpyField::FindObject(const std::string& objectId) const
{
    for (const ISpyItemPtr& item : objects)
        if (item && item->objectId == objectId)
            return item;
    return ISpyItemPtr();
}

// The range is checked on every call because the index can be -1 for no selection, and
// "InitEditWindow" sets it without an upper limit.
ISpyItemPtr ISpyField::selectedItem() const
{
    if (selectedIndex < 0 || selectedIndex >= int(objects.size()))
        return ISpyItemPtr();
    return objects[std::size_t(selectedIndex)];
}

void ISpyField::MouseDoubleClick(const IPoint& point)
{
    if (!ISpyEditorMode || selectedIndex == -1 || !showGeneralWindow)
        return;
    if (const auto editor = selectedEditor())
        editor->MouseDoubleClick(point);
}

// ---- keys

void ISpyField::acceptEditorKey(int key)
{
    const int count = int(objects.size());
    if (key == kKeyF2) {
        if (GUI::Widget* list = FindLayerWidget("ISpyField", "TutorualList"))
            if (list->QueryState(Message("Check")).is("showed"))
                list->AcceptMessage(Message("SwitchMode"));
        ISpyEditorMode = !ISpyEditorMode;
        if (!ISpyEditorMode)
            return;
        // Reached only when the mode has just been switched on; switching it off has returned
        // above.
        Core::ResourceManagerImpl::Instance().UploadGroup("Editor");
        // Found, flying and hidden items come back to their places.
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (ISpyItemPtr item = objects[i])
                item->SetActive(true);
        if (!objects.empty()) {
            // The index may be left over from a longer list or be -1: with 10 items, 12 becomes 9
            // and -1 becomes 0. An empty board refuses the mode and switches it off again.
            selectedIndex = std::clamp(selectedIndex, 0, int(objects.size()) - 1);
        } else {
            ISpyEditorMode = false;
            selectedIndex = -1;
        }
        return;
    }
    if (!ISpyEditorMode || count == 0)
        return;
    const bool inList = selectedIndex >= 0 && selectedIndex < count;
    // Taken before any swap. If the lists are not of equal length, only the items are swapped,
    // since the index might lie outside the list of windows.
    const bool parallel = itemEditors.size() == objects.size();
    switch (key) {
    case kKeyPageDown:
        // The selection wraps round: with 5 items, 4 is followed by 0, and going back from 0 leads
        // to 4. From -1 the two keys give 0 and 4.
        selectedIndex = selectedIndex + 1 >= count ? 0 : selectedIndex + 1;
        break;
    case kKeyPageUp:
        selectedIndex = selectedIndex - 1 < 0 ? count - 1 : selectedIndex - 1;
        break;
    case kKeyHome:
        // Towards the front of the list: drawn later, on top.
        if (inList && selectedIndex > 0) {
            std::swap(objects[std::size_t(selectedIndex)], objects[std::size_t(selectedIndex - 1)]);
            if (parallel)
                std::swap(itemEditors[std::size_t(selectedIndex)], itemEditors[std::size_t(selectedIndex - 1)]);
            // The index follows the moved item, so repeated presses carry the same item further.
            // At the ends of the list the key does nothing, unlike the wrapping selection.
            selectedIndex -= 1;
        }
        break;
    case kKeyEnd:
        // Towards the back of the list, where items are drawn earlier and so lie beneath the
        // others.
        if (inList && selectedIndex < count - 1) {
            std::swap(objects[std::size_t(selectedIndex)], objects[std::size_t(selectedIndex + 1)]);
            if (parallel)
                std::swap(itemEditors[std::size_t(selectedIndex)], itemEditors[std::size_t(selectedIndex + 1)]);
            selectedIndex += 1;
        }
        break;
    default:
        break;
    }
}

// ---- the editor's part of the handler

void ISpyField::acceptEditorMessage(const Message& message)
{
    if (message.is("KeyPress") && DevMode()) {
        const int key = Core::StrToInt(message.getData());
        // These two keys are taken before the buttons are asked, so a button bound to one of them
        // gets no press.
        if (key == kKeyF6) {
            Core::messageManager.putMessage(Message("PushLayerEditGroup"));
        } else if (key == kKeyF7) {
            Core::messageManager.putMessage(Message("PushLayerLocalization"));
        } else {
            for (EditorButton& button : editorButtons) {
                // The first button that answers with a command ends the search. The command goes
                // through AcceptMessage, the same road that a button's mouse release takes.
                const Message command = button.AcceptMessage(message);
                if (command.is("Command")) {
                    AcceptMessage(command);
                    break;
                }
            }
        }
    }

    // The window moves and turns the item with the keys and answers
    // "SetEValue"; it is held here, since what it sends the board may change
    // the list of windows.
    if (showGeneralWindow || moveObjectMode)
        if (const auto editor = selectedEditor())
            editor->AcceptMessage(message);

    // This chain runs after the selected window has seen the same message, so it works on whatever
    // state the window left behind.
    if (message.is("Command")) {
        runEditorCommand(message);
    } else if (message.is("InitEditWindow")) {
        // A negative number keeps the selection and only reloads its window. A number past the end
        // is stored as it is, and the range checks in selectedItem and reloadSelectedEditor then
        // turn it into no selection.
        if (message.getIntegerParam() >= 0)
            selectedIndex = message.getIntegerParam();
        reloadSelectedEditor();
    } else if (message.is("OnExitFromMenu")) {
        // Nothing to do: the editor stays as it is.
    } else if (message.is("ApplyChange")) {
        const ISpyItemPtr item = selectedItem();
        // The log line is written before the rebuild, while the selected slot still holds the item
        // that the change was made on.
        if (item)
            Core::globalLog.WriteTagged(kCommandTitle, "BLUE",
                                        "ApplyChange " + item->objectId + "(" + item->type + ")");
        rebuildSelected();
    }
}

void ISpyField::runEditorCommand(const Message& message)
{
    const std::string command = message.getData();
    // The switches below take this value as their new state, so a command sent without "press"
    // turns its switch off.
    const bool press = MessageValues::Bool(message, "press", false);
    Core::globalLog.WriteTagged(kCommandTitle, "BLUE", command);
    const int count = int(objects.size());
    const IPoint mouse = Core::inputState.GetMousePos();
    if (command == "strelki_down") {
        drawBelowSelected = press;
    } else if (command == "strelki_up") {
        drawAboveSelected = press;
    } else if (command == "show_blick") {
        highlightSelected = press;
    } else if (command == "show_general_window") {
        showGeneralWindow = press;
    } else if (command == "move_object") {
        moveObjectMode = press;
    } else if (command == "cell_effect_center") {
        effectCenterMode = press;
    } else if (command == "cell_delete") {
        // The last item of a level is never deleted.
        if (selectedIndex >= 0 && selectedIndex < count && count != 1)
            editorPanel.Show("DeleteObject", "Do you want delete object?", mouse, Color(250, 220, 120, 255));
    } else if (command == "DeleteObject") {
        deleteSelected();
    } else if (command == "cell_insert") {
        // Asking and doing are two commands: the panel is given the name "InsertObject", which is
        // handled just below. Deleting works the same way.
        editorPanel.Show("InsertObject", "Do you want create new object?", mouse, Color(250, 220, 120, 255));
    } else if (command == "InsertObject") {
        copySelected();
    } else if (command == "cell_textures") {
        AcceptMessage(Message("LoadLevelTextures"));
    } else if (command == "SaveLevel") {
        saveLevel();
    } else if (command == "ReloadLevel") {
        if (ISpyTestMode)
            InitForEditor(currentLevel);
        else
            Init(currentLevel);
    }
}

// ---- the items

ISpyItemPtr ISpyField::remake(ISpyItem& item)
{
    // The save element is dereferenced unchecked, so the item must have one. The copy has to live
    // until CreateItem returns, because root is obtained from it. An empty result means that
    // nothing was built, and both callers then leave the board unchanged.
    const ItemClipboard copy(*item.GetSaveElement());
    const Core::XmlNode* root = copy.GetRoot();
    if (!root)
        return ISpyItemPtr();
    bool findable = false;
    ISpyItemPtr made = CreateItem(root, findable);
    if (!made) {
        Core::LogError("ISpyField", "the item \"" + item.objectId + "\" could not be built again: it stays as it was");
        return made;
    }
    // A save writes the level's further names back into "multinames", not
    // into the item's element, so after one they are missing from it: the
    // new item shows them again, once, as the load showed them.
    const auto further = multinames.find(made->objectId);
    if (further != multinames.end() && !further->second.empty()) {
        std::vector<std::string>& names = made->GetTextSlot(englishTexts);
        const std::vector<std::string>& extra = further->second;
        // The length is compared first, since stepping back from the end of a shorter list would
        // leave it. With the names a, b, c and the further names b, c the tail matches and nothing
        // is added; with only a, both are appended.
        const bool there = names.size() >= extra.size() &&
                           std::equal(extra.begin(), extra.end(), names.end() - long(extra.size()));
        if (!there)
            names.insert(names.end(), extra.begin(), extra.end());
    }
    return made;
}

// These lists share ownership of their items. One left in them would stay alive after leaving the
// board, and Update could still pick it for a glitter.
void ISpyField::unfileHintItem(const ISpyItemPtr& item)
{
    for (std::vector<ISpyItemPtr>* list : {&showHintItems, &termoHintItems, &photoHintItems, &coinItems})
        list->erase(std::remove(list->begin(), list->end(), item), list->end());
}

void ISpyField::deleteSelected()
{
    // The local pointer keeps the item alive while it is taken out of the lists.
    const ISpyItemPtr item = selectedItem();
    if (!item)
        return;
    unfileHintItem(item);
    // The lengths must be compared before the item is erased; afterwards they would differ by one
    // and the window would stay behind.
    if (itemEditors.size() == objects.size())
        itemEditors.erase(itemEditors.begin() + selectedIndex);
    objects.erase(objects.begin() + selectedIndex);
    // Normally the index now means the item that followed. After the last of 5 is deleted it goes
    // from 4 to 3, and after the only one from 0 to -1, which stands for no selection.
    if (selectedIndex == int(objects.size()))
        selectedIndex -= 1;
}

void ISpyField::copySelected()
{
    const ISpyItemPtr item = selectedItem();
    if (!item)
        return;
    const ISpyItemPtr copy = remake(*item);
    if (!copy)
        return;
    // Measured before the insertion, which makes the lengths differ.
    const bool parallel = itemEditors.size() == objects.size();
    objects.insert(objects.begin() + selectedIndex, copy);
    if (parallel)
        itemEditors.insert(itemEditors.begin() + selectedIndex, makeItemEditor(copy));
    // The copy takes the original's index and so is drawn on top of it. The original moves up by
    // one and stays selected: from index 2, the copy is at 2 and the original at 3.
    selectedIndex += 1;
}

void ISpyField::rebuildSelected()
{
    // Held here because the assignment below removes it from the board's list, and it is needed
    // until then to build the new item and clear the hint lists.
    const ISpyItemPtr old = selectedItem();
    if (!old)
        return;
    const ISpyItemPtr made = remake(*old);
    if (!made)
        return;
    unfileHintItem(old);
    objects[std::size_t(selectedIndex)] = made;
    // Must follow the assignment, since it loads the window from the slot; before it, the window
    // would get the old item again.
    reloadSelectedEditor();
    for (const ISpyItemPtr& item : objects) {
        if (!item || item->parentName.empty())
            continue;
        // Children of the replaced item still point to the old object, so every link is looked up
        // again by name. The new item gets its own parent in the same pass, and an item that names
        // itself gets no link.
        const ISpyItemPtr parent = FindObject(item->parentName);
        if (!parent)
            ReportAssertion("No parent exist: " + item->parentName, kAssertionFailed, kSourceFile, __LINE__);
        else if (parent != item)
            item->parent = parent;
    }
}

// ---- the group editor and its pick list

void ISpyField::offerGroupList(const std::string& listName)
{
    // Only the "group" list is filled here, but the push below is sent for any name. It comes
    // last, so the entries have been handed over before the layer is asked for.
    if (listName == "group") {
        if (GUI::Widget* pickList = FindLayerWidget("Combobox1", "Combobox1")) {
            Message init("Init");
            init.getVariables().setString("command", "group");
            init.getVariables().setWidget("parent", FindLayerWidget("ISpyField", "ISpyField"));
            pickList->AcceptMessage(init);
            // An empty entry stands first, ahead of the group names.
            pickList->AcceptMessage(Message("AddItem", ""));
            for (const auto& group : itemGroups[0])
                pickList->AcceptMessage(Message("AddItem", group.first));
        }
    }
    Core::messageManager.putMessage(Message("PushCombobox"));
}

void ISpyField::fillGroupEditor()
{
    GUI::Widget* editor = FindLayerWidget("EditGroup", "EditGroup");
    if (!editor)
        return;
    // Without the clearing, a second filling would list every name twice.
    editor->AcceptMessage(Message("Clear"));
    // One message goes out for each name in a group, so a group with three names gives three rows
    // and one without names does not appear, although offerGroupList still offers it.
    for (const auto& group : itemGroups[0])
        for (const std::string& text : group.second) {
            Message item("AddItem");
            item.getVariables().setString("group_name", group.first);
            item.getVariables().setString("item_name", text);
            editor->AcceptMessage(item);
        }
}
