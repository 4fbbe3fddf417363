// What the player does to a customer: finding one of its items, collecting
// the coins it left, and the landing of a found item at its bubble.
#include <algorithm>
#include <cmath>

#include "ISpy/Customer.h"
#include "ISpy/CustomerDesk.h"
#include "ISpy/CustomerFace.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyWidget.h"
#include "MM/Manager.h"
#include "math/IRect.h"

namespace {

void PlayFindSample(const char* name) { MM::Manager::Instance().PlaySample(name, false); }

Message WithPos(const std::string& name, const IPoint& pos)
{
    Message message(name);
    message.getVariables().setPoint("pos", pos);
    return message;
}

} // namespace

// The spot is centred 140 right of and 55 below the place. With no field offset, a place at (200,
// 100) takes x from 306 to 374 and y from 131 to 179.
bool Customer::onCoinSpot(const IPoint& point) const
{
    return std::abs(point.x + GetFieldOffsetX() - position.x - 140) < 35 && std::abs(point.y - position.y - 55) < 25;
}

// Returns true when the click was used up. With force the position isn't tested, but a blocked
// mouse still stops a find.
bool Customer::OnMouseDown(const IPoint& point, bool force)
{
    // Coins come before the test for a blocked mouse, so they can be collected while the board
    // takes no other clicks.
    if (state == CustomerGone && (force || onCoinSpot(point))) {
        if (board)
            board->GetMoneyCounter().Collect(position.y);
        Free();
        return true;
    }
    if (board && board->IsMouseBlocked())
        return false;
    if (state == CustomerWaiting) {
        for (const ISpyItemPtr& item : request.items)
            if (item && !item->IsTaken() && (force || item->IsPointInside(point))) {
                findItem(item);
                return true;
            }
    }
    // A click on the card only changes the face. It still returns false, so the caller sees it as
    // not used.
    if (state == CustomerWaiting && face) {
        const IPoint p = point + IPoint(GetFieldOffsetX(), 0);
        if (IRect(position.x, position.y + 5, 170, 105).Contains(p))
            SetMood("Click");
    }
    return false;
}

// Handles the moment of the click; the item leaves the request only when its flight ends, in
// onItemArrived.
void Customer::findItem(const ISpyItemPtr& item)
{
    PlayFindSample("ISpyFoundItem");
    // The desk chooses the magnet's target again next frame.
    magnetTargetChosen = false;
    magnetCandidate = false;
    photoHint = false;
    if (CurrentISpyTutorial && TutorialStepIs("TrainISpyHello1"))
        CurrentISpyTutorial->CloseDialog();
    // Counted before the item gets its message, so the clicked item is included: 1 means it is the
    // last one wanted.
    const int notDone = int(std::count_if(request.items.begin(), request.items.end(),
                                          [](const ISpyItemPtr& i) { return i && !i->IsTaken(); }));
    if (notDone == 1) {
        state = CustomerServed;
        clock = 0.0f;
        bool saved = false;
        // Only one heart is saved, the first one breaking from the third down. The count is raised
        // to 0 only if none was saved and it had fallen below.
        for (CustomerHeart* heart : {&heart3, &heart2, &heart1})
            if (heart->IsBreaking()) {
                heart->StopBreaking();
                saved = true;
                break;
            }
        if (!saved && hearts < 0)
            hearts = 0;
    }
    // Cuts a running picture hint to its last half second, in which LabelAlpha brings the label
    // back from 0 to 1.
    if (hintTime > 0.5f)
        hintTime = 0.5f;
    if (CurrentISpyTutorial) {
        if (TutorialStepIs("TrainISpyHelloTime"))
            CurrentISpyTutorial->CloseDialog();
        else if (TutorialStepIs("TrainISpyHello1"))
            CurrentISpyTutorial->RemoveTutorial("TrainISpyHelloTime");
    }
    item->OnMessage(WithPos("FindPurchase", position + textOffset));
    const IPoint itemPos = item->GetPosition();
    if (board) {
        // The board plays its effects in its own frame, where the item's
        // effect point is its middle; the pivot lies 206 further right.
        Message found("OnFindISpyItem", item->objectId);
        found.getVariables().setPoint("effPos", item->GetEffectPosition());
        board->AcceptMessage(found);
    }
    if (notDone > 1)
        AddMagnetPoints(item);
    // Must run before the magnet is switched off, because the bonus depends on whether the desk's
    // magnet is active during this find.
    const bool limiterReset = payFindBonus(itemPos);
    // The magnet helps each customer to one find, whatever the streak.
    if (magnetOn || magnetWasOn)
        SetMagnet(false);
    if (board && limiterReset)
        board->ResetClickLimiter();
}

// False means the find earned no bonus, and the click limiter is then left alone. A second find in
// a streak pays the speed bonus without a hint, but nothing while a hint runs.
bool Customer::payFindBonus(const IPoint& itemPos)
{
    if (board) {
        board->timeSinceFind = 0.0f;
        board->findStreak += 1;
        const int streak = board->findStreak;
        const bool hintRunning = board->photoTimeLeft > 0.0f || board->desk.IsMagnetActive();
        if (ISpyCollectorLevel != 1) {
            if (streak > 1 && !hintRunning) {
                board->GetMoneyCounter().Add(SpeedBonusMoney);
                SendToLevelWidget(WithPos("CreateBonus", itemPos));
            } else if (hintRunning && streak >= 3) {
                // The message carries the streak itself. A streak that grew to 7 without a hint
                // sends 7 and pays the triple bonus.
                Message bonus = WithPos("CreatePhotoBonus", itemPos);
                bonus.getVariables().setInt("bonus", streak);
                SendToLevelWidget(bonus);
                if (streak == 3) {
                    board->GetMoneyCounter().Add(BonusMoney);
                } else if (streak == 4) {
                    board->GetMoneyCounter().Add(DoubleBonusMoney);
                } else {
                    // The fifth find of a streak starts a new one.
                    board->GetMoneyCounter().Add(TripleBonusMoney);
                    board->findStreak = 0;
                }
            } else {
                return false;
            }
        }
    }
    return true;
}

// Moving over the coins is enough to collect them; no click is needed.
void Customer::OnMouseMove(const IPoint& point)
{
    if (state != CustomerGone)
        return;
    if (!onCoinSpot(point)) {
        if (board)
            board->GetMoneyCounter().SetHover(position.y, false);
        return;
    }
    SendToLevelWidget(Message("SetActive"));
    if (board) {
        board->GetMoneyCounter().SetHover(position.y, true);
        board->GetMoneyCounter().Collect(position.y);
    }
    if (CurrentISpyTutorial && TutorialStepIs("TrainISpyHello2"))
        CurrentISpyTutorial->CloseDialog();
    Free();
}

void Customer::onItemArrived(const std::string& objectId)
{
    PlayFindSample("ISpyItemFlyEnd");
    auto found = std::find_if(request.items.begin(), request.items.end(),
                              [&](const ISpyItemPtr& item) { return item && item->objectId == objectId; });
    if (found == request.items.end())
        return;
    // Kept because Draw shows this item in the bubble while the customer leaves, when the request
    // no longer holds it.
    lastItem = *found;
    request.items.erase(found);
    if (!request.items.empty())
        nextItem = request.items.front();
    // Made after the erase, so it describes only what is still wanted.
    pendingLabel = MakeLabel();
    if (face) {
        // A collector's one customer takes many items: it rejoices at most
        // every 10 s.
        if (ISpyCollectorLevel != 1) {
            SetMood("Happy");
        } else if (happyTime < 0.0f) {
            SetMood("Happy");
            happyTime = 10.0f;
        }
    }
    if (!pendingLabel.getSource().empty() && !request.items.empty()) {
        shownLabel = pendingLabel;
        SendToLevelWidget(Message("Find GroupItem"));
        return;
    }
    // A collector takes the next request at the same place and waits again, without pay or sliding
    // out.
    if (ISpyCollectorLevel == 1 && board && board->HasRequests()) {
        request = *board->TakeRequest();
        pendingLabel = MakeLabel();
        shownLabel = pendingLabel;
        state = CustomerWaiting;
        return;
    }
    // Draw holds the card still while the clock is 1 or more, so the time from 2.5 down to 1 shows
    // the last item before the slide.
    clock = 2.5f;
    state = CustomerLeaving;
    float delay = 0.0f;
    // With three hearts the third rejoices at once, the second after 0.1 and the first after 0.2;
    // lost hearts are skipped without a gap.
    for (int i = 3; i >= 1; --i)
        if (hearts >= i) {
            heartList[i - 1]->Joy(delay);
            delay += 0.1f;
        }
    pay = ComputePay();
    // The pay lies on the desk as coins until the player collects them.
    if (board && ISpyCollectorLevel != 1 && pay != 0)
        board->GetMoneyCounter().AddCoins(position.y, pay, 4, position.x, position.y);
    Message served("Find Item");
    served.getVariables().setInt("Hearts", hearts);
    SendToLevelWidget(served);
}
