// The field while a level is played: the level's goal, the items' update,
// the clicks, the messages with the developer keys, and the hint query.
#include <algorithm>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Vevez/VevezISpy.h"
#include "Vevez/VevezISpyBox.h"
#include "Vevez/VevezISpyField.h"
#include "Vevez/VevezISpyHole.h"
#include "Vevez/VevezISpyLeafs.h"
#include "Vevez/VevezISpyMagazine.h"
#include "Vevez/VevezISpyNail.h"
#include "Vevez/VevezISpySpot.h"
#include "Vevez/VevezISpyTex.h"
#include "Vevez/VevezISpyTin.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "VevezISpyField";

enum Key {
    KeySave = 115,
    KeyEdit = -116,
    KeyNext = -34,
    KeyPrevious = -33,
    KeyDelete = -46,
    KeyReload = 121,
    KeyFind = 43,
    KeyWrite = -120,
};

template <class List, class Test>
int countWhere(const List& list, Test test)
{
    return int(std::count_if(list.begin(), list.end(), test));
}

} // namespace

// Texts are stored by what is left: the one for n open items sits at n - 1. With nothing left the
// position is -1, which leads to the fallback, null without a controller. badTextLogged keeps a
// repeated miss from filling the log.
TText* VevezISpyField::nameAt(const std::vector<VevezNameText>& list, int position)
{
    if (position >= 0 && std::size_t(position) < list.size())
        return list[std::size_t(position)].GetText();
    if (!badTextLogged) {
        badTextLogged = true;
        Core::LogError(kLogTitle, "level \"" + levelName + "\" has no counter text at position " +
                                      Core::IntToString(position) + " of " + Core::IntToString(int(list.size())) +
                                      ": the panel shows the end text");
    }
    return VevezISpy::current ? VevezISpy::current->endText : nullptr;
}

// Ends the level for the rules below. textPending is cleared even when nothing is sent, so Update
// then only removes items and leaves the counter text alone.
void VevezISpyField::reportEmpty(bool& textPending)
{
    VevezISpy* controller = VevezISpy::current;
    if (controller && !finished) {
        // Set before the message goes out, because the controller's answer may come back into this
        // field and would otherwise report the end again.
        finished = true;
        controller->AcceptMessage(Message("OnEmptyItems"));
    }
    textPending = false;
}

// A branch that clears textPending has settled the counter text itself. For other level names it
// stays true, and Update counts what is left.
void VevezISpyField::ruleOfLevel(bool& textPending)
{
    VevezISpy* controller = VevezISpy::current;
    if (levelName == "Nails") {
        const int total = int(nails.size());
        const int in = countWhere(nails, [](const auto& nail) { return nail->IsHammered(); });
        if (in != total) {
            // With 10 nails and 3 hammered, 7 are left and the text is names[6].
            VevezISpy::currentText = nameAt(names, total - in - 1);
            textPending = false;
        } else if (controller && !finished) {
            for (const auto& nail : nails)
                nail->FadeOut();
            reportEmpty(textPending);
        }
    } else if (levelName == "Paint") {
        const int total = int(tins.size());
        // No box counts as no tin put in. A level without tins passes this stage on its first
        // update, as 0 equals 0.
        const int in = box ? box->GetTinCount() : 0;
        if (in == total) {
            for (const auto& spot : spots)
                spot->Activate();
            if (controller) {
                // The message carries the number of spots for the second stage. The name changes
                // only after the controller has returned, so calls made during the message still
                // meet "Paint"; the "Paint2" branch applies from the next update on.
                Message quest("PaintQuest");
                quest.getVariables().setInt("count_items", int(spots.size()));
                controller->AcceptMessage(quest);
                levelName = "Paint2";
                textPending = false;
            }
        } else {
            VevezISpy::currentText = nameAt(names, total - in - 1);
            textPending = false;
        }
    } else if (levelName == "Paint2") {
        const int total = int(spots.size());
        const int clean = countWhere(spots, [](const auto& spot) { return spot->IsClean(); });
        if (clean != total) {
            VevezISpy::currentText = nameAt(names2, total - clean - 1);
            textPending = false;
        } else if (controller && !finished) {
            reportEmpty(textPending);
            if (box)
                box->FadeOut();
            for (const auto& picture : textures)
                picture->FadeOut();
        }
    } else if (levelName == "Moles" || levelName == "Leafs") {
        // These levels end by the controller's count, not by an empty item list: a hole whose mole
        // was hit stays in the list for further moles.
        if (controller && controller->GetCount() == 0 && !finished)
            reportEmpty(textPending);
    }
}

void VevezISpyField::Update(float dt)
{
    bool textPending = true;
    ruleOfLevel(textPending);
    // A copy: an item's update may reach the controller, whose answer may
    // come back here.
    const std::vector<std::shared_ptr<VevezISpyItem>> current = items;
    for (const auto& item : current) {
        if (!item->UpdateItem(dt))
            continue;
        // The item is searched by pointer, since earlier calls in this loop may have changed the
        // list. The copy keeps it alive until the loop ends.
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
        if (!textPending)
            continue;
        if (items.empty()) {
            VevezISpy::flyingItems.clear();
            if (VevezISpy::current && !finished) {
                finished = true;
                VevezISpy::current->AcceptMessage(Message("OnEmptyItems"));
            }
        } else {
            // "Leafs" counts the magazines still there instead of the items. Three left read
            // names[2]; none left gives -1 and so the fallback text.
            const int left = levelName == "Leafs" ? int(magazines.size()) : int(items.size());
            VevezISpy::currentText = nameAt(names, left - 1);
        }
    }
    const std::vector<std::shared_ptr<VevezISpyTex>> pictures = textures;
    for (const auto& picture : pictures)
        picture->UpdateItem(dt);
}

// The list gets bare pointers while the field keeps ownership, so it must not be used after items
// or pictures have been removed.
void VevezISpyField::CollectDrawItems(std::vector<GardenObject*>& list) const
{
    for (const auto& item : items)
        list.push_back(item.get());
    for (const auto& picture : textures)
        list.push_back(picture.get());
}

void VevezISpyField::DrawEditedItem()
{
    if (VevezISpy::editMode && editIndex >= 0 && std::size_t(editIndex) < items.size())
        items[std::size_t(editIndex)]->DrawEditor();
}

// In play the first item in list order that takes the point ends the search, and a left click that
// no item takes is reported as wrong. In edit mode a press selects an item instead. With a dialog
// open outside the editor no item is asked and no wrong click is sent.
bool VevezISpyField::MouseDown(const IPoint& point)
{
    if (!VevezISpy::editMode && !VevezISpy::dialogShown) {
        if (Core::inputState.IsRightButtonDown())
            return false;
        const std::vector<std::shared_ptr<VevezISpyItem>> current = items;
        for (const auto& item : current)
            if (item->MouseDown(point))
                return true;
        if (VevezISpy::current)
            VevezISpy::current->AcceptMessage(Message("WrongClick"));
        return false;
    }
    if (!VevezISpy::editMode)
        return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::shared_ptr<VevezISpyItem> picked = items[i];
        if (!picked->MouseDown(point))
            continue;
        // With this key held the click also appends an item from CreateBlank. Its index is the
        // place it gets in loaded, and the last text is doubled so that names grows along. The
        // selection still goes to the clicked item, not to the new one.
        if (Core::inputState.IsKeyDown(17)) {
            std::shared_ptr<VevezISpyItem> blank = picked->CreateBlank();
            blank->SetIndex(int(loaded.size()));
            if (!names.empty()) {
                blank->nameTextId = names.back().name;
                names.push_back(names.back());
            }
            items.push_back(blank);
            loaded.push_back(blank);
        }
        editIndex = int(i);
        AcceptMessage(Message("ActivateItemEdit"));
        return true;
    }
    return false;
}

// Every item hears the move, not just the one under the pointer. This loop, like those for the
// release and the wheel, runs over the live list, so these handlers must not add or remove items.
void VevezISpyField::MouseMove(const IPoint& point)
{
    for (const auto& item : items)
        item->MouseMove(point);
}

void VevezISpyField::MouseUp(const IPoint& point)
{
    for (const auto& item : items)
        item->MouseUp(point);
}

void VevezISpyField::MouseWheel(int steps)
{
    for (const auto& item : items)
        item->MouseWheel(steps);
}

void VevezISpyField::findRandomItem(bool& passOn)
{
    std::vector<std::shared_ptr<VevezISpyItem>> findable;
    for (const auto& item : items)
        if (item->IsFindable())
            findable.push_back(item);
    // With nothing to find the key stops here; otherwise the items still get the "KeyPress"
    // afterwards.
    if (findable.empty()) {
        passOn = false;
        return;
    }
    findable[std::size_t(RandomBetween(0, int(findable.size())))]->AcceptMessage(Message("Find"));
}

void VevezISpyField::developerKey(int key, bool& passOn)
{
    const bool editing = editIndex >= 0 && std::size_t(editIndex) < items.size();
    switch (key) {
    case KeySave:
        SaveProgress();
        break;
    case KeyEdit:
        // Entering the editor selects the first item. Leaving it sets -1, with which the message
        // below deselects all of them.
        VevezISpy::editMode = !VevezISpy::editMode;
        if (!VevezISpy::editMode)
            editIndex = -1;
        else if (!items.empty())
            editIndex = 0;
        AcceptMessage(Message("ActivateItemEdit"));
        break;
    case KeyNext:
        if (!items.empty()) {
            // Wraps round: with 3 items, 2 goes to 0, and -1, nothing selected, goes to 0 as well.
            editIndex = editIndex + 1 >= int(items.size()) ? 0 : editIndex + 1;
            AcceptMessage(Message("ActivateItemEdit"));
        }
        break;
    case KeyPrevious:
        if (!items.empty()) {
            editIndex = editIndex - 1 < 0 ? int(items.size()) - 1 : editIndex - 1;
            AcceptMessage(Message("ActivateItemEdit"));
        }
        break;
    case KeyDelete:
        if (items.size() > 1 && editing) {
            // The item is only marked here and leaves the list in the next Update. The selection
            // moves on through a key message of its own, and a list of one item is left as it is.
            items[std::size_t(editIndex)]->AcceptMessage(Message("SetDelete"));
            AcceptMessage(Message("KeyPress", Core::IntToString(KeyNext)));
        }
        break;
    case KeyReload:
        if (VevezISpy::current)
            VevezISpy::current->LoadSettings();
        LoadLevel(levelName);
        VevezISpy::editMode = false;
        break;
    case KeyFind:
        findRandomItem(passOn);
        break;
    case KeyWrite:
        SaveLevel();
        break;
    default:
        break;
    }
}

// Messages meant for the field end here, and the rest go on to the items. "SaveProgress" is
// dropped, so the items do not see it.
void VevezISpyField::AcceptMessage(const Message& message)
{
    if (message.is("SaveProgress"))
        return;
    if (message.is("Clear") || message.is("FinishVevezISpy")) {
        clear();
        return;
    }
    if (message.is("RestartVevezISpy")) {
        // The shop's restart names no level: it means the level being
        // played, where an empty name would move on to the next one.
        LoadLevel(message.getData().empty() ? levelName : message.getData());
        return;
    }
    if (message.is("ActivateItemEdit")) {
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i]->AcceptMessage(Message(int(i) == editIndex ? "ActivateEdit" : "DesActivateEdit"));
        return;
    }
    bool passOn = true;
    if (message.is("KeyPress") && gameInfo && gameInfo->getBool("DevMode"))
        developerKey(Core::StrToInt(message.getData()), passOn);
    if (!passOn)
        return;
    const std::vector<std::shared_ptr<VevezISpyItem>> current = items;
    for (const auto& item : current)
        item->AcceptMessage(message);
}

// An empty message means there is no hint to give; otherwise the answer is "NotEmpty" with the
// centre of a random idle item as "point".
Message VevezISpyField::Query(const Message& query)
{
    Message answer;
    if (!query.is("GetHintPosition") || items.empty())
        return answer;
    std::vector<std::shared_ptr<VevezISpyItem>> choice;
    if (levelName == "Nails") {
        // Nails not yet hit come first; only when there are none may one already hit be chosen.
        for (const auto& nail : nails)
            if (nail->IsIdle() && !nail->WasHit())
                choice.push_back(nail);
        if (choice.empty())
            for (const auto& nail : nails)
                if (nail->IsIdle() && nail->WasHit())
                    choice.push_back(nail);
    } else {
        for (const auto& item : items)
            if (item->IsIdle())
                choice.push_back(item);
    }
    if (choice.empty())
        return answer;
    const auto& chosen = choice[std::size_t(RandomBetween(0, int(choice.size())))];
    answer = Message("NotEmpty");
    answer.getVariables().setFPoint("point", chosen->GetCenter());
    return answer;
}
