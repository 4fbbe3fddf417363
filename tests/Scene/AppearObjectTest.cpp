// The appear objects: their settings found by name, the layers' phases
// through a purchase's arrival, the buy sound, the fade-in afterwards, the
// hover rule and what they save.
#include "AppearTestSupport.h"
#include "SceneTestSupport.h"

#include "Core/ControllerManager.h"
#include "Interface/JingleController.h"
#include "MM/Manager.h"
#include "Scene/FloorAppearObject.h"
#include "Scene/VevezAppearObject.h"

namespace {

// A buy pause of 1 s is four frames of 0.25, a step that floats hold exactly. The countdown
// reaches 0 in the fourth frame and the arrival begins in the fifth, which the frame counts below
// rely on.
const char* const kObject = "<Object type='VevezAppearObject' texID='ap-main' x='10' y='20' yBound='0' "
                            "buyPause='1'/>";

// Frames of dt until buying ends (at most a limit); the number of frames.
int FramesUntilBought(VevezAppearObject& o, float dt, int limit = 200)
{
    // The limit keeps a purchase that does not end from hanging the test. Such a run returns the
    // limit itself, which fails a caller's comparison with a small number.
    int n = 0;
    while (o.buying && n < limit) {
        o.Update(dt);
        ++n;
    }
    return n;
}

// Besides the three pictures the fixture gives a clean end: an object's Update puts its buy sound
// into the global controller manager, where a leftover jingle would spoil the next test that
// expects an empty list.
class AppearObject : public testing::Test
{
protected:
    void SetUp() override
    {
        // The left ten columns are opaque. For an object at x 10 that makes screen x 10 to 19
        // solid and 20 to 29 see-through, so the hover test can tell a pixel test from a rectangle
        // test.
        FileMask("ap-main", 20, 20, [](int x, int) { return x < 10; });
        FileMask("ap-aura", 30, 30);
        FileMask("ap-layer", 8, 8);
    }
    void TearDown() override
    {
        Core::controllerManager.clear();
        MM::Manager::Instance().Stop();
    }
};

// The layers arrive apart but start living together: the first, ready sooner, waits for the
// second. Buying then lasts as long as the longest life time, here the second layer's 2 s.
TEST_F(AppearObject, TwoLayersLiveOnAndBuyingEndsInTheFrameTheLongerLivedIsDone)
{
    AppearSettingsFile file("<Settings><Object name='Other'/>"
                            "<Object name='Clock' timeAppearAfterEffect='2'>"
                            "<Layer texName='ap-layer' pause='0' timeAppear='0.5' stateAppear='Alpha'/>"
                            "<Layer texName='ap-layer' pause='0.5' timeAppear='0.5' stateAppear='FromLeft'"
                            " timeLifeAfterEffect='2'/>"
                            "</Object></Settings>");
    XmlText xml(kObject);
    VevezAppearObject o(xml.root(), "Clock");
    ASSERT_EQ(o.layers.size(), 2u);
    const AppearLayer& brief = o.layers.front();
    const AppearLayer& longer = o.layers.back();
    EXPECT_EQ(brief.phase, AppearLayer::Idle);
    EXPECT_FLOAT_EQ(o.fadeInTime, 2.0f);

    o.StartBuying(true, 5.0f); // the pause value is not taken
    EXPECT_FLOAT_EQ(o.buyCountdown, 1.0f);
    EXPECT_EQ(brief.phase, AppearLayer::Waiting);
    for (int i = 0; i < 4; ++i)
        o.Update(0.25f);
    EXPECT_EQ(brief.phase, AppearLayer::Waiting); // the buy pause
    o.Update(0.25f);
    EXPECT_EQ(brief.phase, AppearLayer::Appearing); // a pause of 0: the first frame after the buy pause
    EXPECT_EQ(longer.phase, AppearLayer::Waiting);

    // The first layer is shown first and holds until the second is shown too.
    int frames = 0;
    // The frame cap stops a stuck layer from looping forever, and the assertion after the loop
    // reports it. Between frames the two must not be found shown together, as the frame that shows
    // the second already moves it on to Living.
    while (longer.phase != AppearLayer::Living && frames++ < 20) {
        if (brief.IsShown()) {
            EXPECT_FALSE(longer.IsShown());
        }
        o.Update(0.25f);
    }
    ASSERT_EQ(longer.phase, AppearLayer::Living);
    EXPECT_TRUE(brief.IsDone()); // no life time: done at once
    EXPECT_FLOAT_EQ(o.fadeAlpha, 0.0f);

    // The second fades out over 2 s; the first stays at alpha 1.
    float lastAlpha = 1.0f;
    int living = 0;
    while (o.buying && living < 20) {
        o.Update(0.25f);
        ++living;
        // The last frame is left out, for it ends buying and need not lower the alpha further.
        // Before it each step must fall strictly, the first one already from 1.
        if (o.buying) {
            EXPECT_LT(longer.alpha, lastAlpha);
            lastAlpha = longer.alpha;
        }
        EXPECT_FLOAT_EQ(brief.alpha, 1.0f);
    }
    EXPECT_TRUE(longer.IsDone());
    EXPECT_FALSE(o.buying);
    // Eight frames of 0.25 bring the timer to exactly 2.0, which is not yet past it; the ninth
    // ends the layer and buying together.
    EXPECT_EQ(living, 9); // the frame whose life timer passes 2 s
    EXPECT_EQ(o.buyCountdown, 0.0f);
}

// The frame that ends buying does not advance the fade itself, so a fade-in time of 2 is still at
// 0 there and reaches 4 * 0.25 / 2 = 0.5 one second later. A tiny time, or none, gives the full
// alpha in that very frame.
TEST_F(AppearObject, ThePictureFadesInAfterTheLayersOverTheFadeInTime)
{
    const struct {
        const char* attribute;
        float atEnd;
        float afterOneSecond;
    } cases[] = {
        {"timeAppearAfterEffect='0.0005'", 1.0f, 1.0f},
        {"timeAppearAfterEffect='2.0'", 0.0f, 0.5f},
        {"", 1.0f, 1.0f}, // absent: 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        AppearSettingsFile file(std::string("<S><Object name='Clock' ") + c.attribute + "/></S>");
        XmlText xml(kObject);
        VevezAppearObject o(xml.root(), "Clock");
        o.StartBuying(true, -1000.0f);
        EXPECT_EQ(FramesUntilBought(o, 0.25f), 5); // no layers: the first frame after the pause
        EXPECT_FLOAT_EQ(o.fadeAlpha, c.atEnd);
        for (int i = 0; i < 4; ++i)
            o.Update(0.25f);
        EXPECT_NEAR(o.fadeAlpha, c.afterOneSecond, 1e-5);
    }
}

// The pause of 0.5 takes two frames of 0.25. The sound comes in the third, which also ends buying,
// as there are no layers. It is found as a controller in the global manager, so no audio output is
// needed to check it.
TEST_F(AppearObject, TheBuySoundStartsOncePerPurchaseAsAJingleWhenThePauseIsOver)
{
    AppearSettingsFile file("<S><Object name='Clock'/></S>");
    XmlText xml("<Object type='VevezAppearObject' texID='ap-main' buy_sound='Chime' x='0' y='0' yBound='0' "
                "buyPause='0.5'/>");
    VevezAppearObject o(xml.root(), "Clock");
    o.Update(0.25f);
    EXPECT_TRUE(Core::controllerManager.addedControllers().empty()); // not bought: no sound
    o.StartBuying(true, -1000.0f);
    o.Update(0.25f);
    o.Update(0.25f);
    EXPECT_TRUE(Core::controllerManager.addedControllers().empty());
    o.Update(0.25f); // countdown at 0: the sound, and buying ends
    ASSERT_EQ(Core::controllerManager.addedControllers().size(), 1u);
    auto* jingle = dynamic_cast<JingleController*>(Core::controllerManager.addedControllers().front());
    ASSERT_NE(jingle, nullptr);
    EXPECT_EQ(jingle->jingleName, "Chime");
    EXPECT_FLOAT_EQ(jingle->fadeTime, 0.7f);
    EXPECT_FLOAT_EQ(jingle->factor, 0.5f);
    EXPECT_TRUE(jingle->just);
    EXPECT_FALSE(o.buying);
    o.StartBuying(true, -1000.0f);
    FramesUntilBought(o, 0.25f);
    EXPECT_EQ(Core::controllerManager.addedControllers().size(), 2u);
}

// The first layer gives the keys under test and the second almost none, so one object shows both
// the values read and what replaces those left out. A layer without PosSpline has no path, while
// its angle curve can still be asked and holds at 0.
TEST_F(AppearObject, ALayerReadsItsKeysWithNeutralCurvesWhereTheFileGivesNoKeys)
{
    GameScope game;
    GlobalLogCapture log;
    AppearSettingsFile file(
        "<S><Object name='Clock'>"
        "<Layer texName='ap-layer' effName='Puff' killEffect='true' pause='0.5' timeAppear='0.25'"
        " stateAppear='FromBottom' timeLifeAfterEffect='1.5'>"
        "<Pos x='3' y='4'/><CenterPos x='5' y='6'/><PosSpline x='1' y='2'/><PosSpline x='11' y='12'/>"
        "<ScaleSpline/><AngleSpline><Key key='0'/><Key key='90'/></AngleSpline></Layer>"
        "<Layer timeAppear='1' stateAppear='Sideways'/>"
        "</Object></S>");
    XmlText xml(kObject);
    VevezAppearObject o(xml.root(), "Clock");
    ASSERT_EQ(o.layers.size(), 2u);
    const AppearLayer& full = o.layers.front();
    EXPECT_NE(full.texture, nullptr);
    EXPECT_EQ(full.effectName, "Puff");
    EXPECT_TRUE(full.killEffectLayer);
    EXPECT_FLOAT_EQ(full.pause, 0.5f);
    // The arrival time is kept as its inverse, the progress made per second: 1 / 0.25 = 4.
    EXPECT_FLOAT_EQ(full.speed, 4.0f);
    EXPECT_EQ(full.reveal, AppearLayer::FromBottom);
    EXPECT_FLOAT_EQ(full.lifeTime, 1.5f);
    EXPECT_FLOAT_EQ(full.position.x, 3.0f);
    EXPECT_EQ(full.centre.y, 6);
    EXPECT_TRUE(full.hasPath);
    EXPECT_FLOAT_EQ(full.path.getGlobalFrame(0.5f).x, 6.0f);
    // A scale curve without keys stays at 1; the angle curve turns to 90.
    EXPECT_FLOAT_EQ(full.scaleCurve.getGlobalFrame(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(full.angleCurve.getGlobalFrame(1.0f), 90.0f);

    const AppearLayer& bare = o.layers.back();
    EXPECT_EQ(bare.texture, nullptr);
    EXPECT_FALSE(bare.hasPath);
    // An unknown word falls back to NotAlpha and the layer is kept, at the cost of a log entry.
    EXPECT_EQ(bare.reveal, AppearLayer::NotAlpha);
    EXPECT_FLOAT_EQ(bare.angleCurve.getGlobalFrame(0.3f), 0.0f);
    const std::string logged = log.logged();
    EXPECT_NE(logged.find("No such stateAppear for trophy: Sideways: Assertion failed"), std::string::npos);
    EXPECT_NE(logged.find(".\\src\\VevezAppearObject, line 401"), std::string::npos);
    // The unknown stateAppear alone counts as an assertion. The missing pause is logged as well
    // but leaves the count at 1.
    EXPECT_EQ(game.info.getLocalInt("NumOfAssert", 0), 1);
    EXPECT_NE(logged.find("missing \"pause\""), std::string::npos);
}

// Both cases end with the default fade-in time of 1 but differ in the log: the entry is written
// when a settings file lacks the object, not when there is no file. The blocks matter, since the
// first file's destructor leaves its folder before the second case looks for settings.
TEST_F(AppearObject, AnObjectMissingFromTheSettingsIsLoggedOnceAndArrivesAtOnce)
{
    const std::string entry = "Not found VevezAppearObject!!! Please edit AppearObjectSettings.xml!";
    {
        GlobalLogCapture log;
        AppearSettingsFile file("<S><Object name='Other'><Layer pause='0' timeAppear='1' stateAppear='Alpha'/>"
                                "</Object></S>");
        XmlText xml("<Object type='FloorAppearObject' texID='ap-main' x='0' y='0' yBound='0'/>");
        FloorAppearObject o(xml.root(), "Rug");
        EXPECT_TRUE(o.layers.empty());
        EXPECT_FLOAT_EQ(o.fadeInTime, 1.0f);
        EXPECT_FLOAT_EQ(o.angle, 0.0f);
        const std::string logged = log.logged();
        EXPECT_EQ(GlobalLogCapture::count(logged, entry), 1u); // the floor object reads twice
        EXPECT_NE(logged.find("Color = BLUE Face = Verdana>" + entry), std::string::npos) << logged;
        EXPECT_NE(logged.find("Verdana>Rug<"), std::string::npos);
        o.StartBuying(true, -1000.0f);
        // Without a buyPause the countdown is 0 from the start, and with no layer to wait for the
        // first frame ends buying.
        EXPECT_EQ(FramesUntilBought(o, 0.1f), 1);
    }
    {
        GlobalLogCapture log;
        XmlText xml(kObject); // no settings file in this folder at all
        VevezAppearObject o(xml.root(), "Clock");
        EXPECT_EQ(log.logged().find(entry), std::string::npos);
        EXPECT_FLOAT_EQ(o.fadeInTime, 1.0f);
    }
}

// The same element serves both editions; the game in force decides which settings file is used.
// The premium copy replaces the main one whole: its Rug has no layers, and none are taken over
// from the main file.
TEST_F(AppearObject, TheFloorObjectTakesItsAngleAndThePremiumEditionItsOwnSettings)
{
    AppearSettingsFile file("<S><Object name='Rug' angle='90' timeAppearAfterEffect='3'>"
                            "<Layer pause='0' timeAppear='1' stateAppear='Alpha'/></Object></S>",
                            "<S><Object name='Rug' angle='45'/></S>");
    XmlText xml("<Object type='FloorAppearObject' texID='ap-main' x='0' y='0' yBound='0'/>");
    {
        FloorAppearObject o(xml.root(), "Rug");
        EXPECT_FLOAT_EQ(o.angle, 90.0f);
        EXPECT_FLOAT_EQ(o.fadeInTime, 3.0f);
        EXPECT_EQ(o.layers.size(), 1u); // read again, not twice over
    }
    GameScope premium(true);
    FloorAppearObject o(xml.root(), "Rug");
    EXPECT_FLOAT_EQ(o.angle, 45.0f);
    EXPECT_TRUE(o.layers.empty());
    // An object that is found but has no timeAppearAfterEffect reads 0; the default of 1 is for an
    // object that is not found.
    EXPECT_FLOAT_EQ(o.fadeInTime, 0.0f);
}

// The effect runs ahead of the picture: it travels the path with the progress while the picture
// waits at the start. The picture jumps to the path's end in the frame that tells the effect to
// finish.
TEST_F(AppearObject, AKillEffectFollowsThePathAndEndsWhenTheLayerIsShown)
{
    EffectScope effects;
    AppearSettingsFile file("<S><Object name='Clock'>"
                            "<Layer texName='ap-layer' effName='Glow' killEffect='true' pause='0' timeAppear='1'"
                            " stateAppear='NotAlpha'><PosSpline x='0' y='0'/><PosSpline x='100' y='0'/></Layer>"
                            "</Object></S>");
    XmlText xml("<Object type='VevezAppearObject' texID='ap-main' x='0' y='0' yBound='0'/>");
    VevezAppearObject o(xml.root(), "Clock");
    o.StartBuying(true, -1000.0f);
    AppearLayer& layer = o.layers.front();
    o.Update(0.25f); // appearing: the effect starts at the path's start
    ASSERT_NE(layer.killEffect, nullptr);
    // Kept aside because the layer's own pointer becomes null when it is shown, while the effect
    // list must still be asked about this effect.
    ParticleEffect* effect = layer.killEffect;
    EXPECT_FLOAT_EQ(OnlyEffectAt(layer.effects).x, 0.0f);
    // The starting frame leaves the progress at 0, so four frames of 0.25 bring it to 1 and a
    // fifth is needed to show the layer.
    for (int i = 0; i < 4; ++i) { // up to a progress of exactly 1
        o.Update(0.25f);
        EXPECT_NEAR(OnlyEffectAt(layer.effects).x, layer.path.getGlobalFrame(layer.progress).x, 1e-4);
        EXPECT_FLOAT_EQ(layer.pathOffset.x, 0.0f); // the picture waits at the start
    }
    EXPECT_FLOAT_EQ(OnlyEffectAt(layer.effects).x, 100.0f);
    o.Update(0.25f); // the last reveal frame
    EXPECT_TRUE(layer.IsDone());
    EXPECT_EQ(layer.killEffect, nullptr);
    EXPECT_FLOAT_EQ(layer.pathOffset.x, 100.0f);
    EXPECT_TRUE(layer.effects.IsEffectActive(effect)); // told to finish, its particles run out
    o.StartBuying(true, -1000.0f);
    EXPECT_FALSE(layer.effects.IsEffectActive(effect)); // a new arrival drops it
}

// For an object without an aura, alphaAura='0' turns on a pixel test against the main picture;
// with the key left out or at 0.5 the same point is no hit. Where there is an aura, its area
// decides, even at alpha 0.
TEST_F(AppearObject, WithoutAnAuraAZeroAuraAlphaMakesTheMainPictureTheHoverShape)
{
    AppearSettingsFile file("<S/>");
    const struct {
        const char* keys;
        bool overOpaque;
    } cases[] = {
        {"alphaAura='0'", true},
        {"", false},
        {"alphaAura='0.5'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        XmlText xml(std::string("<Object type='VevezAppearObject' texID='ap-main' activeObject='true' x='10' "
                                "y='20' yBound='0' ") +
                    c.keys + "/>");
        VevezAppearObject o(xml.root(), "Clock");
        o.MouseMove(IPoint(15, 25)); // an opaque pixel of the main picture
        EXPECT_EQ(o.IsUnderMouse(), c.overOpaque);
        EXPECT_EQ(o.IsHighlighted(), c.overOpaque);
        o.MouseMove(IPoint(25, 25)); // a transparent one
        EXPECT_FALSE(o.IsUnderMouse());
    }
    // The aura starts at (10 - 5, 20 - 5) = (5, 15) and is 30 wide, so it spans x 5 to 35. A point
    // at x 5 lies on the border and misses; (30, 30) is inside it but just past the main picture,
    // whose last column is x 29.
    XmlText aura("<Object type='VevezAppearObject' texID='ap-main' texAuraID='ap-aura' alphaAura='0' x='10' "
                 "y='20' yBound='0'><posAura x='-5' y='-5'/></Object>");
    VevezAppearObject o(aura.root(), "Clock");
    o.MouseMove(IPoint(5, 20)); // on the aura's left edge
    EXPECT_FALSE(o.IsUnderMouse());
    o.MouseMove(IPoint(30, 30)); // inside the aura, off the main picture
    EXPECT_TRUE(o.IsUnderMouse());
    EXPECT_FALSE(o.IsHighlighted()); // not an active object
}

// The saved text is compared whole, so the order of attributes and elements counts: the children
// come before posAura although the source has them the other way round.
TEST_F(AppearObject, SavesItsPictureSoundAndAuraAndTakesNoMessages)
{
    AppearSettingsFile file("<S/>");
    XmlText xml("<Object type='VevezAppearObject' texID='ap-main' buy_sound='Chime' texAuraID='ap-aura' "
                "alphaAura='0.5' x='10' y='20' yBound='3'><posAura x='1' y='2'/>"
                "<Children><Child name='Bell' type='Plain' x='0' y='0' yBound='0'/></Children></Object>");
    CreatorScope creator;
    VevezAppearObject o(xml.root(), "Clock");
    const std::string saved = Saved(o);
    EXPECT_EQ(saved, "<Object name=\"Clock\" x=\"10\" y=\"20\" yBound=\"3\" type=\"VevezAppearObject\" "
                     "texID=\"ap-main\" buy_sound=\"Chime\" alphaAura=\"0.5\" texAuraID=\"ap-aura\">"
                     "<Children><Child name=\"Bell\" x=\"0\" y=\"0\" yBound=\"0\" type=\"Plain\" /></Children>"
                     "<posAura x=\"1\" y=\"2\" /></Object>");
    EXPECT_EQ(SavedAgain<VevezAppearObject>(saved, "Clock"), saved);
    const IRect r = o.GetRect();
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.width, 70);
    EXPECT_EQ(r.height, 70);

    // Messages and arrivals stop at the object: its children are not told.
    GardenObject* bell = o.GetChildren().at(0);
    // Were the message taken, the picture would now be ap-aura.
    o.AcceptMessage(Message("SetTexture", "ap-aura"));
    EXPECT_EQ(o.texture, Core::ResourceManagerImpl::Instance().GetTexture("ap-main"));
    o.StartBuying(true, -1000.0f);
    EXPECT_FALSE(bell->buying);
}

} // namespace
