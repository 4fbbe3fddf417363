// The board's messages: what the customers, the desk, the items, the level
// load and the click limiter tell it, tried by name in a fixed order.
#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Editors/ItemPropertyEditor.h"
#include "ISpy/ISpyBonusText.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyWidget.h"
#include "MM/Manager.h"
#include "People/MessageValues.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

bool DevMode() { return gameInfo && gameInfo->getBool("DevMode"); }

// The point a popup rises from; a message without it is logged and shows
// no popup.
bool ReadPoint(const Message& message, const std::string& name, IPoint& point)
{
    if (!message.getVariables().findName(name)) {
        Core::LogError("ISpyField", "\"" + message.getPublisher() + "\" without \"" + name + "\": no popup is shown");
        return false;
    }
    point = MessageValues::Point(message, name, IPoint());
    return true;
}

} // namespace

void ISpyField::toEveryItem(const Message& message)
{
    // Index by index: an item may send the board more messages.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (ISpyItemPtr item = objects[i])
            item->AcceptMessage(message);
}

void ISpyField::playEffect(const Message& message, const std::string& name)
{
    Message copy(message);
    VariableSet& vars = copy.getVariables();
    if (!vars.findName("effPos")) {
        Core::LogError("ISpyField", "\"" + message.getPublisher() + "\" without \"effPos\": the effect \"" + name +
                                        "\" does not play");
        return;
    }
    const IPoint at = vars.getPoint("effPos");
    // A data set without the effect simply shows none.
    if (ParticleEffect* effect = effects.AddEffect(name)) {
        effect->setPosition(FPoint(float(at.x), float(at.y)));
        effect->Reset();
    }
}

void ISpyField::AcceptMessage(const Message& message)
{
    // While the board editor is on, its own part runs first; the message
    // then goes through the table as well.
    if (ISpyEditorMode)
        acceptEditorMessage(message);
    if (message.is("OnFreeCustomer")) {
        if (!requests.empty() && currentLevel && requestsIssued < currentLevel->count) {
            const ItemRequest request = requests.back();
            requests.pop_back();
            requestsIssued += 1;
            desk.StartCustomer(request);
        }
    } else if (message.is("OnSelectInCombobox")) {
        if (message.getData() == "group" && selectedIndex != -1)
            if (const auto editor = selectedEditor()) {
                Message value("SetEValue", "only_general");
                value.getVariables().setString("name", "group");
                value.getVariables().setString("value", MessageValues::String(message, "value", ""));
                editor->AcceptMessage(value);
            }
    } else if (message.is("OnClickSelectRect")) {
        offerGroupList(message.getData());
    } else if (message.is("InitGroupEditor")) {
        fillGroupEditor();
    } else if (message.is("OnFindISpyItem")) {
        ResetClickLimiter();
        deskNudgeTimer = 30.0f;
        playEffect(message, "FoundPredmet");
        toEveryItem(message);
    } else if (message.is("OnFindISpyHint") || message.is("HideHintShadow")) {
        deskNudgeTimer = 15.0f;
        toEveryItem(message);
    } else if (message.is("HideShadow")) {
        toEveryItem(message);
    } else if (message.is("OpenBox")) {
        // A butterfly waits for its box to open.
        toEveryItem(message);
    } else if (message.is("RunEffect")) {
        Message copy(message);
        const std::string name =
            copy.getVariables().findName("effName") ? copy.getVariables().getString("effName") : std::string();
        playEffect(message, name);
    } else if (message.is("OnEndFlyItem") || message.is("StartDesk")) {
        desk.AcceptMessage(message);
    } else if (message.is("Hint") && gameInfo && gameInfo->getLocalInt("HintsCount", 0) > 0) {
        MM::Manager::Instance().PlaySample("ISpyShowHint", false);
        gameInfo->setLocalInt("HintsCount", gameInfo->getLocalInt("HintsCount", 1) - 1);
        gameInfo->ShowHint("TrainISpyHint3");
        SendToLevelWidget(Message("ResetTutorialTime"));
        // The hint paid for also sends its flames to the waiting customers.
        desk.AcceptMessage(message);
    } else if (message.is("TermoHint")) {
        desk.AcceptMessage(message);
        findStreak = 0;
    } else if (message.is("StartCustomers") || message.is("EndTermoHint")) {
        desk.AcceptMessage(message);
    } else if (message.is("PhotoHint")) {
        photoFlash = 1.0f;
        photoTimeLeft = photoDuration;
        timeSinceFind = 0.0f;
        findStreak = 0;
        desk.AcceptMessage(message);
    } else if (message.is("ShowHint")) {
        if (gameInfo)
            gameInfo->setLocalInt("HintsCount", gameInfo->getLocalInt("HintsCount", 5) + 1);
    } else if (message.is("CreateBonus") || message.is("CreatePhotoBonus")) {
        IPoint at;
        if (ReadPoint(message, "pos", at)) {
            const int kind = message.is("CreateBonus") ? 0 : MessageValues::Int(message, "bonus", 0);
            bonusPopups.push_back(std::make_unique<ISpyBonusText>(at, kind));
        }
    } else if (message.is("Penalty")) {
        // The penalty is paid even when there is no point to show it at.
        IPoint at;
        if (ISpyCollectorLevel != 1) {
            GetMoneyCounter().Add(MessageValues::Int(message, "penalty", 0));
            if (ReadPoint(message, "pos", at))
                bonusPopups.push_back(std::make_unique<ISpyBonusText>(at, 1));
        }
    } else if (message.is("SaveGroups")) {
        saveGroups();
    } else if (message.is("LoadLevelTextures")) {
        LoadLevelTextures();
    } else if (message.is("KeyPress") && DevMode()) {
        desk.AcceptMessage(message);
        acceptEditorKey(Core::StrToInt(message.getData()));
    }
}

void ISpyField::OnLevelEnd() { desk.OnLevelEnd(); }
