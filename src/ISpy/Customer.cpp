/*
 * Drives a customer's place through its states with one clock whose meaning changes: below zero it
 * is the wait before the customer comes, while arriving the slide from 0 to 1, while waiting the
 * time spent, while leaving a countdown to 0. Free sets the hearts and their time limits and tells
 * the level widget, so it has to run before Start fills in face, request and label. Update then
 * moves the clock, recounts the hearts and refreshes the pay, and messages switch the hints.
 */
#include "ISpy/Customer.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/TextFunctions.h"
#include "Core/Utf8.h"
#include "ISpy/CustomerFace.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyTuning.h"
#include "ISpy/ISpyWidget.h"
#include "MM/Manager.h"
#include "math/Random.h"

const char* const kBubbleStyle = "width=110 font=Tahoma14 align=center valign=center";

namespace {

void PlaySample(const char* name) { MM::Manager::Instance().PlaySample(name, false); }

bool CollectorLevel() { return ISpyCollectorLevel == 1; }

} // namespace

bool TutorialStepIs(const std::string& name)
{
    return CurrentISpyTutorial ? CurrentISpyTutorial->IsCurrentStep(name) : name.empty();
}

Customer::Customer(const Core::XmlNode* element, ISpyField* owner)
    : heart1(-45, -52), heart2(-17, -52), heart3(11, -52), board(owner)
{
    pauseStart = Core::GetFloatAttr(element, "pause_start");
    if (const Core::XmlNode* text = element ? element->first_node("Text") : nullptr)
        textOffset = IPoint(int(Core::GetFloatAttr(text, "x")), int(Core::GetFloatAttr(text, "y")));
    shiftX = Core::GetFloatAttr(element, "shiftX");
    // The list points at this object's own members, so a copied customer would drive the hearts of
    // the original.
    heartList = {&heart1, &heart2, &heart3};
    position = IPoint(int(Core::GetFloatAttr(element, "x")), int(Core::GetFloatAttr(element, "y")));
}

void Customer::Start(CustomerFace* newFace, const ItemRequest& newRequest)
{
    happyTime = 0.0f;
    state = CustomerArriving;
    face = newFace;
    if (face)
        face->skeleton.EndProgrammable();
    // The request comes first: the item count, the label and the next item below are all taken
    // from it.
    request = newRequest;
    itemsAtStart = int(request.items.size());
    baseMoney = ISpyTuning::Int("Money_Base") + RandomBetween(-5, 5);
    shownLabel = MakeLabel();
    if (shownLabel.getSource().empty())
        shownLabel = TText(request.name, kBubbleStyle, nullptr);
    const std::string mode = gameInfo->getLocalString("ISpyMode", "");
    silhouette = mode == "siluet";
    nextItem = request.items.empty() ? ISpyItemPtr() : request.items.front();
    // Mixed last, so that a label that fell back to the request's name is mixed too.
    if (mode == "wordMix")
        MixWords(shownLabel);
    // Decides the wait and the sound: in the first wave a pause_start of 2 sets the clock to -2,
    // so the customer comes after two seconds and without the arrival sample. Later customers wait
    // between 0.7 and 3.5 seconds.
    firstWave = LevelState == LevelState::Idle;
    // The collector steps up at once, and so does the customer the photo
    // tutorial points at: neither waits for the level to run nor rings.
    if (CollectorLevel() || TutorialStepIs("TrainISpyPhoto1"))
        clock = 0.0f;
    else if (firstWave)
        clock = -pauseStart;
    else
        clock = RandomFloatBetween(-3.5f, -0.7f);
}

void Customer::Free()
{
    effects.MarkAllFinished();
    magnetOn = false;
    magnetWasOn = false;
    // A place freed while the magnet is active stays out of its choice of target; the desk lets it
    // in again once it is the only one waiting.
    magnetCandidate = !(board && board->desk.IsMagnetActive());
    // The magnet points of an earlier request would point the needle at
    // items that are already found.
    magnetPoints.clear();
    hearts = 3;
    for (CustomerHeart* heart : heartList)
        heart->Reset();
    if (CollectorLevel()) {
        limit1 = 5000.0f;
        limit2 = 4000.0f;
        limit3 = 3000.0f;
    } else {
        // Both sets of limits are drawn here, since testHeartLimits picks between them on each
        // call and the board's relaxed flag may change while the customer waits. The random shift
        // keeps neighbouring customers from losing hearts in step.
        relaxLimit1 = ISpyTuning::Float("Relax_Time_1_Heart") + RandomFloatBetween(-3.0f, 3.0f);
        relaxLimit2 = ISpyTuning::Float("Relax_Time_2_Heart") + RandomFloatBetween(-3.0f, 3.0f);
        relaxLimit3 = ISpyTuning::Float("Relax_Time_3_Heart") + RandomFloatBetween(-3.0f, 3.0f);
        limit1 = ISpyTuning::Float("Time_1_Heart") + RandomFloatBetween(-3.0f, 3.0f);
        limit2 = ISpyTuning::Float("Time_2_Heart") + RandomFloatBetween(-3.0f, 3.0f);
        limit3 = ISpyTuning::Float("Time_3_Heart") + RandomFloatBetween(-3.0f, 3.0f);
    }
    hintTime = 0.0f;
    // A flame still on its way would fly on for nobody.
    endFlame();
    state = CustomerFree;
    lastItem.reset();
    nextItem.reset();
    silhouette = false;
    request = ItemRequest();
    // Sent last, when the state is already free and the old request is gone, so that a handler
    // that starts a new customer at once is not overwritten by the clearing above.
    if (CurrentISpyWidget)
        CurrentISpyWidget->AcceptMessage(Message("OnFreeCustomer"));
}

void Customer::Update(float dt)
{
    // During the wait nothing else of the place is updated, not even in the frame in which the
    // clock reaches zero.
    if (clock < 0.0f) {
        clock += dt;
        if (clock >= 0.0f && state == CustomerArriving) {
            if (LevelState == LevelState::Playing) {
                if (!firstWave)
                    PlaySample("ISpyCustomerCome");
            } else {
                // The level is not running yet: the clock is held just below zero, so this test is
                // repeated each frame until play begins.
                clock = -0.01f;
            }
        }
        return;
    }
    if (hintTime > 0.0f) {
        // The picture shows once the flame has reached the bubble.
        if (flame)
            updateFlame(dt);
        else
            hintTime = std::max(0.0f, hintTime - dt);
    }
    if (magnetTime > 0.0f) {
        // The tutorial step holds the countdown, so the magnet cannot run out while the player is
        // still being shown it.
        if (!TutorialStepIs("TrainISpyTermo2"))
            magnetTime -= dt;
        if (magnetTime < 0.0f)
            SetMagnet(false);
    }
    if (face)
        face->Update(dt, hearts);
    switch (state) {
    case CustomerArriving:
        if (clock < 1.0f) {
            // At double speed the slide takes half a second. The clock then restarts at 0, because
            // from here on it measures the customer's patience.
            clock += 2.0f * dt;
            if (clock >= 1.0f) {
                clock = 0.0f;
                state = CustomerWaiting;
            }
        }
        break;
    case CustomerLeaving:
        if (clock > 0.0f) {
            clock -= dt;
            // True only in the frame in which the clock passes 1, so the sample plays once: with
            // dt 0.02 a step from 1.01 to 0.99 lies between 0.98 and 1.
            if (clock < 1.0f && clock >= 1.0f - dt)
                PlaySample("ISpyCustomerOut");
            if (clock <= 0.0f) {
                clock = 0.0f;
                state = CustomerGone;
                if (CollectorLevel()) {
                    SendToLevelWidget(Message("end level"));
                    // Set directly and not through Free, so the widget is not asked for another
                    // customer after the level's end.
                    state = CustomerFree;
                }
            }
        }
        break;
    case CustomerWaiting:
        hearts = int(std::count_if(heartList.begin(), heartList.end(),
                                   [](const CustomerHeart* heart) { return heart->IsAlive(); }));
        // Patience runs only while no tutorial step is current; an explanation on the screen costs
        // the customer no hearts.
        if (TutorialStepIs("")) {
            clock += dt;
            testHeartLimits();
        }
        if (CollectorLevel())
            happyTime -= dt;
        break;
    default:
        break;
    }
    for (CustomerHeart* heart : heartList)
        heart->Update(dt);
    // Worked out again each frame, so the amount follows the hearts as they break.
    pay = ComputePay();
}

// Limits are per item: the time allowed is the limit times the items still in the request, and a
// break begins breakTime before that. With 2 items, limit3 at 20 and a breakTime of 1, the third
// heart breaks once the clock passes 39. The hearts go from third to first, one per call at most.
void Customer::testHeartLimits()
{
    const float n = float(request.items.size());
    const bool relaxed = board && board->relaxedCustomers;
    const float t1 = relaxed ? relaxLimit1 : limit1;
    const float t2 = relaxed ? relaxLimit2 : limit2;
    const float t3 = relaxed ? relaxLimit3 : limit3;
    const float b = heart3.breakTime;
    if (hearts == 3 && n * t3 < clock + b)
        heart3.Break();
    else if (hearts == 2 && n * t2 < clock + b)
        heart2.Break();
    else if (hearts == 1 && n * t1 < clock + b)
        heart1.Break();
}

void Customer::AcceptMessage(const Message& message)
{
    if (message.is("OnEndFlyItem")) {
        onItemArrived(message.getData());
    } else if (message.is("Hint")) {
        // A hint already running is not restarted, and a customer who is leaving or gone gets
        // none.
        if ((state == CustomerArriving || state == CustomerWaiting) && hintTime == 0.0f)
            startPictureHint();
    } else if (message.is("CheckRelaxedCustomers")) {
        // Brings a clock that ran past the ordinary limit under the relaxed ones back below it, so
        // the change of limits does not cost a heart at once. With 2 items, 3 hearts and limit3 at
        // 20, a clock of 55 becomes 40 - 6 with a shift of up to 3 either way, about 31 to 37.
        if ((board && board->relaxedCustomers) || state != CustomerWaiting || hearts < 1 || hearts > 3)
            return;
        const float limit = hearts == 1 ? limit1 : hearts == 2 ? limit2 : limit3;
        const float n = float(request.items.size());
        if (clock > n * limit)
            clock = n * limit - 6.0f + RandomFloatBetween(-3.0f, 3.0f);
    } else if (message.is("TermoHint")) {
        SetMagnet(true);
        magnetTime = 20.0f;
    } else if (message.is("EndTermoHint")) {
        SetMagnet(false);
        // A zero time also keeps Update from running the countdown for a magnet that is already
        // off.
        magnetTime = 0.0f;
    } else if (message.is("PhotoHint")) {
        photoHint = true;
    }
}

// Heart bonuses add up: two hearts earn the first and the second amount. Extra items count from
// the start of the request, so finding them does not lower the pay; a request of 3 adds the excess
// twice.
int Customer::ComputePay() const
{
    if (CollectorLevel())
        return ISpyTuning::Int("Money_Collector");
    int total = baseMoney;
    if (hearts >= 1)
        total += ISpyTuning::Int("Money_1_Heart");
    if (hearts >= 2)
        total += ISpyTuning::Int("Money_2_Heart");
    if (hearts >= 3)
        total += ISpyTuning::Int("Money_3_Heart");
    if (itemsAtStart > 1)
        total += ISpyTuning::Int("Money_Base_Excess") * (itemsAtStart - 1);
    return total;
}

TText Customer::MakeLabel() const
{
    if (request.texts.empty())
        return TText("", kBubbleStyle, nullptr);
    const int last = int(request.texts.size()) - 1;
    // The texts are ordered by number of items: with 3 left the text at index 2 is used. The clamp
    // covers a list shorter than the request, and a request with no items left, which takes the
    // first text.
    const int k = std::clamp(int(request.items.size()) - 1, 0, last);
    std::string text = request.texts[k];
    if (k == 0 && !request.items.empty() && englishTexts == 1) {
        const std::string& groupName = request.items.front()->groupName;
        if (!groupName.empty())
            text = groupName;
    }
    return TText(text, kBubbleStyle, nullptr);
}

// Works in characters and not bytes, so a multi-byte letter is never cut. The second half, longer
// by one in an odd word, goes in front: "Red apple" gives " edr pleap", with the leading space
// kept. Two spaces in a row yield an empty word and so a bare space.
std::string Customer::MixWords(const std::string& text)
{
    // Lower-cased by the engine's own case table: switching the
    // process-wide locale would reach every thread of the game.
    const std::string lower = Core::Utf8ToLower(text);
    std::string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = lower.find(' ', start);
        const std::string word = lower.substr(start, space == std::string::npos ? std::string::npos : space - start);
        const int n = Core::Utf8Length(word);
        result += ' ' + Core::Utf8Substr(word, n / 2, n - n / 2) + Core::Utf8Substr(word, 0, n / 2);
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    return result;
}

void Customer::MixWords(TText& label) { label.setText(MixWords(label.getSource())); }

bool Customer::IsFaceBusy() const
{
    // The animation name is the only mark of a neutral face: one that contains "Neitr" counts as
    // not busy.
    return face && face->skeleton.GetAnimationName().find("Neitr") == std::string::npos;
}

bool Customer::NeedsItem(const std::string& objectId) const
{
    // The request may still hold items in other states, but then a find would no longer serve this
    // customer.
    if (state != CustomerArriving && state != CustomerWaiting)
        return false;
    return std::any_of(request.items.begin(), request.items.end(),
                       [&](const ISpyItemPtr& item) { return item && item->objectId == objectId; });
}

float Customer::GetProgress() const
{
    // Avoids a division by zero before the first request. With 4 items at the start and 1 left the
    // result is 0.75.
    if (itemsAtStart == 0)
        return 0.0f;
    return 1.0f - float(request.items.size()) / float(itemsAtStart);
}

void Customer::SetMood(const std::string& mood)
{
    if (face)
        face->SetMood(mood, hearts);
}
