#pragma once
// The farmer in tests: "Farmer", the real class with its fields open to the
// test and the messages of his own handler kept, a settings file with every
// container he expects (each filled with what the test gives it), and a
// fixture that writes the file, an empty phone dialog file and both scenes'
// webs where he reads them.
#include <map>
#include <string>

#include "People/LittlePeople.h"
#include "PeopleTestSupport.h"

class Farmer : public LittlePeople
{
public:
    explicit Farmer(bool inGarden = true, const std::string& xml = DefaultXml())
        : LittlePeople(XmlText(xml).root(), "LittlePeople", inGarden)
    {
    }
    static std::string DefaultXml() { return "<Object type='littlePeople' x='400' y='300' yBound='40'/>"; }

    // Keeps "name" or "name/data" of every message his own handler is given.
    void AcceptMessage(const Message& message) override
    {
        received.push_back(RecordingWidget::describe(message));
        LittlePeople::AcceptMessage(message);
    }
    std::vector<std::string> received;

    // Updates in steps until the clock has run on by `seconds`.
    void RunFor(float seconds, float step = 0.125f)
    {
        for (float done = 0.0f; done + step / 2 < seconds; done += step)
            Update(step);
    }

    using LittlePeople::_actions;
    using LittlePeople::_activeTalks;
    using LittlePeople::_baseYBound;
    using LittlePeople::_behaviourName;
    using LittlePeople::_deliveringMessages;
    using LittlePeople::_iceClose;
    using LittlePeople::_lastRandomChoice;
    using LittlePeople::_queueChanged;
    using LittlePeople::_recentPurchases;
    using LittlePeople::_talkCutShort;
    using LittlePeople::_talkQueue;
    using LittlePeople::_windowLightOn;
    using LittlePeople::_animations;
    using LittlePeople::_arrow;
    using LittlePeople::_bodyEffects;
    using LittlePeople::_butterflyPoints;
    using LittlePeople::_cloudBubbles;
    using LittlePeople::_currentAnim;
    using LittlePeople::_defaultAnim;
    using LittlePeople::_dialogPlace;
    using LittlePeople::_dropPointsBasket;
    using LittlePeople::_dropPointsBox;
    using LittlePeople::_dropPointsHay;
    using LittlePeople::_dropPointsVedro;
    using LittlePeople::_editorActive;
    using LittlePeople::_editorAnims;
    using LittlePeople::_editorAxis;
    using LittlePeople::_editorHeight;
    using LittlePeople::_editorMode;
    using LittlePeople::_editorPainting;
    using LittlePeople::_editorPersonValue;
    using LittlePeople::_editorPose;
    using LittlePeople::_feedHenEffect;
    using LittlePeople::_feedHenPaths;
    using LittlePeople::_feedHenPoints;
    using LittlePeople::_groundEffects;
    using LittlePeople::_handObject;
    using LittlePeople::_handObjects;
    using LittlePeople::_idleAnims;
    using LittlePeople::_logicMode;
    using LittlePeople::_mirrored;
    using LittlePeople::_otherDropPoints;
    using LittlePeople::_outPurchasePoints;
    using LittlePeople::_personName;
    using LittlePeople::_phoneDialogDelay;
    using LittlePeople::_phrasePacks;
    using LittlePeople::_posedAnim;
    using LittlePeople::_purchaseTalks;
    using LittlePeople::_randomActions;
    using LittlePeople::_reversePlayback;
    using LittlePeople::_route;
    using LittlePeople::_segmentArrow;
    using LittlePeople::_segmentProgress;
    using LittlePeople::_simpleDialogDelay;
    using LittlePeople::_sinceClick;
    using LittlePeople::_stateProbabilities;
    using LittlePeople::_stayPoints;
    using LittlePeople::_talkPacks;
    using LittlePeople::_talkWithDogPoints;
    using LittlePeople::_trainPoints;
    using LittlePeople::_walkAnimRates;
    using LittlePeople::_walkAnims;
    using LittlePeople::_walking;
    using LittlePeople::_walkStyle;
};

// A settings file holding every container the farmer expects, each with the
// text given under its name; "Behaviour" adds to that element's end (the
// repeated "StateProbability"), "top" to the root's start.
inline std::string FarmerSettingsXml(std::map<std::string, std::string> in = {})
{
    const auto box = [&in](const std::string& name) { return "<" + name + ">" + in[name] + "</" + name + ">"; };
    return "<Radur>" + in["top"] + box("WalkAnimV") + box("TalkWindowOffset") + "<DropPoints>" + box("Vedro") +
           box("Box") + box("Basket") + box("Hay") + box("Other") + "</DropPoints><Behaviour>" + box("StayPoint") +
           box("FeedHen") + box("ActiveTalking") + box("PackTalking") + box("Talking") + box("TalkWithDog") +
           box("PlayButterfly") + box("PhrasePacks") + box("OutPurchasePoints") + in["Behaviour"] +
           "</Behaviour>" + box("Train") + "</Radur>";
}

// His scripts' logic, called on every update, and his script handler, doing
// nothing.
inline void DefineIdleFarmerLogic()
{
    Core::DoString("function Radur_Logic() end function Radur_Garden_Logic() end function Radur_AcceptMessage() end");
}

// The person fixture with the farmer's files: the given settings (every
// container empty unless the test writes its own), no phone dialogs, and a
// small web for the hall as well as the garden.
class FarmerTest : public PersonTest
{
protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        maps->write(PersParent::kHallPathMapFile, GridMapXml(3, 3));
        writeSettings(FarmerSettingsXml());
        maps->write(LittlePeople::kPhoneDialogFile, "<DialogsFile/>");
        DefineIdleFarmerLogic();
    }
    void writeSettings(const std::string& xml) { maps->write(LittlePeople::kSettingsFile, xml); }
    bool logHas(const std::string& text) const { return log->logged().find(text) != std::string::npos; }
};
