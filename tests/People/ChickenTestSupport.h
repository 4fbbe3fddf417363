#pragma once
// The hens and the cow in tests: "TestChicken" and "TestCow", the real
// classes with their fields open to the test and the messages of their own
// handlers kept; the hens' settings with two roosts, two landing points and
// six run points of growing x; a hall web whose hens' corner is open to
// hens; and a recording widget "Hall" of a layer "Hall" that hears the
// gates the hens open.
#include <memory>
#include <string>
#include <vector>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "DogTestSupport.h"
#include "GUI/Widget.h"
#include "People/Chicken.h"
#include "People/Cow.h"

class TestChicken : public Recorded<Chicken>
{
public:
    explicit TestChicken(bool inGarden = true, const std::string& name = "Chicken1",
                         const std::string& xml = DefaultXml())
        : Recorded<Chicken>(XmlText(xml).root(), name, inGarden)
    {
    }
    static std::string DefaultXml() { return "<Object type='Chicken' x='400' y='300' yBound='40'/>"; }

    using Chicken::_animations;
    using Chicken::_arrow;
    using Chicken::_baseYBound;
    using Chicken::_clickTimer;
    using Chicken::_coopOpenSent;
    using Chicken::_currentAnim;
    using Chicken::_eatCooldown;
    using Chicken::_enteringCoop;
    using Chicken::_flyEnd;
    using Chicken::_flying;
    using Chicken::_landPoints;
    using Chicken::_onRoost;
    using Chicken::_passCount;
    using Chicken::_roostPoints;
    using Chicken::_runPoints;
    using Chicken::_savedYBound;
    using Chicken::_sitTimer;
    using Chicken::_stayAnimTimeScale;
    using Chicken::_waitingForTom;
    using Chicken::_walkAnims;
    using Chicken::_walking;
};

class TestCow : public Recorded<Cow>
{
public:
    explicit TestCow(const std::string& xml = "<Object type='Cow' x='600' y='250' yBound='0'/>")
        : Recorded<Cow>(XmlText(xml).root(), "Cow", false)
    {
    }
    using Cow::_animations;
    using Cow::_buyOffset;
    using Cow::_currentAnim;
    using Cow::_mooSoundPlayed;
    using Cow::_talkQueue;
    using Cow::ChooseAnimation;
};

// The hens' part of the animals' settings: their gaits, two roosts, two
// landing points and six run points 100 apart in x, each a depth of its own.
inline std::string HenSettingsXml()
{
    return "<WalkAnimV><WalkAnimVOne v='40'/><WalkAnimVOne v='40'/><WalkAnimVOne v='40'/><WalkAnimVOne v='40'/>"
           "<WalkAnimVOne v='40'/></WalkAnimV><RunAnimV/>"
           "<Roost><Point x='700' y='500'/><Point x='760' y='520'/></Roost>"
           "<Land><Point x='650' y='400'/><Point x='690' y='380'/></Land>"
           "<Run><Point x='100' y='600' z='10'/><Point x='200' y='590' z='20'/><Point x='300' y='580' z='30'/>"
           "<Point x='400' y='570' z='40'/><Point x='500' y='560' z='50'/><Point x='600' y='550' z='60'/></Run>";
}

// A 68 x 21 hall web: the hens' corner (rows 48 to 67, columns 3 to 20)
// open to hens, every other cell to the others.
inline std::vector<std::string> HallWebWithHens()
{
    std::vector<std::string> rows(68, std::string(21, '.'));
    for (int i = 48; i < 68; ++i)
        for (int j = 3; j < 21; ++j)
            rows[std::size_t(i)][std::size_t(j)] = 'h';
    return rows;
}

// The widget "Hall" of a layer "Hall", keeping the names it is sent.
class HallRecorder : public GUI::Widget
{
public:
    HallRecorder() : GUI::Widget("Hall") {}
    void AcceptMessage(const Message& message) override { heard.push_back(message.getPublisher()); }
    std::vector<std::string> heard;
};

class ChickenTest : public PersonTest
{
protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        maps->write(AnimalSettings::kFile, AnimalSettingsXml("", HenSettingsXml()));
        SetWeb(HallWebWithHens(), false);
    }
    void TearDown() override
    {
        if (hallLayer)
            Core::guiManager.clear();
        PersonTest::TearDown();
    }
    // The layer "Hall" with its recording widget, registered for the test.
    HallRecorder& hallWidget()
    {
        if (!hallLayer) {
            hallLayer = new Layer("Hall");
            recorder = new HallRecorder();
            hallLayer->addWidget(recorder);
            Core::guiManager.addLayer(hallLayer);
        }
        return *recorder;
    }
    bool logHas(const std::string& text) const { return log->logged().find(text) != std::string::npos; }

    Layer* hallLayer = nullptr;
    HallRecorder* recorder = nullptr;
};
