// The level intro screen: "LevelIntros.xml" read into pages and texts, the
// page and the plates a level gets, the letters' timing and their nails,
// the phases and their curves, and the whole road under the level
// transition on the program's screen with a letter read back.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "App/GameInfo.h"
#include "Core/ControllerManager.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Core/VariableSet.h"
#include "ISpy/ISpyLoadScreen.h"
#include "Interface/ISpyCrossFade.h"
#include "ItemTestSupport.h"
#include "SceneGraph/ParticleEffect.h"
#include "Support/TestTexts.h"

namespace {

// The block font's one glyph is 8 x 16, grey 200.
const int kGlyph = 8;
const int kLine = 16;

// Gives a test its own working folder, effect library, effect observer, font, texts and two
// pictures. TearDown puts the observer and the working folder back and empties the library.
class IntroScreen : public DeviceTest
{
protected:
    void SetUp() override
    {
        // The base's SetUp comes first because the pictures filed below need its device.
        DeviceTest::SetUp();
        saved_ = std::filesystem::current_path();
        // The working folder itself moves because the screen opens "LevelIntros.xml" by its bare
        // name; a file that intros() writes into folder_ is then the one it reads.
        std::filesystem::current_path(folder_.file(""));
        // The observer is a global pointer, so the former one is kept and a fresh one stands in
        // for the length of the test.
        savedObserver_ = Core::effectObserver;
        observer_ = std::make_unique<Core::EffectObserver>();
        Core::effectObserver = observer_.get();
        EffectLibrary::Instance().clear();
        // The library holds this one effect only. Its name is the one a letter's nail is made
        // from, so without it the letters would have no proxies to count.
        WriteAll(folder_.file("effects.xml"), "<Effects version='2'><Effect name='nail_boarded'><ParticleSystem "
                                              "name='n' numOfParticles='2' lifeInitial='1' startTime='1'/>"
                                              "</Effect></Effects>");
        ASSERT_TRUE(EffectLibrary::Instance().loadXml(folder_.file("effects.xml"), "IntroScreen"));
        RegisterBlockFont("IntroBlock", 200);
        // The lengths matter to the numbers below: "introOne" is one line of five letters,
        // "introTwo" two lines of ten, and "Tip1" is the text a level without its own falls back
        // to.
        LoadTexts({{{"introOne", "font=IntroBlock", "AAAAA"}},
                   {{"introTwo", "font=IntroBlock", "AAAAAAAAAA\nAAAAAAAAAA"}},
                   {{"Tip1", "font=IntroBlock", "AAA"}}});
        FileDevicePicture(*dev, "intro.farm1", 40, 30, [](int, int) { return 0xFF3060A0u; });
        FileDevicePicture(*dev, "intro.farm6", 40, 30, [](int, int) { return 0xFFA06030u; });
    }
    void TearDown() override
    {
        // The screen goes first, while the library and the observer its letters' effects were made
        // under are still there.
        loadScreen.reset();
        EffectLibrary::Instance().clear();
        Core::effectObserver = savedObserver_;
        observer_.reset();
        // The process has to leave the temporary folder before folder_ is destroyed, which happens
        // after TearDown; some platforms refuse to remove a folder that is in use as the working
        // one.
        std::filesystem::current_path(saved_);
        DeviceTest::TearDown();
    }

    void intros(const std::string& body) { WriteAll(folder_.file("LevelIntros.xml"), "<Intros>" + body + "</Intros>"); }
    // Writes the file first and then sends "FirstStartLayer", the message on which the screen
    // reads it. No level is prepared yet, so a test still has to call PrepareLevel or send "Init".
    std::unique_ptr<ISpyLoadScreen> loaded(const std::string& body)
    {
        intros(body);
        auto made = std::make_unique<ISpyLoadScreen>("ISpyLoadScreen");
        made->AcceptMessage(Message("FirstStartLayer"));
        return made;
    }
    // Updates until the state changes (at most `limit` seconds); the time
    // it took.
    static float untilLeaves(ISpyLoadScreen& intro, int state, float dt = 0.01f, float limit = 10.0f)
    {
        // Time is counted in whole steps, so the result can exceed the true length of the phase by
        // up to one dt. The limit keeps a state that never changes from hanging the test.
        float t = 0.0f;
        while (intro.state == state && t < limit) {
            intro.Update(dt);
            t += dt;
        }
        return t;
    }
    std::string logged() const { return log.logged(); }

    // Two pages with one picture each: number 1 is what a new player's progress picks, number 6
    // what a finished game picks.
    const std::string kPages = "<iter num='1'><layer texId='intro.farm1' x='10' y='20'/></iter>"
                               "<iter num='6'><layer texId='intro.farm6' x='500' y='300'/></iter>";
    ScopedGameInfo state;
    GlobalLogCapture log;
    std::unique_ptr<ISpyLoadScreen> loadScreen;

private:
    std::filesystem::path saved_;
    TempFolder folder_;
    Core::EffectObserver* savedObserver_ = nullptr;
    std::unique_ptr<Core::EffectObserver> observer_;
};

TEST_F(IntroScreen, TheFileGivesPagesAndTextsAndALevelWithoutATextGetsTheTip)
{
    // "Barn" has two texts and "Shed" none, so one load covers both the order of the texts and the
    // fallback, which also logs the complaint checked below.
    loadScreen = loaded(kPages + "<level id='Barn' textId='introOne' textId2='introTwo'/><level id='Shed'/>");
    ASSERT_EQ(2u, loadScreen->pages.size());
    EXPECT_EQ(6, loadScreen->pages[1]->num);
    ASSERT_EQ(1u, loadScreen->pages[0]->layers.size());
    EXPECT_EQ(IPoint(10, 20), loadScreen->pages[0]->layers[0].second);
    EXPECT_EQ((std::vector<std::string>{"introOne", "introTwo"}), loadScreen->texts["Barn"]);
    EXPECT_EQ(std::vector<std::string>{"Tip1"}, loadScreen->texts["Shed"]);
    EXPECT_NE(std::string::npos,
              logged().find("Color = Red Face = Verdana>Edit LevelIntros.xml, not assigned description for level"))
        << logged();

    // A file that cannot be read leaves what was read.
    std::filesystem::remove("LevelIntros.xml");
    // A second reading that fails must neither empty the lists nor add to them: both counts stay
    // at two.
    loadScreen->LoadIntros();
    EXPECT_NE(std::string::npos, logged().find("LevelIntros.xml cannot be read"));
    EXPECT_EQ(2u, loadScreen->pages.size());
    EXPECT_EQ(2u, loadScreen->texts.size());
}

TEST_F(IntroScreen, TheLevelGetsThePageOfThePlayersProgressAndItsPlates)
{
    loadScreen = loaded(kPages + "<level id='One' textId='introOne'/><level id='Two' textId='introOne' "
                             "textId2='introTwo'/>");
    loadScreen->PrepareLevel("One");
    ASSERT_NE(nullptr, loadScreen->currentPage);
    EXPECT_EQ(1, loadScreen->currentPage->num);
    ASSERT_EQ(1u, loadScreen->plates.size());
    // A single plate stands at the base point (355, 435); with two plates both are moved from it,
    // as the next level shows.
    EXPECT_EQ(IPoint(355, 435), loadScreen->plates[0]->origin);

    // Progress is looked at when a level is prepared, so the flag has to be set before the next
    // PrepareLevel.
    gameInfo->setLocalBool("GameFinished", true);
    loadScreen->PrepareLevel("Two");
    EXPECT_EQ(6, loadScreen->currentPage->num) << "a finished game shows its own page";
    ASSERT_EQ(2u, loadScreen->plates.size());
    // The second text is two lines high; the first is one.
    EXPECT_EQ(IPoint(355, 435 - 2 * kLine / 2), loadScreen->plates[0]->origin);
    // Here 16 / 1.5 is 10.67, cut to 10, so the second plate stands at 435 - 16 + 10 = 429. The
    // cast has to truncate as the screen does, or the two differ by a pixel.
    EXPECT_EQ(IPoint(355, 435 - kLine + int(kLine / 1.5f)), loadScreen->plates[1]->origin);

    // An unknown level shows the page alone; the state, clock and alpha start over.
    loadScreen->Appear();
    loadScreen->Update(0.2f);
    loadScreen->PrepareLevel("Nowhere");
    EXPECT_TRUE(loadScreen->plates.empty());
    EXPECT_EQ(ISpyLoadScreen::Prepared, loadScreen->state);
    EXPECT_EQ(0.0f, loadScreen->clock);
    EXPECT_EQ(0.0f, loadScreen->alpha);
}

TEST_F(IntroScreen, LettersStartAPartLinesHalfASecondAndEachIsNailedOnce)
{
    loadScreen = loaded(kPages + "<level id='Two' textId='introTwo'/>");
    loadScreen->PrepareLevel("Two");
    ASSERT_EQ(1u, loadScreen->plates.size());
    // The reference is good only until the next PrepareLevel, which replaces the plates.
    IntroTextPlate& plate = *loadScreen->plates[0];
    // Two lines of ten: the line break makes no letter of its own, so letter 10 is the first of
    // the second line.
    ASSERT_EQ(20u, plate.letters.size());
    // Two lines of 80: centred on the origin, the first above the second.
    EXPECT_EQ(355 - 40, plate.letters[0]->x);
    // This comes to 435 - (16 - 18) = 437, and letter 10 gets 435 - (32 - 18) = 421. The lower
    // line has the smaller y, so y grows upwards here.
    EXPECT_EQ(435 - (kLine - 9 * 2), plate.letters[0]->y);
    EXPECT_EQ(355 - 40 + 3 * kGlyph, plate.letters[3]->x);
    EXPECT_EQ(435 - (2 * kLine - 9 * 2), plate.letters[10]->y);
    // A letter waits while its clock is below 0. Neighbours are 0.05 s apart, so letter 9 starts
    // at -9 * 0.05 = -0.45; the second line begins at -0.5 and its last letter at -0.5 - 0.45 =
    // -0.95.
    EXPECT_FLOAT_EQ(-0.45f, plate.letters[9]->clock);
    EXPECT_FLOAT_EQ(-0.5f, plate.letters[10]->clock);
    EXPECT_FLOAT_EQ(-0.95f, plate.letters[19]->clock);

    loadScreen->Appear();
    // The phase's clock runs 1.5 times as fast as time, so it reaches 1 after 0.667 s, which is 67
    // steps of 0.01. The tolerance allows one step of rounding.
    EXPECT_NEAR(0.67f, untilLeaves(*loadScreen, ISpyLoadScreen::Appearing), 0.011f);
    EXPECT_EQ(1.0f, loadScreen->alpha);
    EXPECT_FLOAT_EQ(1.0f, loadScreen->scale);

    // Lettering: each letter's nail the frame its clock passes 0, once.
    std::vector<int> nailedAt(20, -1);
    int frames = 0;
    while (loadScreen->state == ISpyLoadScreen::Lettering && frames < 1000) {
        loadScreen->Update(0.01f);
        ++frames;
        for (std::size_t i = 0; i < plate.letters.size(); ++i) {
            const IntroLetter& letter = *plate.letters[i];
            // Checked for each letter in each frame, so a nail that came early, came late or was
            // added a second time would show at once. The count of proxies stays at 1 after the
            // nail.
            EXPECT_EQ(letter.clock > 0.0f, letter.nailed);
            EXPECT_EQ(letter.clock > 0.0f ? 1u : 0u, letter.effects.proxies().size());
            if (letter.nailed && nailedAt[i] < 0)
                nailedAt[i] = frames;
        }
    }
    // The last letter starts 0.95 s late and the phase lasts one second beyond that, which makes
    // 1.95 s or 195 frames of 0.01.
    EXPECT_NEAR(195, frames, 1) << "1.95 s for two lines of ten";
    EXPECT_EQ(ISpyLoadScreen::Shown, loadScreen->state);
    EXPECT_TRUE(loadScreen->IsShown());
    // Letter 9 starts at -0.45. After 45 frames its clock is about 0, and the nail needs more than
    // 0, hence frame 46; letter 19 gets its nail at 96 in the same way. One frame either way
    // allows for float sums.
    EXPECT_NEAR(46, nailedAt[9], 1);
    EXPECT_NEAR(96, nailedAt[19], 1);
    const ParticleEffect* nail = plate.letters[0]->effects.proxies().front()->effect;
    ASSERT_NE(nullptr, nail);
    // The nail sits at the letter's left edge, half a line up: for the first letter (315, 437 + 8)
    // = (315, 445).
    EXPECT_EQ(FPoint(float(plate.letters[0]->x), float(plate.letters[0]->y + kLine / 2)), nail->getPosition());
}

TEST_F(IntroScreen, PhasesAndTheirCurves)
{
    loadScreen = loaded(kPages);
    // The file has no level of this name, so there are no plates and the phases run without
    // letters to wait for.
    loadScreen->PrepareLevel("NoText");
    loadScreen->Appear();
    EXPECT_EQ(ISpyLoadScreen::Appearing, loadScreen->state);
    loadScreen->Update(0.2f);
    // In 0.2 s the clock gains 0.2 * 1.5 = 0.3 and the alpha 0.2 * 2 = 0.4. The two run at
    // different speeds, so the alpha is full before the phase ends.
    EXPECT_NEAR(0.3f, loadScreen->clock, 1e-6f);
    EXPECT_NEAR(0.4f, loadScreen->alpha, 1e-6f);
    // 1.15 is halfway between 1.3 and 1, and at a clock of 0.3 the scale has not come that far
    // down.
    EXPECT_GT(loadScreen->scale, 1.15f) << "it shrinks from 1.3";

    // Disappearing while appearing: the clock starts again, the alpha falls
    // from where it was.
    loadScreen->Disappear();
    EXPECT_EQ(0.0f, loadScreen->clock);
    loadScreen->Update(0.1f);
    // Disappearing takes 1.5 per second from the alpha: 0.4 - 0.1 * 1.5 = 0.25. Starting from 1
    // instead would make a half-visible intro flash.
    EXPECT_NEAR(0.25f, loadScreen->alpha, 1e-6f);
    EXPECT_NEAR(0.15f, loadScreen->clock, 1e-6f);
    // The curve is the way in reversed: it grows from 1 over 1.15 to 1.3, so the picture leaves at
    // the size from which it came.
    EXPECT_NEAR(1.0f, loadScreen->disappearCurve.getValue(0.0f), 1e-6f);
    EXPECT_NEAR(1.15f, loadScreen->disappearCurve.getValue(0.5f), 1e-6f);
    EXPECT_NEAR(1.3f, loadScreen->disappearCurve.getValue(1.0f), 1e-6f);
    untilLeaves(*loadScreen, ISpyLoadScreen::Disappearing);
    EXPECT_TRUE(loadScreen->IsFinished());
    EXPECT_EQ(0.0f, loadScreen->alpha);

    // Without texts the lettering ends at once; "Appear" does not turn the
    // clock back, so after a finished disappearing it ends the next update.
    loadScreen->Appear();
    loadScreen->Update(0.01f);
    EXPECT_EQ(ISpyLoadScreen::Lettering, loadScreen->state);
    // An update moves on by one phase at most here, so a second one is needed: the first ends the
    // appearing, the next finds no letters and ends the lettering.
    loadScreen->Update(0.01f);
    EXPECT_EQ(ISpyLoadScreen::Shown, loadScreen->state);
}

TEST_F(IntroScreen, OtherMessagesAreIgnored)
{
    loadScreen = loaded(kPages + "<level id='One' textId='introOne'/>");
    // The message's data is the level's id, and the outcome is that of PrepareLevel("One"): one
    // text, one plate.
    loadScreen->AcceptMessage(Message("Init", "One"));
    EXPECT_EQ(1u, loadScreen->plates.size());
    loadScreen->AcceptMessage(Message("Appear"));
    EXPECT_EQ(ISpyLoadScreen::Appearing, loadScreen->state);
    // Sent between the two messages the screen knows, to show that "Disappear" still takes effect
    // after it.
    loadScreen->AcceptMessage(Message("KeyPress", "32"));
    loadScreen->AcceptMessage(Message("Disappear"));
    EXPECT_EQ(ISpyLoadScreen::Disappearing, loadScreen->state);
}

// The intro's picture and a letter where they stand, in every state but 0;
// before any page matched the texts show alone.
TEST_F(IntroScreen, ThePageAndTheLettersAreDrawnAndTheTextsWithoutAPage)
{
    // The only page has number 3, which does not fit a new player's progress, so no page is chosen
    // and the background stays out of the pixel test.
    loadScreen = loaded("<iter num='3'/><level id='One' textId='introOne'/>");
    loadScreen->PrepareLevel("One");
    EXPECT_EQ(nullptr, loadScreen->currentPage);
    // The middle one of five letters, with neighbours on both sides, so a small shift sideways
    // would still hit grey; its exact place is checked by the letter timing test above.
    const IntroLetter& letter = *loadScreen->plates[0]->letters[2];
    const Rgb grey{200, 200, 200};

    beginFrame();
    clear();
    loadScreen->Draw();
    // Half of the 8 x 16 glyph added to the letter's corner gives the glyph's centre, away from
    // edges that filtering could blend.
    EXPECT_FALSE(near(pixel(letter.x + 4, letter.y + 8), grey)) << "nothing while prepared";

    loadScreen->Appear();
    // Both phases have to run out before the read-back: only then is the alpha full and each
    // letter at rest in its place.
    untilLeaves(*loadScreen, ISpyLoadScreen::Appearing);
    untilLeaves(*loadScreen, ISpyLoadScreen::Lettering);
    ASSERT_TRUE(loadScreen->IsShown());
    beginFrame();
    clear();
    loadScreen->Draw();
    EXPECT_TRUE(near(pixel(letter.x + 4, letter.y + 8), grey, 6));
}

// The whole road under the level transition: the intro appears over the
// old screen, the stack changes beneath it once it is shown, and it goes
// away over the new layers; a letter is read back meanwhile.
TEST_F(IntroScreen, TheLevelTransitionRunsTheIntroOverTheChangingScreen)
{
    intros(kPages + "<level id='One' textId='introOne'/>");
    Core::screen.setMainThread(std::this_thread::get_id());
    // The screen and the message queue are shared by the whole program, so both are emptied before
    // the stack is built.
    Core::screen.reset();
    Core::messageManager.ClearAll();
    Layer* introLayer = new Layer("ISpyLoadScreen");
    // A plain pointer, kept beside the layer that takes the widget, to read its state later. It is
    // good until guiManager is cleared at the end, and the test deletes neither the widget nor the
    // layers itself.
    auto* intro = new ISpyLoadScreen("ISpyLoadScreen");
    introLayer->addWidget(intro);
    Core::guiManager.addLayer(introLayer);
    Core::guiManager.addLayer(new Layer("Before"));
    Core::guiManager.addLayer(new Layer("Level"));
    // "Before" is the old screen. "Level" is only registered, not pushed; bringing it up is the
    // transition's work.
    Core::screen.pushLayer("Before");

    // What "FirstStartLayer" and "preinit level" hand the intro.
    intro->AcceptMessage(Message("FirstStartLayer"));
    // Goes through the layer's and the widget's names rather than the pointer, which also proves
    // that the intro can be found under them.
    Core::guiManager.getLayer("ISpyLoadScreen")->getWidget("ISpyLoadScreen")->AcceptMessage(Message("Init", "One"));

    VariableSet p;
    p.setString("Layer1", "Level");
    Core::ControllerManager manager;
    // Adding the transition is enough to put the intro's layer on top and start it; both checks
    // below pass before the first update.
    manager.addController(new ISpyCrossFade(p));
    const auto stack = [] {
        std::vector<std::string> names;
        for (const Layer* layer : Core::screen.stack)
            names.push_back(layer->name);
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ((Names{"Before", "ISpyLoadScreen"}), stack());
    EXPECT_EQ(ISpyLoadScreen::Appearing, intro->state);

    std::vector<int> states;
    bool letterSeen = false;
    // Runs until no controller is active or waiting to be. 500 frames of 0.02 s are 10 s, a bound
    // for a transition that never ends.
    for (int frame = 0; frame < 500 && (!manager.controllers().empty() || manager.hasAdded()); ++frame) {
        if (manager.hasAdded())
            manager.FlushAdded();
        // The screen, and with it the intro, is updated before the controllers. The transition can
        // therefore see the intro shown and send it away in the same frame, which is why Shown is
        // missing from the expected states.
        Core::screen.Update(0.02f);
        manager.update(0.02f);
        // Only changes are noted, so the list gives the order of the phases without their lengths.
        if (states.empty() || states.back() != intro->state)
            states.push_back(intro->state);
        // Reads in the first frames of the disappearing, while the alpha is still high. A miss is
        // tried again in the next frame, and letterSeen is checked after the loop.
        if (intro->state == ISpyLoadScreen::Disappearing && !letterSeen) {
            EXPECT_EQ((Names{"Level", "ISpyLoadScreen"}), stack()) << "switched beneath the shown intro";
            const IntroLetter& letter = *intro->plates[0]->letters[0];
            beginFrame();
            clear();
            intro->Draw();
            letterSeen = near(pixel(letter.x + 4, letter.y + 8), Rgb{200, 200, 200}, 8);
        }
    }
    EXPECT_TRUE(letterSeen);
    EXPECT_EQ((std::vector<int>{ISpyLoadScreen::Appearing, ISpyLoadScreen::Lettering, ISpyLoadScreen::Disappearing,
                                ISpyLoadScreen::Finished}),
              states);
    EXPECT_EQ(Names{"Level"}, stack()) << "the intro's layer is gone at the end";
    // The controllers and the stack refer to layers that guiManager holds, so they are emptied
    // before it is.
    manager.clear();
    Core::screen.reset();
    Core::guiManager.clear();
}

// The demo's intros: a page for every garden iteration and the finished
// game, each picture described and drawn, and for every level of the list
// its texts, which the text table has.
TEST(DemoIntros, EveryIterationHasItsPageAndEveryLevelItsTexts)
{
    // The demo's files are named relative to the data folder, so the test works from inside it and
    // returns at the end.
    const std::filesystem::path saved = std::filesystem::current_path();
    const std::filesystem::path data = std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data";
    std::filesystem::current_path(data);
    GlobalLogCapture log;
    auto& resources = Core::ResourceManagerImpl::Instance();
    ASSERT_TRUE(resources.LoadTextTableXml("text/ISpy.xml", false));
    // The pictures have to be described before the intro reads its pages, because a layer looks up
    // its picture by id at that moment; the loop below checks that none came back null.
    resources.LoadDescription("ISpyLoadScreenResources.xml");

    ISpyLoadScreen intro("ISpyLoadScreen");
    intro.AcceptMessage(Message("FirstStartLayer"));
    std::set<int> iterations;
    for (const auto& page : intro.pages) {
        iterations.insert(page->num);
        EXPECT_FALSE(page->layers.empty()) << page->num;
        for (const auto& layer : page->layers)
            EXPECT_NE(nullptr, layer.first) << page->num;
    }
    EXPECT_EQ((std::set<int>{1, 2, 3, 4, 5, 6}), iterations);
    // The description is parsed once more on its own, because a described picture does not prove
    // that its image file exists. Each path is joined to the group's basePath and looked up from
    // the data folder.
    std::ifstream described("ISpyLoadScreenResources.xml");
    std::stringstream text;
    text << described.rdbuf();
    PictureXml description(text.str());
    const Core::XmlNode* group = description.root()->first_node("Textures");
    ASSERT_NE(nullptr, group);
    for (const Core::XmlNode* t = group->first_node("texture"); t; t = t->next_sibling("texture"))
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(group->first_attribute("basePath")->value()) /
                                            t->first_attribute("path")->value()))
            << t->first_attribute("path")->value();

    std::ifstream levelsFile("Levels.xml");
    std::stringstream levelsText;
    levelsText << levelsFile.rdbuf();
    PictureXml levels(levelsText.str());
    int count = 0;
    for (const Core::XmlNode* level = levels.root()->first_node("LevelMap")->first_node("level"); level;
         level = level->next_sibling("level")) {
        const std::string id = level->first_attribute("id")->value();
        ++count;
        // find() and not [], which would add an empty entry for a missing level and hide the gap.
        const auto found = intro.texts.find(id);
        ASSERT_NE(intro.texts.end(), found) << id;
        for (const std::string& textId : found->second)
            EXPECT_TRUE(resources.HasText(textId)) << id << ": " << textId;
    }
    // With no levels read the loop above would pass without having checked anything.
    EXPECT_GT(count, 0);
    EXPECT_EQ(2u, intro.texts["FirePlace2"].size()) << "the demo level has two texts";
    const std::string logged = log.logged();
    EXPECT_EQ(std::string::npos, logged.find("not assigned description")) << logged;
    // The texts name the demo's fonts, which this test does not load.
    EXPECT_EQ(GlobalLogCapture::count(logged, "ERROR"), GlobalLogCapture::count(logged, "is not loaded.")) << logged;
    // The text table belongs to the shared resource manager and would otherwise stay filled for
    // later tests.
    resources.ClearTexts();
    std::filesystem::current_path(saved);
}

} // namespace
