// The hall's rows for its fittings: each message goes to the fitting of the
// look its purchase shows (the fireplace, the ice window, the gates, the
// coop, the hay, the lanterns) or to the one fitting it names.
#include "Hall/Hall.h"

#include "App/PersonSet.h"
#include "App/ReportAssertion.h"
#include "Core/ScriptCall.h"
#include "MM/Manager.h"
#include "People/LittlePeople.h"
#include "People/MessageValues.h"

namespace {

// The purchases whose looks the fittings follow.
constexpr int kKamin = 1;
constexpr int kCoop = 7;
constexpr int kWall = 8;
constexpr int kCowhouse = 12;
constexpr int kIce = 13;
constexpr int kLantern = 16;

// The tremor that warns of the vevez game's quake, in seconds.
constexpr float kTremor = 3.0f;

} // namespace

Hall::OwnRow Hall::AcceptFittingMessage(const Message& message)
{
    if (IsAnyOf(message, {"BuyGramm", "PlayGramm", "PlayNextGramm", "TestBuyGramm"})) {
        SendTo("Grammophone", message);
    } else if (message.is("ShowBall") || message.is("HideBall")) {
        SendTo("Ball", message);
    } else if (message.is("ShowHay") || message.is("HideHay")) {
        ForwardToLook("Cowhouse_Hay", GetPurchaseVariant(kCowhouse), 1, message);
    } else if (IsAnyOf(message, {"SetBasketEmpty", "SetBasketFull", "AddEggInBasket"})) {
        SendTo("Basket", message);
    } else if (message.is("HelpMode")) {
        if (currentPersons.farmer)
            currentPersons.farmer->ClearTalkAction(-1.0f);
        // The hall's update stops until "EndHelpMode".
        _helpMode = true;
    } else if (message.is("RefreshPathMaps")) {
        if (currentPersons.farmer)
            currentPersons.farmer->AcceptMessage(message);
    } else if (message.is("EarthQuake")) {
        _quakeTime = kTremor;
        _quakeRepeat = true;
        MM::Manager::Instance().PlaySample("PreQuake", false);
    } else if (message.is("StartKaminFire") || message.is("StopKaminFire")) {
        ForwardToLook("Kamin", GetPurchaseVariant(kKamin), 1, message);
    } else if (message.is("FinishLetter")) {
        ScriptCall("AfterLetterFunc", message.getData());
    } else if (IsAnyOf(message, {"IceOpen", "IceClose", "IceTrigger"})) {
        ForwardToLook("Ice", GetDisplayVariant(kIce), 1, message);
    } else if (message.is("RestartVevezISpy")) {
        _vevezField.AcceptMessage(message);
    } else if (IsAnyOf(message, {"GateOpen", "GateClose", "GateTrigger"})) {
        const int v = GetDisplayVariant(kWall);
        // The old wall has a gate of its own.
        if (v < 1)
            SendTo("BarnGateInside_old", message);
        else
            ForwardToLook("BarnGateInside", v, 1, message);
    } else if (message.is("CoopOpen") || message.is("CoopClose")) {
        ForwardToLook("CoopGate", GetDisplayVariant(kCoop), 1, message);
    } else if (message.is("ClearPurchases")) {
        ResetPurchaseVariants();
    } else if (message.is("StartFeedHen")) {
        StartFeedHen(message);
    } else if (message.is("CowMoo")) {
        SendTo("Cow", message);
    } else if (message.is("LightOn") || message.is("LightOff")) {
        const int v = GetDisplayVariant(kLantern);
        if (v == 0)
            return OwnRow::Done;
        const std::string lantern = message.getData() + GetPostix(v);
        if (!FindObject(lantern))
            ReportAssertion("No such lantern for LightOn: " + message.getData(), kAssertionFailed, "src\\Hall",
                            __LINE__);
        else
            SendTo(lantern, message);
    } else {
        return OwnRow::None;
    }
    return OwnRow::Done;
}
