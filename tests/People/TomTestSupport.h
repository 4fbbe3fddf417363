#pragma once
// Tom in tests: "TestTom", the real class with its fields open to the test
// and the messages of his own handler kept, a settings file built from the
// parts the test gives, and a fixture that writes it with both scenes' webs.
#include <map>
#include <string>

#include "People/Tom.h"
#include "PeopleTestSupport.h"

class TestTom : public Tom
{
public:
    explicit TestTom(bool inGarden = false, const std::string& xml = DefaultXml())
        : Tom(XmlText(xml).root(), "Tom", inGarden)
    {
    }
    static std::string DefaultXml() { return "<Object type='Tom' x='400' y='300' yBound='40'/>"; }

    // Keeps "name" or "name/data" of every message his own handler is given.
    void AcceptMessage(const Message& message) override
    {
        received.push_back(RecordingWidget::describe(message));
        Tom::AcceptMessage(message);
    }
    std::vector<std::string> received;

    void RunFor(float seconds, float step = 0.125f)
    {
        for (float done = 0.0f; done + step / 2 < seconds; done += step)
            Update(step);
    }
    std::vector<PersonAction>& actions() { return _actions; }
    // The kinds and animation names of the queue, "kind:name" each.
    std::vector<std::string> queue() const
    {
        std::vector<std::string> out;
        for (const PersonAction& a : _actions)
            out.push_back(std::to_string(a.kind) + ":" + a.animationName);
        return out;
    }

    using Tom::_animations;
    using Tom::_arrow;
    using Tom::_behaviourName;
    using Tom::_currentAnim;
    using Tom::_dialogPlace;
    using Tom::_editorAnims;
    using Tom::_editorPose;
    using Tom::_fallAnims;
    using Tom::_handObject;
    using Tom::_handObjects;
    using Tom::_iceClose;
    using Tom::_logicMode;
    using Tom::_mirrored;
    using Tom::_randomActions;
    using Tom::_recentPurchases;
    using Tom::_reversePlayback;
    using Tom::_runAnimRates;
    using Tom::_slideTarget;
    using Tom::_talkQueue;
    using Tom::_walkAnimRates;
    using Tom::_walkAnims;
    using Tom::_walkStyle;
    using Tom::_walking;
    using Tom::UpdateAnimSounds;
};

// "Tom_Settings.xml" with the given root children and "Behaviour" children.
inline std::string TomSettingsXml(const std::string& top = "", const std::string& behaviour = "")
{
    return "<Tom>" + top + "<Behaviour>" + behaviour + "</Behaviour></Tom>";
}

// His scripts' logic, called whenever his queue runs dry, doing nothing.
inline void DefineIdleTomLogic()
{
    Core::DoString("function Tom_Logic() end function Tom_Garden_Logic() end "
                   "function Tom_AcceptMessage(m) end");
}

class TomTest : public PersonTest
{
protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        maps->write(PersParent::kHallPathMapFile, GridMapXml(3, 3));
        writeSettings(TomSettingsXml());
        DefineIdleTomLogic();
    }
    void writeSettings(const std::string& xml) { maps->write(Tom::kSettingsFile, xml); }
    bool logHas(const std::string& text) const { return log->logged().find(text) != std::string::npos; }
    int assertions() const { return info.getLocalInt("NumOfAssert", 0); }
};
