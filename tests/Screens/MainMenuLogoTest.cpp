// The title logo as its owner drives it: the start delay, the fly-in and the
// layers' appear, hiding and showing again, the appear sound, the
// developer's reload, and what a broken settings file does.
#include "LogoTestSupport.h"

#include "Screens/LogoBoard.h"
#include "Screens/LogoDrevin.h"
#include "Screens/LogoLayer.h"
#include "Screens/LogoQuorl.h"
#include "Screens/LogoRoof.h"

namespace {

// Tests write a settings file first, then load a logo from it, drive it by hand with Update,
// messages and direct writes to its fields, and check its state, its layers and pixels read back
// from the drawn frame.
class TitleLogo : public LogoTest
{
protected:
    // A logo read from the settings written before.
    static std::unique_ptr<MainMenuLogo> loaded()
    {
        // The file is read once, here. Writing new settings later changes nothing in this logo
        // until a message makes it read them again.
        auto logo = std::make_unique<MainMenuLogo>();
        logo->LoadSettings();
        return logo;
    }

    // Updates of dt until the state changes or `seconds` have passed; the
    // time it took.
    static float runWhile(MainMenuLogo& logo, int state, float dt, float seconds)
    {
        // The state is checked before each step, so the result is a whole number of dt and
        // includes the update that changed the state. A logo already in another state gives 0, and
        // `seconds` ends the loop when the state never changes. With dt 0.25 the sum is exact in
        // binary.
        float t = 0.0f;
        while (logo.state == state && t < seconds) {
            logo.Update(dt);
            t += dt;
        }
        return t;
    }

    // In the order of logo.layers, which is sorted by bound and need not be the order in the file.
    static std::vector<int> layerStates(const MainMenuLogo& logo)
    {
        std::vector<int> states;
        for (const auto& layer : logo.layers)
            states.push_back(layer->state);
        return states;
    }

    // The red level of the logo drawn on a fresh black frame at (x, y).
    static int redAt(MainMenuLogo& logo, int x, int y)
    {
        // Red tells the board (255) from the empty frame (0), but the blue word also gives 0, so
        // points are chosen where only the board can be.
        drawOnly(logo);
        return pixel(x, y).r;
    }
};

TEST_F(TitleLogo, WaitsForItsOwnerThenFliesInLetsItsLayersAppearAndEndsShown)
{
    // The slower layer decides how long state 2 lasts. In frames of 0.25 s its pause takes one
    // whole frame, the second frame ends the pause and counts 0.25 to the appear, and three more
    // reach 1.0: five frames, 1.25 s. The word's 0.2 s are over long before.
    WriteSettings(BasicLayer(0, 0, 0.5f, 1.0f) + BasicLayer(50, 0, 0.0f, 0.2f, "word.png"));
    auto logo = loaded();
    EXPECT_EQ(logo->state, MainMenuLogo::StateNoDraw);
    // A fresh logo holds this long delay until Show or ResetDelay puts the one from the settings
    // in its place.
    EXPECT_EQ(logo->startDelay, 10000.0f);
    logo->Update(100.0f);
    EXPECT_EQ(logo->state, MainMenuLogo::StateNoDraw) << "nothing happens before Show or ResetDelay";

    logo->Show();
    EXPECT_EQ(logo->startDelay, 1.0f) << "\"delay_sound\"";
    logo->Update(0.5f);
    EXPECT_EQ(redAt(*logo, 105, 205), 0) << "not drawn during the start delay";
    logo->Update(0.5f);
    EXPECT_EQ(logo->state, MainMenuLogo::StateAppear1) << "the delay used up by whole frames starts it";
    EXPECT_EQ(layerStates(*logo), std::vector<int>({LogoLayer::Appearing, LogoLayer::Appearing}));

    // Eight frames bring the flight to exactly 2.0 s, which does not end it yet; the ninth does,
    // hence 2.25.
    EXPECT_FLOAT_EQ(runWhile(*logo, MainMenuLogo::StateAppear1, 0.25f, 10.0f), 2.25f)
        << "state 1 lasts \"appearTime\"";
    EXPECT_EQ(logo->state, MainMenuLogo::StateAppear2);
    EXPECT_EQ(logo->layers[0]->elapsed, 0.0f) << "the layers wait during the flight";
    EXPECT_EQ(appearSounds(), 1) << "\"delay_sound\" after the appear began";

    // The frame that ends a pause already counts to the appear.
    EXPECT_FLOAT_EQ(runWhile(*logo, MainMenuLogo::StateAppear2, 0.25f, 10.0f), 1.25f)
        << "until the slower layer has waited and appeared";
    EXPECT_EQ(logo->state, MainMenuLogo::StateNormal);
    EXPECT_EQ(layerStates(*logo), std::vector<int>({LogoLayer::Normal, LogoLayer::Normal}));
    // The root is at (100, 200) and the board is 40 x 20, so (105, 205) lies just inside its top
    // left corner.
    EXPECT_EQ(redAt(*logo, 105, 205), 255) << "at the root point";
    EXPECT_EQ(appearSounds(), 1);
}

TEST_F(TitleLogo, TheFlightTurnsAboutTheAppearCentreAndAnAppearWithoutTimeIsDrawnAtItsEnd)
{
    struct Case
    {
        const char* what;
        const char* appearTime;
        float seconds;
        int left; // of the turned picture
    };
    // The path runs from 200 left of the root to the root itself. One second of two is half of it,
    // so the left edge is at 300 - 100 = 200. With an appear time of 0 there is no fraction to
    // work out, and the end of the path, 300, is used.
    const Case cases[] = {
        {"half way: 100 left of the root", "2", 1.0f, 200},
        {"no appear time: at the path's end", "0", 0.0f, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The halves picture (red left, blue right) turned half round about its centre.
        WriteSettings(BasicLayer(0, 0, 0.0f, 0.0f, "halves.png"),
                      std::string("x=\"300\" y=\"300\" delay_sound=\"1\" hideTime=\"1\" appearTime=\"") +
                          c.appearTime + "\"",
                      "<AppearSpline x=\"20\" y=\"10\"><key x=\"-200\" y=\"0\" angle=\"180\"/>"
                      "<key x=\"0\" y=\"0\" angle=\"180\"/></AppearSpline>");
        auto logo = loaded();
        // The delay becomes 1 s and the next update uses it up, so the flight starts at time 0.
        logo->ResetDelay();
        logo->Update(1.0f);
        ASSERT_EQ(logo->state, MainMenuLogo::StateAppear1);
        // The time is set directly because an update could already end a flight of no length
        // before it is drawn.
        logo->time = c.seconds;
        drawOnly(*logo);
        // The half turn about (20, 10), the picture's own centre, leaves its outline in place and
        // swaps its halves: blue is now left and red right. The black pixel just outside pins down
        // the left edge.
        EXPECT_TRUE(near(pixel(c.left + 5, 310), AsRgb(kBlue)));
        EXPECT_TRUE(near(pixel(c.left + 35, 310), AsRgb(kRed)));
        EXPECT_TRUE(near(pixel(c.left - 2, 310), {0, 0, 0}));
    }
}

TEST_F(TitleLogo, APathOfFewerThanTwoKeysStandsAtItsKeyOrAtTheRoot)
{
    struct Case
    {
        const char* what;
        const char* keys;
        int left;
    };
    // There is nothing to move between with fewer than two keys. The single key puts the picture
    // at 300 - 50 = 250, and no key at all leaves it at 300.
    const Case cases[] = {
        {"one key", "<key x=\"-50\" y=\"0\" angle=\"0\"/>", 250},
        {"none", "", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(BasicLayer(0, 0, 0.0f, 0.0f), "x=\"300\" y=\"300\" delay_sound=\"1\" hideTime=\"1\" appearTime=\"2\"",
                      std::string("<AppearSpline x=\"0\" y=\"0\">") + c.keys + "</AppearSpline>");
        auto logo = loaded();
        logo->ResetDelay();
        logo->Update(1.0f);
        // Half a second into the flight of two, so the picture is drawn from the path and not in
        // its final place.
        logo->Update(0.5f);
        drawOnly(*logo);
        EXPECT_TRUE(near(pixel(c.left + 2, 310), AsRgb(kRed)));
        EXPECT_TRUE(near(pixel(c.left - 2, 310), {0, 0, 0}));
    }
}

TEST_F(TitleLogo, LayersWithALargerBoundAreDrawnFartherBack)
{
    // The board covers x 100 to 139 and the word 120 to 159. The word comes later in the file, so
    // drawing in file order would put it on top where they overlap, at x 130.
    WriteSettings(BasicLayer(0, 0, 0.0f, 0.0f, "board.png", 1) + BasicLayer(20, 0, 0.0f, 0.0f, "word.png", 5));
    auto logo = loaded();
    // SetNormal skips the flight, but a logo whose delay still runs is not drawn, so the long
    // delay of a fresh logo must be cleared first.
    logo->startDelay = 0.0f;
    logo->AcceptMessage(Message("SetNormal"));
    EXPECT_EQ(logo->state, MainMenuLogo::StateNormal);
    drawOnly(*logo);
    EXPECT_TRUE(near(pixel(130, 210), AsRgb(kRed))) << "the board before the word";
    EXPECT_TRUE(near(pixel(150, 210), AsRgb(kBlue)));
    // The largest bound comes first in the list, and what is drawn first ends up behind.
    EXPECT_EQ(logo->layers[0]->GetBound(), 5);
}

TEST_F(TitleLogo, HideFadesOutToNothingAndShowFadesBackIn)
{
    WriteSettings(BasicLayer(0, 0, 0.0f, 0.0f));
    auto logo = loaded();
    logo->startDelay = 0.0f;
    logo->AcceptMessage(Message("SetNormal"));

    logo->Hide();
    EXPECT_EQ(logo->state, MainMenuLogo::StateHide);
    EXPECT_EQ(redAt(*logo, 105, 205), 255);
    // Half of the 1 s fade leaves about half of 255, near 128. The next 0.6 s bring it to 1.1 s,
    // past the end.
    logo->Update(0.5f);
    EXPECT_NEAR(redAt(*logo, 105, 205), 128, 2) << "half of \"hideTime\"";
    logo->Update(0.6f);
    EXPECT_EQ(logo->state, MainMenuLogo::StateNoDraw);
    EXPECT_EQ(layerStates(*logo), std::vector<int>({LogoLayer::NoDraw}));
    EXPECT_EQ(redAt(*logo, 105, 205), 0);

    // The delay is 0 by now, so Show fades the whole logo in with its layers already normal,
    // instead of starting the flight again.
    logo->Show();
    EXPECT_EQ(logo->state, MainMenuLogo::StateShow);
    EXPECT_EQ(layerStates(*logo), std::vector<int>({LogoLayer::Normal}));
    EXPECT_EQ(redAt(*logo, 105, 205), 0) << "from alpha 0";
    // A quarter of the fade gives 255 x 0.25, about 64.
    logo->Update(0.25f);
    EXPECT_NEAR(redAt(*logo, 105, 205), 64, 2);
    logo->Update(0.8f);
    EXPECT_EQ(logo->state, MainMenuLogo::StateNormal);
    EXPECT_EQ(redAt(*logo, 105, 205), 255);
}

TEST_F(TitleLogo, WithoutHideTimeTheFadesAreOverAtOnce)
{
    WriteSettings(BasicLayer(0, 0, 0.0f, 0.0f), "x=\"100\" y=\"200\" delay_sound=\"1\" appearTime=\"2\" hideTime=\"0\"");
    auto logo = loaded();
    logo->startDelay = 0.0f;
    logo->AcceptMessage(Message("SetNormal"));
    logo->Hide();
    // A fade without length is drawn at its end value straight away, before any update, while the
    // state itself moves on only with the next update, however short.
    EXPECT_EQ(redAt(*logo, 105, 205), 0);
    logo->Update(0.01f);
    EXPECT_EQ(logo->state, MainMenuLogo::StateNoDraw);
    logo->Show();
    EXPECT_EQ(redAt(*logo, 105, 205), 255);
    logo->Update(0.01f);
    EXPECT_EQ(logo->state, MainMenuLogo::StateNormal);
}

TEST_F(TitleLogo, ShowAndHideDuringTheStartDelay)
{
    WriteSettings(BasicLayer(0, 0, 0.0f, 0.0f));
    // A second Show while the delay runs: shown state and normal layers, but
    // nothing drawn or updated until the delay is over; then the usual appear.
    auto logo = loaded();
    // The first Show only starts the 1 s delay; the state stays NoDraw until a second Show or the
    // end of the delay.
    logo->Show();
    logo->Update(0.5f);
    logo->Show();
    EXPECT_EQ(logo->state, MainMenuLogo::StateShow);
    EXPECT_EQ(layerStates(*logo), std::vector<int>({LogoLayer::Normal}));
    EXPECT_EQ(redAt(*logo, 105, 205), 0);
    // 0.5 + 0.4 = 0.9 s is still within the delay; 0.2 s more ends it, and the appear then takes
    // over from the shown state.
    logo->Update(0.4f);
    EXPECT_EQ(logo->state, MainMenuLogo::StateShow);
    logo->Update(0.2f);
    EXPECT_EQ(logo->state, MainMenuLogo::StateAppear1);
    EXPECT_EQ(layerStates(*logo), std::vector<int>({LogoLayer::Appearing}));

    // Hide during the delay: the undrawn logo fades, and a later Show gives
    // it at once in its normal form.
    auto hidden = loaded();
    hidden->Show();
    hidden->Hide();
    // Hide drops the rest of the delay. Otherwise the later Show would still have to wait for it
    // and then go through the flight.
    EXPECT_EQ(hidden->startDelay, 0.0f);
    runWhile(*hidden, MainMenuLogo::StateHide, 0.25f, 5.0f);
    EXPECT_EQ(hidden->state, MainMenuLogo::StateNoDraw);
    hidden->Show();
    runWhile(*hidden, MainMenuLogo::StateShow, 0.25f, 5.0f);
    EXPECT_EQ(hidden->state, MainMenuLogo::StateNormal);
    EXPECT_EQ(redAt(*hidden, 105, 205), 255);
}

TEST_F(TitleLogo, TheAppearSoundsOncePerLoadAndTheSpaceBarReloadsOnlyInDeveloperMode)
{
    WriteSettings(BasicLayer(0, 0, 0.0f, 0.0f));
    auto logo = loaded();
    logo->Show();
    // 16 frames of 0.25 s are 4 s, enough for the 1 s delay, the 2.25 s flight and the layers
    // without pause or appear time.
    run(*logo, 0.25f, 16);
    EXPECT_EQ(logo->state, MainMenuLogo::StateNormal);
    EXPECT_EQ(appearSounds(), 1);
    logo->Hide();
    run(*logo, 0.25f, 8);
    logo->Show();
    run(*logo, 0.25f, 16);
    EXPECT_EQ(appearSounds(), 1) << "a second appear is silent";

    // Only x differs from the settings loaded before, so the position shows whether the file has
    // been read again.
    WriteSettings(BasicLayer(0, 0, 0.0f, 0.0f), "x=\"400\" y=\"200\" delay_sound=\"1\" appearTime=\"2\" hideTime=\"1\"");
    logo->AcceptMessage(Message("KeyPress", "32"));
    EXPECT_EQ(logo->state, MainMenuLogo::StateNormal) << "not without developer mode";
    // The logo was loaded before this is set, so the mode is looked up when the key arrives.
    info().setBool("DevMode", true);
    logo->AcceptMessage(Message("KeyPress", "-32"));
    logo->AcceptMessage(Message("KeyPress", "114"));
    EXPECT_EQ(logo->position, IPoint(100, 200)) << "only the space bar";
    logo->AcceptMessage(Message("KeyPress", "32"));
    EXPECT_EQ(logo->position, IPoint(400, 200)) << "read again";
    EXPECT_EQ(logo->state, MainMenuLogo::StateNoDraw);
    EXPECT_EQ(logo->startDelay, 1.0f) << "and started again";
    run(*logo, 0.25f, 16);
    EXPECT_EQ(logo->state, MainMenuLogo::StateNormal);
    EXPECT_EQ(appearSounds(), 2) << "a new load sounds again";
}

TEST_F(TitleLogo, EachLayerTypeMakesItsKindAndAnUnknownOneIsLoggedAndSkipped)
{
    struct Case
    {
        const char* type;
        bool (*is)(LogoLayer*);
    };
    // BasicLayer is compared by exact type, since a cast to LogoLayer would accept the derived
    // kinds too. The null check comes first because typeid of a dereferenced null pointer throws.
    // The last two cases show that names are case sensitive and that an empty one makes no layer.
    const Case cases[] = {
        {"BasicLayer", [](LogoLayer* l) { return l && typeid(*l) == typeid(LogoLayer); }},
        {"LogoDrevin", [](LogoLayer* l) { return dynamic_cast<LogoDrevin*>(l) != nullptr; }},
        {"LogoQuorl", [](LogoLayer* l) { return dynamic_cast<LogoQuorl*>(l) != nullptr; }},
        {"LogoRoof", [](LogoLayer* l) { return dynamic_cast<LogoRoof*>(l) != nullptr; }},
        {"LogoBoard", [](LogoLayer* l) { return dynamic_cast<LogoBoard*>(l) != nullptr; }},
        {"logoboard", [](LogoLayer* l) { return l == nullptr; }},
        {"", [](LogoLayer* l) { return l == nullptr; }},
    };
    MainMenuLogo logo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        XmlText element(std::string("<Layer type=\"") + c.type + "\"/>");
        const std::shared_ptr<LogoLayer> layer = logo.CreateLayer(element.root());
        EXPECT_TRUE(c.is(layer.get()));
        if (layer) {
            EXPECT_EQ(layer->owner, &logo);
        }
    }

    // The unknown layer stands between two good ones, so both being loaded shows that reading goes
    // on after it.
    WriteSettings(BasicLayer(0, 0, 0.0f, 0.0f) + "<Layer type=\"LogoSign\" x=\"0\"/>" +
                  BasicLayer(50, 0, 0.0f, 0.0f, "word.png"));
    auto loadedLogo = loaded();
    EXPECT_EQ(loadedLogo->layers.size(), 2u);
    EXPECT_EQ(count(logged(), "LogoSign"), 1u) << logged();
}

TEST_F(TitleLogo, MissingKeysAreLoggedAndReadAsZero)
{
    // The root lacks its y, both times and the path, and the layer lacks four attributes. The
    // missing names of an element are gathered into one line, so the file is named twice: once for
    // the root and once for the layer.
    WriteSettings("<Layer type=\"BasicLayer\" x=\"10\" textureId=\"board.png\"/>", "x=\"100\" delay_sound=\"1\"", "");
    auto logo = loaded();
    const std::string log = logged();
    EXPECT_EQ(logo->position, IPoint(100, 0));
    EXPECT_EQ(logo->appearTime, 0.0f);
    ASSERT_EQ(logo->layers.size(), 1u);
    EXPECT_EQ(logo->layers[0]->x, 10);
    EXPECT_EQ(logo->layers[0]->y, 0);
    for (const char* key : {"appearTime, hideTime", "AppearSpline", "y, bound, pause, appearTime"})
        EXPECT_NE(log.find(key), std::string::npos) << key << " in " << log;
    EXPECT_EQ(count(log, "MainMenuLogo_Settings.xml"), 2u) << "one line per element";

    // And the logo still runs: the missing times end their states at once.
    logo->ResetDelay();
    run(*logo, 0.1f, 30);
    EXPECT_EQ(logo->state, MainMenuLogo::StateNormal);
    // With the missing y read as 0, the board's top left corner is at (100 + 10, 0), and (115, 5)
    // is inside it.
    EXPECT_EQ(redAt(*logo, 115, 5), 255);
}

TEST_F(TitleLogo, AFileThatCannotBeReadLeavesTheLogoAsItWas)
{
    WriteSettings(BasicLayer(0, 0, 0.0f, 0.0f));
    auto logo = loaded();
    logo->startDelay = 0.0f;
    logo->AcceptMessage(Message("SetNormal"));
    // An empty file and one cut off before its closing tags. The second holds x 5, which must not
    // reach the position: nothing is taken over from a file that does not parse as a whole.
    for (const char* text : {"", "<MainMenuLogo x=\"5\"><Layers>"}) {
        SCOPED_TRACE(text);
        WriteAll(folder->file("MainMenuLogo_Settings.xml"), text);
        // Init makes a logo that is already loaded read its settings again.
        logo->AcceptMessage(Message("Init"));
        EXPECT_EQ(logo->state, MainMenuLogo::StateNormal);
        EXPECT_EQ(logo->position, IPoint(100, 200));
        EXPECT_EQ(logo->layers.size(), 1u);
    }
    EXPECT_EQ(count(logged(), "the title logo stays as it was"), 2u) << logged();

    std::filesystem::remove(folder->file("MainMenuLogo_Settings.xml"));
    // Without a file there is no earlier content to keep, so the logo stays empty and undrawn, and
    // updating it does nothing visible.
    MainMenuLogo fresh;
    fresh.LoadSettings();
    fresh.Update(100.0f);
    EXPECT_EQ(fresh.state, MainMenuLogo::StateNoDraw);
    EXPECT_TRUE(fresh.layers.empty());
}

TEST_F(TitleLogo, TheMouseReachesTheLayersInEveryState)
{
    WriteSettings(BoardLayer(0, 0, kLivelyParams));
    auto logo = loaded();
    ASSERT_EQ(logo->state, MainMenuLogo::StateNoDraw);
    // The logo keeps ownership of the layer; this pointer is good only while the logo lives and
    // does not reload.
    auto* board = dynamic_cast<LogoBoard*>(logo->layers.at(0).get());
    ASSERT_NE(board, nullptr);
    board->timeSinceMouse = 0.5f;
    logo->MouseMove(IPoint(110, 210));
    // The board records the point as it was given, without the root (100, 200) taken off, even
    // though the logo is not being drawn.
    EXPECT_EQ(board->lastMouse, IPoint(110, 210));
}

} // namespace
