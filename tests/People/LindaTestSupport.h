#pragma once
// Linda in tests: "Lady", the real class with her fields open to the test
// and the messages of her own handler kept; her settings file from the
// texts the test gives; a garden and a hall that keep what they are told;
// and a fixture that writes her file and both scenes' webs and gives her an
// idle logic.
#include <map>
#include <string>
#include <vector>

#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "People/Linda.h"
#include "PeopleTestSupport.h"

class Lady : public Linda
{
public:
    explicit Lady(bool inGarden = true, const std::string& xml = DefaultXml())
        : Linda(XmlText(xml).root(), "Linda", inGarden)
    {
    }
    static std::string DefaultXml() { return "<Object type='Linda' x='400' y='300' yBound='40'/>"; }

    // Keeps "name" or "name/data" of every message her own handler is given.
    void AcceptMessage(const Message& message) override
    {
        received.push_back(RecordingWidget::describe(message));
        Linda::AcceptMessage(message);
    }
    std::vector<std::string> received;

    // Updates in steps until the clock has run on by `seconds`.
    void RunFor(float seconds, float step = 0.125f)
    {
        for (float done = 0.0f; done + step / 2 < seconds; done += step)
            Update(step);
    }

    using Linda::_actions;
    using Linda::_activeTalks;
    using Linda::_animations;
    using Linda::_arrow;
    using Linda::_baseYBound;
    using Linda::_clickSoundPrefix;
    using Linda::_continueAnims;
    using Linda::_currentAnim;
    using Linda::_defaultAnim;
    using Linda::_dialogPlace;
    using Linda::_handObject;
    using Linda::_idleAnims;
    using Linda::_lastTalkAnim;
    using Linda::_logicMode;
    using Linda::_mirrored;
    using Linda::_outPurchasePoints;
    using Linda::_personName;
    using Linda::_purchaseTalks;
    using Linda::_randomActions;
    using Linda::_reversePlayback;
    using Linda::_route;
    using Linda::_sinceClick;
    using Linda::_stateProbabilities;
    using Linda::_talkPacks;
    using Linda::_talkQueue;
    using Linda::_walkAnimRates;
    using Linda::_walkAnims;
    using Linda::_walkStyle;
};

// Her settings file: the root's children given under "top", the
// "Behaviour" element's under "Behaviour".
inline std::string LindaSettingsXml(std::map<std::string, std::string> in = {})
{
    return "<Linda>" + in["top"] + "<Behaviour>" + in["Behaviour"] + "</Behaviour></Linda>";
}

// The garden widget, keeping "name" or "name/data" of every message it is
// given before it handles it.
class ListeningGarden : public Garden
{
public:
    ListeningGarden() : Garden("Garden", static_cast<const Core::XmlNode*>(nullptr)) {}
    void AcceptMessage(const Message& message) override
    {
        got.push_back(RecordingWidget::describe(message));
        Garden::AcceptMessage(message);
    }
    std::vector<std::string> got;
};

// The hall widget, likewise. It reads "Hall_Purchases.xml" when made.
class ListeningHall : public Hall
{
public:
    ListeningHall() : Hall("Hall", static_cast<const Core::XmlNode*>(nullptr)) {}
    void AcceptMessage(const Message& message) override
    {
        got.push_back(RecordingWidget::describe(message));
        Hall::AcceptMessage(message);
    }
    std::vector<std::string> got;
};

// The person fixture with Linda's file (empty settings unless the test
// writes its own), a small hall web as well as the garden's, and logic
// functions that count how often she asks them.
class LindaTest : public PersonTest
{
protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        maps->write(PersParent::kHallPathMapFile, GridMapXml(3, 3));
        writeSettings(LindaSettingsXml());
        Core::DoString("lindaAsked = 0 "
                       "function Linda_Logic() lindaAsked = lindaAsked + 1 end "
                       "function Linda_Garden_Logic() lindaAsked = lindaAsked + 1 end "
                       "function Linda_AcceptMessage(m) end");
    }
    void writeSettings(const std::string& xml) { maps->write(Linda::kSettingsFile, xml); }
    bool logHas(const std::string& text) const { return log->logged().find(text) != std::string::npos; }
};
