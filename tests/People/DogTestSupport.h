#pragma once
// The dog in tests: "TestDog", the real class with its fields open to the
// test and the messages of its own handler kept, an animals' settings file
// built from the parts the test gives, and a fixture that writes it with
// both scenes' webs and a script logic that queues nothing.
#include <string>
#include <vector>

#include "People/AnimalSettings.h"
#include "People/Dog.h"
#include "PeopleTestSupport.h"

class TestDog : public Recorded<Dog>
{
public:
    explicit TestDog(bool inGarden = true, const std::string& xml = DefaultXml())
        : Recorded<Dog>(XmlText(xml).root(), "Dog", inGarden)
    {
    }
    static std::string DefaultXml() { return "<Object type='Dog' x='400' y='300' yBound='40'/>"; }

    // The stay animations of the names, without pictures.
    void giveStays(const std::vector<std::string>& names)
    {
        for (const std::string& n : names)
            _animations[n];
    }

    using Dog::_animOffsets;
    using Dog::_animations;
    using Dog::_arrow;
    using Dog::_ballPoints;
    using Dog::_behaviourName;
    using Dog::_clickTimer;
    using Dog::_currentAnim;
    using Dog::_dialogPlace;
    using Dog::_handObject;
    using Dog::_handObjects;
    using Dog::_logicMode;
    using Dog::_reversePlayback;
    using Dog::_runAnimRates;
    using Dog::_throwsLeft;
    using Dog::_walkAnimRates;
    using Dog::_walkAnims;
    using Dog::_walking;
    using Dog::PlayBarkSounds;
    using Dog::PlayDigSound;
};

// "Animal_Settings.xml" with the dog's element holding `dog` and, when
// given, the hens' element holding `chicken`.
inline std::string AnimalSettingsXml(const std::string& dog, const std::string& chicken = "")
{
    return "<Animals><Dog><WalkAnimV/><RunAnimV/><OutPurchasePoints/>" + dog + "</Dog>" +
           (chicken.empty() ? "" : "<Chicken>" + chicken + "</Chicken>") + "</Animals>";
}

// Three ball points apart from each other, the middle one without a depth.
inline std::string ThreeBallPoints()
{
    return "<BallPoints><Point x='100' y='100' arrow='1' yBound='30'/><Point x='300' y='120' arrow='2'/>"
           "<Point x='200' y='400' arrow='5' yBound='60'/></BallPoints>";
}

class DogTest : public PersonTest
{
protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        maps->write(PersParent::kHallPathMapFile, GridMapXml(3, 3));
        writeSettings(AnimalSettingsXml(ThreeBallPoints()));
        // The scripts the dog calls, counting what asks them.
        Core::DoString("dogLogic = 0 dogClicks = 0 dogKennel = 0 "
                       "function Dog_Logic() dogLogic = dogLogic + 1 end "
                       "function Dog_RandomWalking() end "
                       "function ClickOnDog() dogClicks = dogClicks + 1 end "
                       "function Dog_GoInKennel(inside) dogKennel = dogKennel + 1 end");
    }
    void writeSettings(const std::string& xml) { maps->write(AnimalSettings::kFile, xml); }
    bool logHas(const std::string& text) const { return log->logged().find(text) != std::string::npos; }
    int assertions() const { return info.getLocalInt("NumOfAssert", 0); }
};
